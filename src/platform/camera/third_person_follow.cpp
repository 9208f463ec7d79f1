/*
 * Works out camera and aim positions from the target's yaw alone, so its pitch and roll never tilt
 * the offsets. For a target facing +x, the shoulder offset (0, 8, -6) becomes (-6, 8, 0).
 */
#include "platform/camera/third_person_follow.h"

#include <cmath>

#include "platform/scene/transform.h"

namespace lumo {

namespace {
Quat Heading(const Transform& t) {
    Vec3 f = t.forward();
    // A target facing straight up or down has no yaw; the offsets then stay in world axes.
    if (f.x * f.x + f.z * f.z < 1e-8f) return Quat(1, 0, 0, 0);
    return QuatFromEuler({0, std::atan2(f.x, f.z) * kRad2Deg, 0});
}
}  // namespace

Vec3 ThirdPersonFollow::Position(const Transform& target) const {
    return target.position() + Heading(target) * shoulderOffset;
}

Vec3 ThirdPersonFollow::AimPoint(const Transform& target) const {
    return target.position() + Heading(target) * Vec3(0, 1, lookAhead);
}

}  // namespace lumo
