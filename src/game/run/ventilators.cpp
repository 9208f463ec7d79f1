/*
 * Speeds the runner up when an object tagged Character enters, provided a controller instance
 * exists at that moment.
 */
#include "game/run/ventilators.h"

#include "game/run/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

void Ventilators::OnTriggerEnter(Collider& other) {
    if (!other.gameObject()->CompareTag("Character")) return;
    if (CharacterController::Instance) CharacterController::Instance->Speedup();
}

}  // namespace lumo
