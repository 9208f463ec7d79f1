/*
 * Sets the runner's autoWalk flag while an object tagged Character is inside the trigger, and
 * announces on entry that the finish has been reached.
 */
#include "game/run/auto_walk.h"

#include "game/core/game_manager.h"
#include "game/run/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

void AutoWalk::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Character")) return;
    if (CharacterController::Instance) CharacterController::Instance->autoWalk = true;
    // Raised on each tagged entry, even when no CharacterController exists.
    GameManager::LevelFinishReached.Invoke();
}

void AutoWalk::OnTriggerExit(Collider& other) {
    if (!other.gameObject()->CompareTag("Character")) return;
    if (CharacterController::Instance) CharacterController::Instance->autoWalk = false;
}

}  // namespace lumo
