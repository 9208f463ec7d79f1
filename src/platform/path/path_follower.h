#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lumo {

class LevelGenerator;

// Carries its object (the runner's rig) along the generated path at `speed` units per second
// of arc length while `advancing` is on.
class PathFollower : public Component {
  public:
    bool advancing = false;
    float speed = 8.0f;
    float glideTime = 0.5f;  // a teleport that is not instant takes this long

    int currentSegment = 0;
    float distance = 0;  // along the current segment

    float fraction() const;       // 0..1 along the current segment
    float levelDistance() const;  // along the whole level

    void TeleportToFirstSegment(bool instant);
    void PlaceAtFraction(float f);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    // Puts the object where the follower is now.
    void ApplyPose();

  private:
    LevelGenerator* Generator() const;
    float glideLeft_ = 0;
    Vec3 glideFrom_{0, 0, 0};
};

}  // namespace lumo
