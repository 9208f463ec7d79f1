/*
 * Shows a heart in the chosen look and, on the first touch by an object tagged Character, adds one
 * heart or takes one away. Awake builds the model and subscribes SpawnModel to the look-change
 * event, so hearts already awake rebuild when it is raised. ModelId turns the shared
 * currentHeartId into an index SpawnModel can use.
 */
#include "game/pickups/collect_heart.h"

#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/pickups/level_pickups.h"
#include "game/pickups/pickup_looks.h"
#include "game/presentation/particles_manager.h"
#include "game/shop/owned_items.h"
#include "platform/core/statics.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

namespace {
// The last look id found outside the list: logged once per change, not once per heart.
int warnedHeartId = -1000000;
}  // namespace

LUMO_STATIC_RESET(CollectHeart) {
    CollectHeart::currentHeartId = 0;
    warnedHeartId = -1000000;
}

void CollectHeart::Awake() {
    GameManager::ChangeHeartsModels.Add(this, [this] { SpawnModel(); });
    SpawnModel();
}

// Returns -1 only when there are no models, so callers must check before indexing. With 4 models,
// id 2 gives 2, while 7 or -1 gives 0.
int CollectHeart::ModelId() const {
    if (heartModels.empty()) return -1;
    if (currentHeartId >= 0 && currentHeartId < int(heartModels.size())) return currentHeartId;
    if (warnedHeartId != currentHeartId) {
        warnedHeartId = currentHeartId;
        OwnedItems::ModelIndex(currentHeartId, int(heartModels.size()), "CurrentHeartId");
    }
    return 0;
}

void CollectHeart::SpawnModel() {
    if (collected) return;
    Scene& sc = scene();
    // Walks a copy, so the loop does not depend on the child list staying unchanged during
    // destruction.
    std::vector<GameObject*> old = gameObject()->children();
    for (GameObject* c : old) sc.Destroy(c);
    GameObject* model = nullptr;
    int id = ModelId();
    if (id >= 0 && heartModels[size_t(id)].build) {
        model = sc.Instantiate(heartModels[size_t(id)], gameObject());
        if (model) {
            model->transform().SetLocalPosition({0, modelHeight, 0});
            if (brokenHeart) PickupLooks::MakeBroken(*model);
        }
    }
    if (heartParticles.build)
        if (GameObject* p = sc.Instantiate(heartParticles, gameObject()))
            p->transform().SetLocalPosition({0, modelHeight, 0});
    if (auto* spin = GetComponent<PickupSpin>()) {
        // The old part was among the children destroyed above, so the list is refilled; only the
        // model turns, not the sparkles.
        spin->parts.clear();
        if (model) spin->parts.emplace_back(model);
        spin->height = modelHeight;
    }
}

void CollectHeart::OnTriggerEnter(Collider& other) {
    if (collected || !other.gameObject()->CompareTag("Character")) return;
    collected = true;
    if (ParticlesManager* pm = ParticlesManager::Instance)
        pm->SpawnHearts(transform().position() + Vec3(0, modelHeight, 0), brokenHeart);
    PlaySound(brokenHeart ? "brokenHeart" : "heart");
    LevelPickups::Taken(boardIndex, "Character");
    GameManager::ChangeHearts.Invoke(brokenHeart ? -1 : 1);
    gameObject()->SetActive(false);
}

}  // namespace lumo
