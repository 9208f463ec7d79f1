#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lumo {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A body the physics world moves each step. Kinematic bodies are moved by the game (or by
// MovePosition) and are never pushed; dynamic ones integrate their velocity, lose `drag` of it per
// second, and are pushed out of solid colliders they run into.
class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    float drag = 0.0f;
    bool isKinematic = false;
    bool useGravity = false;  // the runner's world has no falling; jumps are animated
    Vec3 velocity{0, 0, 0};

    void AddForce(const Vec3& v, ForceMode mode = ForceMode::Force);
    // Moves the body to a world position at the next step (at once when no step is coming).
    void MovePosition(const Vec3& p);

    void OnEnable() override;
    void OnDisable() override;

    // Read by the world during the step.
    bool hasMoveTarget = false;
    Vec3 moveTarget{0, 0, 0};
    Vec3 pendingForce{0, 0, 0};  // Force and Acceleration, applied over the next step
};

}  // namespace lumo
