#pragma once
#include "platform/scene/scene.h"

namespace lumo {

// Assembles the one game scene in the start-up order the game needs: GameManager first (it
// creates the hub), then the other managers, then the level; the last step lets SaveManager start
// the game. Each subsystem adds its own objects in its slot.
void BuildGameScene(Scene& scene);

}  // namespace lumo
