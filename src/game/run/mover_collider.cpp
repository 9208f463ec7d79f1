#include "game/run/mover_collider.h"

#include "game/core/game_manager.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/scene/game_object.h"

namespace lumo {

void MoverCollider::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Obstacle")) return;
    if (cooldown > 0) return;
    GameManager::ChangeHearts.Invoke(-1);
    cooldown = 1;
}

void MoverCollider::Update() {
    if (cooldown > 0) cooldown -= Time::deltaTime;
}

}  // namespace lumo
