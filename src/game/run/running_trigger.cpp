/*
 * Tells the runner that a running stretch begins or ends, by the start flag, when an object tagged
 * Character enters; without a controller instance nothing happens.
 */
#include "game/run/running_trigger.h"

#include "game/run/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

void RunningTrigger::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Character")) return;
    CharacterController* c = CharacterController::Instance;
    if (!c) return;
    if (start)
        c->RunningStart();
    else
        c->RunningEnd();
}

}  // namespace lumo
