/*
 * Turns a view-projection matrix into six inward-facing planes and rejects a sphere that lies
 * wholly behind one of them.
 */
#include "platform/render/frustum.h"

namespace lumo {

Frustum::Frustum(const Mat4& m) {
    // Rows of the matrix (glm stores columns).
    Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A clip-space point is inside when -w <= x <= w, so x + w >= 0 gives r3 + r0; y and z follow
    // alike.
    planes_[0] = r3 + r0;
    planes_[1] = r3 - r0;
    planes_[2] = r3 + r1;
    planes_[3] = r3 - r1;
    planes_[4] = r3 + r2;
    planes_[5] = r3 - r2;
    for (Vec4& p : planes_) {
        // Unit normals make the plane equation a distance that can be compared with a radius.
        float len = glm::length(Vec3(p));
        if (len > 1e-8f) p /= len;
    }
}

bool Frustum::SphereVisible(const Vec3& c, float r) const {
    for (const Vec4& p : planes_)
        if (glm::dot(Vec3(p), c) + p.w < -r) return false;
    return true;
}

}  // namespace lumo
