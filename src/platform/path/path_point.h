#pragma once
#include "platform/core/math.h"

namespace lumo {

// One control point of the centre line, as the generator's hooks see it.
struct PathPoint {
    Vec3 position{0, 0, 0};
    Vec3 rotation{0, 0, 0};    // Euler degrees
    bool autoRotation = true;  // the frame along the path follows the curve's direction
    float scale = 1.0f;
};

}  // namespace lumo
