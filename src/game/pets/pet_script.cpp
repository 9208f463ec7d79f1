/*
 * Keeps a pet beside the runner and sends it after coins. LoadPet runs when a level is ready or
 * the pet changes, resetting the chase and then choosing the model in SetPetSkin. Coins arrive
 * through AddToList and wait in `targetList`, whose first entry is the one chased; FixedUpdate
 * turns, times, jumps and moves the pet, and walks it back to `startPos` once the list has been
 * empty for a while. Reaching the finish hides the pet, and a restart or the next level shows it
 * again.
 */
#include "game/pets/pet_script.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_manager.h"
#include "game/pets/pet_anim.h"
#include "game/pickups/lumo_coin.h"
#include "game/presentation/particles_manager.h"
#include "game/run/character_controller.h"
#include "game/shop/owned_items.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/i18n/localization.h"
#include "platform/path/level_generator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/tween/tween.h"

namespace lumo {

LUMO_STATIC_RESET(PetScript) {
    PetScript::Instance = nullptr;
    PetScript::currentPetId = -1;
}

void PetScript::Awake() {
    Instance = this;
    if (!rigidbody) rigidbody = GetComponent<Rigidbody>();
    LevelGenerator::LevelReady.Add(this, [this] { LoadPet(); });
    GameManager::LevelLoadNext.Add(this, [this] { Appear(); });
    // A level restarted after its finish was reached (the top bar's restart) brings the pet back
    // too, or it would stay gone for the whole replay.
    GameManager::LevelRestart.Add(this, [this] { Appear(); });
    GameManager::LevelFinishReached.Add(this, [this] { Delete(); });
    GameManager::OnLangChange.Add(this, [this] { ShowName(); });
}

void PetScript::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Rounds up to match what AddToList lets in: four pets give 4 / 9 x 3 = 1.33, so 2 coins. The
// small subtraction keeps a rounding error above a whole number from adding a coin.
int PetScript::Capacity() const {
    return int(std::ceil(petPower * 3.0f - 1e-4f));
}

std::string PetScript::State() const {
    if (!petOn) return "none";
    if (!targetList.empty()) return "chase";
    if (returnCd <= 0 && startPos && transform().parent()) {
        // Compared in the parent's space and without height, so a jump does not count as being
        // away from home.
        Vec3 home = transform().parent()->InverseTransformPoint(startPos->position());
        Vec3 here = transform().localPosition();
        if (std::hypot(home.x - here.x, home.z - here.z) > 0.15f) return "return";
    }
    return "follow";
}

void PetScript::LoadPet() {
    if (CharacterController* cc = CharacterController::Instance) {
        Vec3 at = cc->transform().position();
        // Levelled to the pet's own height so it turns without tilting; the length check skips a
        // target at the pet's position, which gives no direction.
        at.y = transform().position().y;
        if (glm::length(at - transform().position()) > 1e-4f) transform().LookAt(at);
    }
    // Cleared by hand because the jump's tweens are killed below, and JumpEnd would not be
    // reached.
    jumping = false;
    targetList.clear();
    Tween::Kill(transform());
    if (startPos) transform().SetPosition(startPos->position());
    Vec3 local = transform().localPosition();
    transform().SetLocalPosition({std::clamp(local.x, -laneLimit, laneLimit), 0, local.z});
    // movDir holds a position despite its name: the anchor FixedUpdate measures the facing from.
    movDir = transform().position();
    returnCd = 1;
    tryToCollectTime = 1;
    SetPetSkin();
}

void PetScript::SetPetSkin() {
    int shown = -1;
    if (currentPetId >= 0 && !petAnims.empty())
        shown = OwnedItems::ModelIndex(currentPetId, int(petAnims.size()), "CurrentPetId");
    for (size_t i = 0; i < petAnims.size(); ++i)
        if (petAnims[i]) petAnims[i]->gameObject()->SetActive(int(i) == shown);
    if (shown >= 0) currentPetAnim = petAnims[size_t(shown)];
    // With no pet, currentPetAnim keeps its last value, so petOn is what ShowName and FixedUpdate
    // must go by.
    petOn = currentPetId >= 0;
    if (petCollider) petCollider->SetEnabled(petOn);
    // The spotting volume goes with the body: with no pet nothing should be listed.
    if (detectionVolume) detectionVolume->SetEnabled(petOn);
    ShowName();
    if (ParticlesManager* pm = ParticlesManager::Instance)
        if (petOn && gameObject()->activeInHierarchy()) pm->SpawnPoof(transform().position());
    ownedCount = int(OwnedItems::PurchasedPets(scene().System<Storage>().values()).size());
    // A share of nine: three owned pets give 0.33 and all nine give 1, which scales both the coins
    // listed and the chase speed.
    petPower = float(ownedCount) / 9.0f;
}

void PetScript::ShowName() {
    if (!petName) return;
    std::string text;
    if (petOn && currentPetAnim && !currentPetAnim->petName.empty())
        text = scene().System<Localization>().Get(currentPetAnim->petName);
    petName->SetText(text);
}

void PetScript::Delete() {
    if (ParticlesManager* pm = ParticlesManager::Instance)
        if (petOn) pm->SpawnPoof(transform().position());
    gameObject()->SetActive(false);
}

void PetScript::Appear() {
    gameObject()->SetActive(true);
}

void PetScript::AddToList(LumoCoin* coin) {
    if (!coin) return;
    // petPower x 3 coins at most: 1 with up to three pets, 2 with up to six, 3 with all nine.
    if (petPower * 3.0f <= float(targetList.size())) return;
    targetList.emplace_back(coin);
    UpdateCurrent();
}

void PetScript::UpdateCurrent() {
    if (targetList.empty()) return;
    if (LumoCoin* head = targetList.front().Get())
        head->coinCollected.Add(this, [this](LumoCoin* c) { OnCoinCollected(c); });
}

void PetScript::OnCoinCollected(LumoCoin* coin) {
    for (auto it = targetList.begin(); it != targetList.end(); ++it)
        if (it->Get() == coin) {
            targetList.erase(it);
            return;
        }
}

void PetScript::MoveTowards(const Vec3& worldTarget, float fraction) {
    Transform* parent = transform().parent();
    Vec3 target = parent ? parent->InverseTransformPoint(worldTarget) : worldTarget;
    target.y = 0;
    target.x = std::clamp(target.x, -laneLimit, laneLimit);
    Vec3 here = transform().localPosition();
    transform().SetLocalPosition(here + (target - here) * fraction);
}

void PetScript::FixedUpdate() {
    if (!petOn || GameManager::gameState != GameState::LevelPlaying) return;
    const float dt = Time::fixedDeltaTime;
    Transform& t = transform();

    grounded = t.localPosition().y < 2;
    if (currentPetAnim) {
        const bool moving = CharacterController::Instance && CharacterController::Instance->charMoving;
        currentPetAnim->SetAnim(grounded ? (moving ? 1 : 0) : 3);
    }

    // Facing: along the way it went since the last anchor; standing still keeps the last facing.
    const Vec3 pos = t.position();
    lastMovDir = pos - movDir;
    Vec3 flat(lastMovDir.x, 0, lastMovDir.z);
    if (glm::length(flat) > 1e-3f) t.SetRotation(LookRotation(glm::normalize(flat)));
    // The anchor moves only after more than one unit along x or z, so the facing follows a stretch
    // of the way and not the jitter of single steps.
    if (std::abs(pos.x - movDir.x) > 1 || std::abs(pos.z - movDir.z) > 1) movDir = pos;

    returnCd -= dt;
    tryToCollectTime -= dt;

    if (targetList.empty()) {
        // Held at 1 while idle, so a new coin starts with its full second.
        tryToCollectTime = 1;
        if (returnCd <= 0 && !jumping && startPos)
            MoveTowards(startPos->position(), std::clamp(3 * dt, 0.0f, 1.0f));
        return;
    }
    if (!targetList.front().Get()) targetList.erase(targetList.begin());
    if (tryToCollectTime <= 0 && !targetList.empty()) {
        // The current target took more than a second: give it up for the next one.
        targetList.erase(targetList.begin());
        tryToCollectTime = 1;
    }
    if (targetList.empty()) return;
    LumoCoin* head = targetList.front().Get();
    if (!head || !head->active) {
        targetList.erase(targetList.begin());
        return;
    }
    const Vec3 coinPos = head->transform().position();
    Transform* parent = t.parent();
    const float coinHeight = parent ? parent->InverseTransformPoint(coinPos).y : coinPos.y;
    if (coinHeight > 3) Jump();
    // With nine pets and a step of 0.02 s this covers 0.2 of the gap, with three about 0.07.
    if (!jumping) MoveTowards(coinPos, std::clamp(petPower * 10 * dt, 0.0f, 1.0f));
    if (currentPetAnim) currentPetAnim->SetAnim(1);
    // Renewed on each chasing step, so the way home starts about a second after the last one.
    returnCd = 1;
}

void PetScript::Jump() {
    if (jumping) return;
    jumping = true;
    Tween::Kill(transform());
    // The callbacks hold a Ref and not `this`, since the pet may be gone when a tween ends. The
    // rise takes 0.3 s and the fall 0.2 s, so `jumping` lasts about half a second.
    Ref<PetScript> self(this);
    Tween::LocalMoveY(transform(), 5, 0.3f).SetEase(Ease::OutQuad).OnComplete([self] {
        PetScript* p = self.Get();
        if (!p) return;
        Tween::LocalMoveY(p->transform(), 0, 0.2f).SetEase(Ease::InQuad).OnComplete([self] {
            if (PetScript* q = self.Get()) q->JumpEnd();
        });
    });
}

void PetScript::JumpEnd() {
    jumping = false;
}

}  // namespace lumo
