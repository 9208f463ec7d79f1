/*
 * Sphere collider whose world shape is worked out from its transform on request, with nothing
 * cached here.
 */
#pragma once
#include "platform/physics/collider.h"

namespace lumo {

class SphereCollider : public Collider {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius_, bool trigger = false) : radius(radius_) { isTrigger = trigger; }
    float radius = 0.5f;
    WorldShape Shape() const override;
};

}  // namespace lumo
