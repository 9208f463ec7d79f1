/*
 * Ties a collider to the physics world: enabling lists it, disabling takes it out, and
 * SyncTransform passes on a move. Its body is looked up through its object's parents.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace lumo {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::SyncTransform() {
    if (auto* w = scene().FindSystem<PhysicsWorld>()) w->Sync(*this);
}

void Collider::OnEnable() {
    scene().System<PhysicsWorld>().Add(*this);
}

// With no physics world to be found there is no list to leave.
void Collider::OnDisable() {
    if (auto* w = scene().FindSystem<PhysicsWorld>()) w->Remove(*this);
}

}  // namespace lumo
