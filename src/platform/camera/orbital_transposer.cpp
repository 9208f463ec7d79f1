/*
 * Places a camera on a circle around its target, adding the turn gathered from input to the
 * target's own yaw. A target facing +x has yaw 90, which turns an offset of (0, 8, -10) into (-10,
 * 8, 0), still behind it.
 */
#include "platform/camera/orbital_transposer.h"

#include <cmath>

#include "platform/scene/transform.h"

namespace lumo {

Vec3 OrbitalTransposer::Position(const Transform& target, float dt) {
    // A NaN let in here would stay in the heading for good, so bad input skips the step.
    if (std::isfinite(inputValue)) heading = std::fmod(heading + inputValue * maxSpeed * dt, 360.0f);
    float yaw = heading;
    if (bindToTarget) {
        Vec3 f = target.forward();
        if (f.x * f.x + f.z * f.z > 1e-8f) yaw += std::atan2(f.x, f.z) * kRad2Deg;
    }
    return target.position() + QuatFromEuler({0, yaw, 0}) * followOffset;
}

}  // namespace lumo
