/*
 * Hands every coin that enters this trigger to the linked pet's AddToList, but only with a pet set
 * and a level being played.
 */
#include "game/pets/pet_slot_detection.h"

#include "game/core/game_manager.h"
#include "game/pets/pet_script.h"
#include "game/pickups/lumo_coin.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

void PetSlotDetection::OnTriggerEnter(Collider& other) {
    if (!pet || GameManager::gameState != GameState::LevelPlaying) return;
    if (LumoCoin* coin = other.gameObject()->GetComponent<LumoCoin>()) pet->AddToList(coin);
}

}  // namespace lumo
