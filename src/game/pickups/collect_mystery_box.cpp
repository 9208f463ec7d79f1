/*
 * Raises the mystery-item scroll event the first time an object tagged Character enters the
 * trigger; used is set first so later touches do nothing, and only the visible box is hidden.
 */
#include "game/pickups/collect_mystery_box.h"

#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/pickups/level_pickups.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

void CollectMysteryBox::OnTriggerEnter(Collider& other) {
    if (used || !other.gameObject()->CompareTag("Character")) return;
    used = true;
    LevelPickups::Taken(boardIndex, "Character");
    GameManager::ScrollMysteryItems.Invoke();
    if (GameObject* b = box.Get()) b->SetActive(false);
    PlayFeedbacks(gameObject(), feedbacks);
}

}  // namespace lumo
