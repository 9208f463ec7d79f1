#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/camera_brain.h"

namespace lumo {

Mat4 CameraOutput::View() const {
    // Left-handed world (+z forward); glm's lookAt is right-handed, so look along -forward flipped.
    Vec3 f = rotation * kForward;
    Vec3 u = rotation * kUp;
    return glm::lookAtLH(position, position + f, u);
}

Mat4 CameraOutput::Projection() const {
    float a = aspect > 1e-4f ? aspect : 1.0f;
    return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, a, nearClip, farClip);
}

Vec3 CameraOutput::WorldToViewport(const Vec3& world) const {
    Vec4 v = View() * Vec4(world, 1.0f);
    Vec4 c = Projection() * v;
    if (std::abs(c.w) < 1e-6f) return {0.5f, 0.5f, v.z};
    return {c.x / c.w * 0.5f + 0.5f, c.y / c.w * 0.5f + 0.5f, v.z};
}

}  // namespace lumo
