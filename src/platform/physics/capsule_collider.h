#pragma once
#include "platform/physics/collider.h"

namespace lumo {

// A capsule standing along one local axis (0 = x, 1 = y, 2 = z); height includes the caps.
class CapsuleCollider : public Collider {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius_, float height_, bool trigger = false) : radius(radius_), height(height_) {
        isTrigger = trigger;
    }
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    WorldShape Shape() const override;
};

}  // namespace lumo
