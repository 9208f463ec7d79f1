/*
 * Resolves a sphere collider into a world-space round shape whose core segment has no length.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace lumo {

WorldShape SphereCollider::Shape() const {
    const Transform& t = transform();
    Vec3 sc = glm::abs(t.lossyScale());
    WorldShape s;
    s.kind = WorldShape::Kind::Round;
    s.a = s.b = t.TransformPoint(center);
    // The largest scale wins, keeping it round: radius 0.5 under scale (1, 2, -3) becomes 1.5.
    s.radius = radius * std::max(sc.x, std::max(sc.y, sc.z));
    return s;
}

}  // namespace lumo
