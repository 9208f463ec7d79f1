#pragma once
#include "platform/path/path_hooks.h"
#include "platform/scene/component.h"

namespace lumo {

// Shapes the centre line: straight, except that each turn segment turns by `angle`, the
// direction alternating from one turn to the next; a start segment begins again at the origin.
class LevelPath : public Component, public PathHooks {
  public:
    int angle = 90;
    bool dirSwitch = false;
    bool resetPos = false;

    void BeforeSegment(LevelGenerator& gen, GameObject& segment) override;
    void OnPoint(LevelGenerator& gen, PathPoint& point, int index) override;

  private:
    bool inTurn_ = false;
};

}  // namespace lumo
