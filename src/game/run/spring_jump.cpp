/*
 * Throws the runner upward when an object tagged Character enters, then runs the optional
 * feedbacks callback.
 */
#include "game/run/spring_jump.h"

#include "game/run/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace lumo {

void SpringJump::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Character")) return;
    CharacterController* c = CharacterController::Instance;
    if (!c) return;
    if (type == JumpType::upSide) {
        c->Jump(power);
        c->MoveToSide(moveRight);
    } else {
        c->Jump(power);
        // Only the pad that throws straight up gets this short downward punch; an upSide pad moves
        // the runner sideways instead.
        Tween::PunchPosition(transform(), -kUp, 0.3f, 1, 1.0f);
    }
    if (feedbacks) feedbacks();
}

}  // namespace lumo
