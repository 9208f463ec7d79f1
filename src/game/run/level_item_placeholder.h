#pragma once
#include "platform/path/level_data.h"
#include "platform/scene/component.h"

namespace lumo {

// Marks a thing laid on the path whose behaviour another part of the game supplies; it keeps the
// level data so that part can build it in place.
class LevelItemPlaceholder : public Component {
  public:
    LevelItem data;
};

}  // namespace lumo
