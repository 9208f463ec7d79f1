/*
 * Opens a chest when its path segment activates and pays its coins once when an object tagged
 * Character touches it. Awake registers OpenLid with the segment; CollectChest then marks the
 * board entry, raises the coin event and hides the parts.
 */
#include "game/pickups/coins_chest.h"

#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/pickups/level_pickups.h"
#include "platform/path/path_segment.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"

namespace lumo {

void CoinsChest::Awake() {
    // Awake runs as the segment wakes, just before it announces that it is active.
    PathSegment* seg = gameObject()->parent() ? PathSegment::Of(*gameObject()->parent()) : nullptr;
    _segment = seg;
    // With no parent segment nothing is registered and no activation lifts the lid, yet a touch
    // still pays.
    if (seg) seg->AddActivationListener(this, [this](int v) { OpenLid(v); });
}

void CoinsChest::OpenLid(int) {
    if (chestLid) Tween::LocalRotate(*chestLid, {0, 0, 60}, 1.0f);
    if (GameObject* g = glowParticles.Get()) g->SetActive(true);
}

void CoinsChest::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("Character")) CollectChest();
}

void CoinsChest::CollectChest() {
    if (used) return;
    // Set before the calls below, so a repeated touch cannot pay twice.
    used = true;
    LevelPickups::Taken(boardIndex, "Character");
    GameManager::ChangeCoins.Invoke(addCoins);
    PlayFeedbacks(gameObject(), pickupFeedbacks);
    if (chestBase) chestBase->gameObject()->SetActive(false);
    if (chestLid) chestLid->gameObject()->SetActive(false);
    if (GameObject* g = glowParticles.Get()) g->SetActive(false);
}

}  // namespace lumo
