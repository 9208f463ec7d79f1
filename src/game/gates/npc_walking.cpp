/*
 * Moves a character back and forth across the path until the runner touches it, then plays one
 * greeting or fight and retires it. Start or the LevelStarted event leads to SpawnChar, which
 * chooses the character and draws the relationship change; Update paces only while `walking` is
 * set. The first touch reaches Collided, which freezes the runner and times the rest: Uncam
 * applies the change, Unfreeze releases the runner and then schedules Dissaper.
 */
#include "game/gates/npc_walking.h"

#include <algorithm>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/presentation/character_animations.h"
#include "game/run/character_controller.h"
#include "platform/core/rng.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

std::vector<NpcWalking*> NpcWalking::all;

LUMO_STATIC_RESET(NpcWalking) {
    NpcWalking::all.clear();
}

void NpcWalking::Start() {
    all.push_back(this);
    if (GameManager::gameState == GameState::LevelPlaying) {
        SpawnChar();
    } else {
        listening_ = true;
        GameManager::LevelStarted.Add(this, [this] { SpawnChar(); });
    }
}

void NpcWalking::OnDestroy() {
    if (listening_) GameManager::LevelStarted.Remove(this);
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

CharacterAnimations* NpcWalking::Anims() const {
    GameObject* m = currentCharModel.Get();
    if (!m) return nullptr;
    if (auto* a = m->GetComponent<CharacterAnimations>()) return a;
    return m->GetComponentInChildren<CharacterAnimations>();
}

// Whole-number division drops the fraction: an experience of 30 drawn with 7 loses 4. An
// experience of 3 gives zero with any divisor here, and since even -0.0 is not below zero,
// Collided then greets.
double NpcWalking::ChooseRndValue(float exp) {
    int e = int(exp);
    if (Rng::Game().Value() > 0.5f) return -double(e / Rng::Game().Range(4, 8));
    return double(e / Rng::Game().Range(6, 10));
}

void NpcWalking::SpawnChar() {
    if (walking || used || currentCharModel.Get()) return;
    CharactersManager* cm = CharactersManager::Instance;
    if (!cm) return;
    randomChar = cm->RandomCharacterNotCurrentOrNpc();
    currentRel = cm->GetRelationshipByIds(CharactersManager::currentCharacter.id, randomChar.id);
    // Only characters the player already knows walk on the path.
    if (currentRel.status == RelationshipStatus::Strangers) {
        state = "hidden";
        gameObject()->SetActive(false);
        return;
    }
    if (const Template* t = randomChar.currentModel())
        currentCharModel = scene().Instantiate(*t, gameObject());
    walking = true;
    state = "walking";
    // Drawn once at spawn, so the scene played in Collided and the amount Uncam applies agree, and
    // State can show it before the meeting.
    plusValue = ChooseRndValue(currentRel.exp);
}

void NpcWalking::Update() {
    if (!walking) return;
    // `forward` walks from _to back to _flom. At 0.5 a second a full crossing takes two seconds, 4
    // units with the default ends.
    if (posPercent >= 1)
        forward = true;
    else if (posPercent <= 0)
        forward = false;
    posPercent += Time::deltaTime * (forward ? -0.5f : 0.5f);
    Transform& t = transform();
    t.SetLocalEulerAngles({0, forward ? 90.0f : -90.0f, 0});
    if (CharacterAnimations* a = Anims()) a->Walk(true);
    // posPercent may overshoot an end by part of a frame, which is what turns the walk round; only
    // the position is clamped.
    float p = std::clamp(posPercent, 0.0f, 1.0f);
    Vec3 at = t.localPosition();
    at.x = _flom + (_to - _flom) * p;
    t.SetLocalPosition(at);
}

void NpcWalking::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->tag == "Character") Collided();
}

void NpcWalking::Collided() {
    if (used || !walking) return;
    // Set before anything else, so a second trigger cannot apply the change twice.
    used = true;
    walking = false;
    transform().SetLocalEulerAngles({0, 180, 0});
    CharacterController* cc = CharacterController::Instance;
    CharacterAnimations* mine = Anims();
    CharacterAnimations* player = cc ? cc->charAnimations() : nullptr;
    if (plusValue < 0) {
        state = "fighting";
        if (player) {
            player->Terrified();
            player->RecivePunch(1.1f);
        }
        if (mine) {
            mine->FightingIdle();
            mine->Punch(0.5f);
        }
        PlaySound("hurt");
    } else {
        state = "greeting";
        if (player) player->Wave();
        if (mine) mine->Wave();
        PlaySound("heart");
    }
    if (cc) cc->Freeze(true);
    // A fight holds the runner 4 seconds, a greeting 2; the walker goes 2 seconds after the
    // release, so 6 or 4 seconds after the touch.
    Invoke("Unfreeze", plusValue < 0 ? 4.0f : 2.0f, [this] { Unfreeze(); });
    Invoke("Uncam", 2.0f, [this] { Uncam(); });
}

void NpcWalking::Uncam() {
    if (CharactersManager* cm = CharactersManager::Instance)
        cm->LevelUpRelationship(int(plusValue), currentRel.id, false);
}

void NpcWalking::Unfreeze() {
    if (CharacterController* cc = CharacterController::Instance) cc->Freeze(false);
    Invoke("Dissaper", 2.0f, [this] { Dissaper(); });
}

void NpcWalking::Dissaper() {
    state = "gone";
    gameObject()->SetActive(false);
}

nlohmann::json NpcWalking::State() {
    nlohmann::json list = nlohmann::json::array();
    for (NpcWalking* w : all) {
        nlohmann::json j;
        j["name"] = w->randomChar.characterName;
        j["state"] = w->state;
        j["used"] = w->used;
        j["change"] = w->plusValue;
        j["relationship"] = w->currentRel.id;
        list.push_back(j);
    }
    return list;
}

}  // namespace lumo
