#pragma once
#include "platform/core/math.h"

namespace lumo {

class Transform;

// Sits at a shoulder offset in the target's own frame and looks ahead of it along its heading.
class ThirdPersonFollow {
  public:
    Vec3 shoulderOffset{0, 8, -6};
    float lookAhead = 8.0f;

    Vec3 Position(const Transform& target) const;
    Vec3 AimPoint(const Transform& target) const;
};

}  // namespace lumo
