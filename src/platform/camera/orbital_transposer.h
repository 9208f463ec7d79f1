#pragma once
#include "platform/core/math.h"

namespace lumo {

class Transform;

// Keeps a follow offset from the target, turned with the target's heading, and circles it at a
// rate set by its horizontal input (0 = still, 1 = maxSpeed degrees per second).
class OrbitalTransposer {
  public:
    Vec3 followOffset{0, 8, -10};
    float inputValue = 0;  // the horizontal axis
    float maxSpeed = 60.0f;
    float heading = 0;         // degrees turned so far by the input
    bool bindToTarget = true;  // false: the offset stays in world axes

    // Advances the circling by dt and returns where the camera sits for this target.
    Vec3 Position(const Transform& target, float dt);
};

}  // namespace lumo
