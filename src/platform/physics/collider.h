#pragma once
#include <cstdint>

#include "platform/physics/shape_queries.h"
#include "platform/scene/component.h"

namespace lumo {

class Rigidbody;

// A shape on an object, solid or trigger. Colliders under a Rigidbody move with it and are the
// ones the world tests each step; the rest are treated as scenery. Scenery that moves should sit
// under a (kinematic) Rigidbody, or call SyncTransform after moving, so the broad phase sees it.
class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // local offset of the shape

    // The body this collider moves with (on its object or an ancestor), or none.
    Rigidbody* attachedRigidbody() const;
    virtual WorldShape Shape() const = 0;
    Aabb Bounds() const { return ShapeQueries::Bounds(Shape()); }
    // Tells the broad phase this scenery collider has moved.
    void SyncTransform();

    void OnEnable() override;
    void OnDisable() override;

    // Bookkeeping of the physics world.
    int32_t proxy = -1;
};

}  // namespace lumo
