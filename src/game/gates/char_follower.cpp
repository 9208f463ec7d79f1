#include "game/gates/char_follower.h"

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/presentation/character_animations.h"
#include "game/run/character_controller.h"
#include "game/ui/level_playing_top_bar.h"
#include "game/ui/ui_manager.h"
#include "platform/core/statics.h"
#include "platform/scene/game_object.h"

namespace lumo {

CharFollower* CharFollower::Instance = nullptr;
NpcEffects* CharFollower::npcEffects = nullptr;

LUMO_STATIC_RESET(CharFollower) {
    CharFollower::Instance = nullptr;
    CharFollower::npcEffects = nullptr;
}

namespace {

CharacterAnimations* AnimationsOf(GameObject* model) {
    if (!model) return nullptr;
    if (auto* a = model->GetComponent<CharacterAnimations>()) return a;
    return model->GetComponentInChildren<CharacterAnimations>();
}

}  // namespace

void CharFollower::SpawnNPC() {
    if (GameObject* old = npc.Get()) scene().Destroy(old);
    npc = nullptr;
    // A character with one skin (or none bought) comes in any of its looks; one dressed by the
    // player keeps the chosen skin.
    const Template* t = currentCharacter.info.purchasedSkinIds.size() <= 1 ? currentCharacter.randomModel()
                                                                           : currentCharacter.currentModel();
    if (!t) return;
    GameObject* model = scene().Instantiate(*t, gameObject());
    npc = model;
    if (CharacterAnimations* a = AnimationsOf(model)) {
        a->charId = currentCharacter.id;
        a->AnimOn(CharAnim::Waving);
    }
}

void CharFollower::StartFollowing() {
    waiting_ = true;
    if (!listening_) {
        listening_ = true;
        GameManager::LevelLoadNext.Add(this, [this] { RemoveFollower(); });
        GameManager::LevelRestart.Add(this, [this] { RemoveFollower(); });
    }
    if (CharacterAnimations* a = AnimationsOf(npc.Get())) {
        a->isActive = true;
        a->AnimOn(CharAnim::Idle);
    }
    CharactersManager::currentNpc = currentCharacter;
    if (CharactersManager* cm = CharactersManager::Instance) cm->DiscoverChar(currentCharacter.id);
    // The pair on the top bar, and the companion's name over its head.
    if (LevelPlayingTopBar* bar = LevelPlayingTopBar::Instance) bar->AddCharacter(currentCharacter, false);
    if (UIManager* ui = UIManager::Instance) ui->CreateCharName(npc.Get(), currentCharacter.characterName);
    Instance = this;
    npcEffects = GetComponent<NpcEffects>();
    GameManager::NPCSelected.Invoke();
}

void CharFollower::RemoveFollower() {
    scene().Destroy(gameObject());
}

void CharFollower::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
        npcEffects = nullptr;
    }
}

float CharFollower::CheckDistance() const {
    CharacterController* cc = CharacterController::Instance;
    if (!cc) return 0;
    return glm::length(transform().position() - cc->transform().position());
}

void CharFollower::Update() {
    // The companion joins once the runner is three units past it, not while the two overlap.
    if (waiting_ && CheckDistance() >= 3.0f) {
        waiting_ = false;
        FollowChar();
    }
}

void CharFollower::FollowChar() {
    CharacterController* cc = CharacterController::Instance;
    if (!cc || !cc->jumper) return;
    follorChar = true;
    // From now on it belongs to the runner, not to the gate's segment, and rides its jumps.
    gameObject()->SetParent(cc->jumper->gameObject(), true);
}

void CharFollower::FixedUpdate() {
    if (!follorChar) return;
    CharacterController* cc = CharacterController::Instance;
    if (!cc || GameManager::gameState != GameState::LevelPlaying) return;
    // Walking a little apart, beside the runner; how close the pair walks grows with the love
    // level once the follower's stances are in.
    Transform* target = nullptr;
    for (int i = 0; i < cc->transform().childCount(); ++i)
        if (cc->transform().GetChild(i)->gameObject()->name == "npcTarget1")
            target = cc->transform().GetChild(i);
    if (target && cc->charMoving) {
        Vec3 p = transform().position(), goal = target->position();
        Vec3 d = goal - p;
        float len = glm::length(d);
        transform().SetPosition(len <= 0.1f ? goal : p + d * (0.1f / len));
    }
    Vec3 look = cc->transform().position() - transform().position();
    look.y = 0;
    if (glm::length(look) > 0.01f) transform().SetRotation(LookRotation(look));
    if (CharacterAnimations* a = AnimationsOf(npc.Get())) a->Walk(cc->charMoving);
}

// ------------------------------------------------------------------ reactions

void NpcEffects::Play(const std::string& sequence) {
    lastPlayed = sequence;
    // The sequence's data holds the sound, the particles over the companion and the haptics.
    PlayFeedbacks(gameObject(), sequence);
}

void NpcEffects::PlayLove() {
    Play(feedbacksLove);
}
void NpcEffects::PlayLoveBreak() {
    Play(feedbacksLoveBreak);
}
void NpcEffects::PlayFriends() {
    Play(feedbacksFriends);
}
void NpcEffects::PlayFriendsBreak() {
    Play(feedbacksFriendsBreak);
}

}  // namespace lumo
