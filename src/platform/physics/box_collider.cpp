/*
 * Turns the box's local centre and size into a world shape of centre, axes and half extents.
 */
#include "platform/physics/box_collider.h"

#include "platform/scene/transform.h"

namespace lumo {

WorldShape BoxCollider::Shape() const {
    const Transform& t = transform();
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = t.TransformPoint(center);
    s.axes = glm::mat3_cast(t.rotation());
    // abs keeps the half extents positive under a mirrored (negative) scale.
    s.half = glm::abs(size * t.lossyScale()) * 0.5f;
    return s;
}

}  // namespace lumo
