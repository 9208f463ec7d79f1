#pragma once
#include "platform/path/level_generator.h"

namespace lumo {

// The scene's level generator. It is the facility's generator as it is; the game's segments and
// items are given to it as settings when the scene is assembled.
class LevelGenCustom : public LevelGenerator {};

}  // namespace lumo
