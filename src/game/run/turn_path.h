#pragma once
#include "platform/path/path_hooks.h"
#include "platform/scene/component.h"

namespace lumo {

// The winding alternative: every segment turns by `turnAngle`, left or right at random.
class TurnPath : public Component, public PathHooks {
  public:
    int turnAngle = 90;
    float angle = 0;

    void BeforeSegment(LevelGenerator& gen, GameObject& segment) override;
    void OnPoint(LevelGenerator& gen, PathPoint& point, int index) override;
};

}  // namespace lumo
