/*
 * Turns a bump into an obstacle into a lost heart and its feedback, with a cooldown that Update
 * runs down.
 */
#include "game/run/mover_collider.h"

#include "game/core/game_manager.h"
#include "game/run/hit_feedback.h"
#include "platform/core/time.h"
#include "platform/physics/collision.h"
#include "platform/scene/game_object.h"

namespace lumo {

void MoverCollider::OnCollisionEnter(const Collision& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Obstacle")) return;
    if (cooldown > 0) return;
    auto* look = GetComponent<HitFeedback>();
    // Cleared before the event so that Play, further down, gets only what was set during this hit.
    if (look) look->hurtHeard = false;
    GameManager::ChangeHearts.Invoke(-1);
    cooldown = 1;
    if (look) look->Play(look->hurtHeard);
}

void MoverCollider::Update() {
    if (cooldown > 0) cooldown -= Time::deltaTime;
}

}  // namespace lumo
