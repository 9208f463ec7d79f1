#include "game/pickups/lumo_coin.h"

#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/pickups/level_pickups.h"
#include "game/presentation/particles_manager.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

void LumoCoin::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject()->tag;
    if (tag == "Character" || tag == "Pet") Collect(tag);
}

bool LumoCoin::Collect(const std::string& by) {
    // The runner and the pet can both reach a coin in one physics step; the flag goes first so
    // the second touch finds it taken.
    if (!active) return false;
    active = false;
    if (GameObject* c = coin.Get()) c->SetActive(false);
    if (ParticlesManager* pm = ParticlesManager::Instance) pm->SpawnCoin(transform().position());
    PlaySound("coin", 1.0f, 0.6f);
    LevelPickups::Taken(boardIndex, by);
    GameManager::ChangeCoins.Invoke(1);
    coinCollected.Invoke(this);
    return true;
}

}  // namespace lumo
