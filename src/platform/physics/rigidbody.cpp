#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_world.h"
#include "platform/scene/scene.h"

namespace lumo {

void Rigidbody::AddForce(const Vec3& v, ForceMode mode) {
    float m = mass > 1e-6f ? mass : 1e-6f;
    switch (mode) {
        case ForceMode::Force:
            pendingForce += v / m;
            break;
        case ForceMode::Acceleration:
            pendingForce += v;
            break;
        case ForceMode::Impulse:
            velocity += v / m;
            break;
        case ForceMode::VelocityChange:
            velocity += v;
            break;
    }
}

void Rigidbody::MovePosition(const Vec3& p) {
    hasMoveTarget = true;
    moveTarget = p;
}

void Rigidbody::OnEnable() {
    // Colliders below may have been listed as scenery before this body woke up.
    scene().System<PhysicsWorld>().RebindBodies();
}

}  // namespace lumo

namespace lumo {

void Rigidbody::OnDisable() {
    // Its colliders stay behind as scenery (or join a body further up).
    if (auto* w = scene().FindSystem<PhysicsWorld>()) w->RebindBodies();
}

}  // namespace lumo
