/*
 * A box collider held as a local centre and full size, from which its world shape is worked out on
 * request.
 */
#pragma once
#include "platform/physics/collider.h"

namespace lumo {

class BoxCollider : public Collider {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size_, bool trigger = false) : size(size_) { isTrigger = trigger; }
    Vec3 size{1, 1, 1};  // full extents, local
    WorldShape Shape() const override;
};

}  // namespace lumo
