/*
 * Turns the capsule into a world shape made of a core line and a radius around it, following the
 * object's position, rotation and scale.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace lumo {

WorldShape CapsuleCollider::Shape() const {
    const Transform& t = transform();
    Vec3 sc = glm::abs(t.lossyScale());
    int axis = std::clamp(direction, 0, 2);
    // The larger scale of the two axes across the capsule sets the radius, so the cross-section
    // stays round under uneven scaling.
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, sc[i]);
    WorldShape s;
    s.kind = WorldShape::Kind::Round;
    s.radius = radius * across;
    // Each cap takes one radius off the height: height 2 and radius 0.5 leave a half core of 0.5.
    // A height of no more than two radii leaves 0, which is a sphere.
    float halfCore = std::max(0.0f, height * sc[axis] * 0.5f - s.radius);
    Vec3 dir(0);
    dir[axis] = 1;
    Vec3 c = t.TransformPoint(center);
    Vec3 worldDir = t.rotation() * dir;
    s.a = c - worldDir * halfCore;
    s.b = c + worldDir * halfCore;
    return s;
}

}  // namespace lumo
