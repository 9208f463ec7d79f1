/*
 * Brings a companion from its gate to the runner's side and poses the pair during the run.
 * SpawnNPC makes the model, StartFollowing announces the choice and starts the wait, and Update
 * hands over to FollowChar once the runner is far enough away. From then on FixedUpdate turns the
 * current love level into a stance, which decides the hand weights, the place beside the runner
 * and the animation. Instance, npcEffects and npcState are static, so other code reads the chosen
 * companion through them. CompanionState reports the same data as JSON.
 */
#include "game/gates/char_follower.h"

#include <algorithm>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/presentation/character_animations.h"
#include "game/presentation/rig_controller.h"
#include "game/run/character_controller.h"
#include "game/ui/level_playing_top_bar.h"
#include "game/ui/ui_manager.h"
#include "platform/anim/chain_ik_constraint.h"
#include "platform/anim/skeleton.h"
#include "platform/core/statics.h"
#include "platform/scene/game_object.h"

namespace lumo {

CharFollower* CharFollower::Instance = nullptr;
NpcEffects* CharFollower::npcEffects = nullptr;
NpcState CharFollower::npcState = NpcState::Far;

LUMO_STATIC_RESET(CharFollower) {
    CharFollower::Instance = nullptr;
    CharFollower::npcEffects = nullptr;
    CharFollower::npcState = NpcState::Far;
}

const char* NpcStateName(NpcState s) {
    switch (s) {
        case NpcState::Far:
            return "Far";
        case NpcState::HoldHands:
            return "HoldHands";
        case NpcState::Hug:
            return "Hug";
        case NpcState::Carry:
            return "Carry";
        case NpcState::Ballon:
            return "Ballon";
    }
    // Reached only by a value outside the named states.
    return "Far";
}

// Level 3 becomes value 2, levels below 1 count as 1 and those above 4 as 4. The cast relies on
// the numeric order of NpcState, so reordering that enum changes which stance a level gives.
NpcState CharFollower::StateForLoveLevel(int loveLevel) {
    return NpcState(std::clamp(loveLevel, 1, 4) - 1);
}

// The four numbers are the player's right and left hand, then the companion's right and left; 1
// lets the constraint pull that hand to its target. Far and Ballon take the default, the same
// value FixedUpdate uses to release the hands.
HandWeights CharFollower::WeightsFor(NpcState state) {
    switch (state) {
        case NpcState::HoldHands:
            return {1, 0, 0, 1};  // the player's right in her left
        case NpcState::Hug:
            return {0, 0, 0, 1};  // her left arm round the player
        case NpcState::Carry:
            return {1, 1, 0, 0};  // both the player's arms under her
        default:
            return {};
    }
}

namespace {

// The model's own component comes first, then one below it; a null model gives null, so callers
// test just the result.
CharacterAnimations* AnimationsOf(GameObject* model) {
    if (!model) return nullptr;
    if (auto* a = model->GetComponent<CharacterAnimations>()) return a;
    return model->GetComponentInChildren<CharacterAnimations>();
}

RigController* RigOf(GameObject* model) {
    if (!model) return nullptr;
    if (auto* r = model->GetComponent<RigController>()) return r;
    return model->GetComponentInChildren<RigController>();
}

Transform* BoneOf(GameObject* model, HumanBone bone) {
    if (!model) return nullptr;
    Skeleton* s = model->GetComponent<Skeleton>();
    if (!s) s = model->GetComponentInChildren<Skeleton>(true);
    return s ? s->GetBoneTransform(bone) : nullptr;
}

void SetWeight(const Ref<ChainIKConstraint>& c, float w) {
    if (ChainIKConstraint* k = c.Get()) k->weight = w;
}

// A missing constraint reads as 0, the same as a released hand.
float WeightOf(const Ref<ChainIKConstraint>& c) {
    ChainIKConstraint* k = c.Get();
    return k ? k->weight : 0.0f;
}

void PlaceTarget(const Ref<GameObject>& target, const Vec3& at) {
    if (GameObject* t = target.Get()) t->transform().SetPosition(at);
}

// Moves at most maxStep and lands exactly on the target instead of passing it. Over a distance of
// 1 with a step of 0.3 it stops at 0.3, 0.6, 0.9 and 1. The zero-length test guards the division.
Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
    Vec3 d = to - from;
    float len = glm::length(d);
    return len <= maxStep || len <= 0.0f ? to : from + d * (maxStep / len);
}

// Looks at direct children only and returns the first match.
Transform* ChildNamed(Transform& parent, const char* name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.GetChild(i)->gameObject()->name == name) return parent.GetChild(i);
    return nullptr;
}

}  // namespace

void CharFollower::SpawnNPC() {
    if (GameObject* old = npc.Get()) scene().Destroy(old);
    // Cleared here because the function may return below without making a new model.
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

// Called when this companion is chosen. It does not join yet: waiting_ makes Update watch the
// distance first.
void CharFollower::StartFollowing() {
    waiting_ = true;
    // The handlers are added once, however often following is started; both events remove the
    // companion.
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
    // Set here and not on creation, so Instance means the companion that was chosen, not one that
    // merely stands at a gate.
    Instance = this;
    npcEffects = GetComponent<NpcEffects>();
    // Raised last, so listeners already find Instance, npcEffects and currentNpc set to this
    // companion.
    GameManager::NPCSelected.Invoke();
}

void CharFollower::RemoveFollower() {
    scene().Destroy(gameObject());
}

void CharFollower::OnDestroy() {
    // A later companion may already have taken over the statics; this one then leaves them alone.
    if (Instance == this) {
        Instance = nullptr;
        npcEffects = nullptr;
    }
}

float CharFollower::CheckDistance() const {
    CharacterController* cc = CharacterController::Instance;
    // Without a runner the distance is 0, which is under the joining limit, so Update goes on
    // waiting.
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
    // Without a runner or its jumper the parent stays as it is and follorChar stays false, so
    // FixedUpdate does not pose the pair.
    if (!cc || !cc->jumper) return;
    follorChar = true;
    // From now on it belongs to the runner, not to the gate's segment, and rides its jumps.
    gameObject()->SetParent(cc->jumper->gameObject(), true);
}

RigController* CharFollower::NpcRig() const {
    return RigOf(npc.Get());
}

RigController* CharFollower::PlayerRig() const {
    CharacterController* cc = CharacterController::Instance;
    if (!cc) return nullptr;
    // The rig the controller refers to is preferred; the search through the player's model is the
    // fallback.
    if (RigController* r = cc->rigController.Get()) return r;
    return RigOf(cc->characterModel.Get());
}

// Writes both sides of the pair together. A missing rig is skipped, so one character can still be
// posed without the other.
void CharFollower::ApplyWeights(const HandWeights& w) {
    if (RigController* p = PlayerRig()) {
        SetWeight(p->rightHandIK, w.playerRight);
        SetWeight(p->leftHandIK, w.playerLeft);
    }
    if (RigController* n = NpcRig()) {
        SetWeight(n->rightHandIK, w.npcRight);
        SetWeight(n->leftHandIK, w.npcLeft);
    }
}

HandWeights CharFollower::CurrentWeights() const {
    HandWeights w;
    if (RigController* p = PlayerRig()) {
        w.playerRight = WeightOf(p->rightHandIK);
        w.playerLeft = WeightOf(p->leftHandIK);
    }
    if (RigController* n = NpcRig()) {
        w.npcRight = WeightOf(n->rightHandIK);
        w.npcLeft = WeightOf(n->leftHandIK);
    }
    return w;
}

void CharFollower::FixedUpdate() {
    if (!follorChar) return;
    CharacterController* cc = CharacterController::Instance;
    if (!cc) return;
    if (GameManager::gameState != GameState::LevelPlaying) {
        // Finishes and game over pose the pair themselves; no hand keeps reaching into them.
        ApplyWeights({});
        return;
    }
    // The model is pinned to this object's origin with no rotation of its own on each step, so an
    // offset cannot build up and moving this object alone places the companion.
    if (GameObject* m = npc.Get()) {
        m->transform().SetLocalPosition(Vec3(0));
        m->transform().SetLocalRotation(Quat(1, 0, 0, 0));
    }
    // Read afresh on each step, so a change of love level alters the stance on the next physics
    // step.
    npcState = StateForLoveLevel(GameManager::CurrentLoveLevel);
    ApplyWeights(WeightsFor(npcState));

    Transform& me = transform();
    Transform& ctrl = cc->transform();
    GameObject* playerModel = cc->characterModel.Get();
    // The model may be turned differently from its controller. Hug and Carry measure from the
    // model's facing, while HoldHands and Hug align the companion with the controller.
    Quat playerFacing = playerModel ? playerModel->transform().rotation() : ctrl.rotation();
    Vec3 playerForward = playerFacing * kForward;
    RigController* pr = PlayerRig();
    RigController* nr = NpcRig();
    CharacterAnimations* anims = AnimationsOf(npc.Get());
    // Each stance closes in on its place at its own pace: the nearer the pair, the quicker, so
    // a change of love level is a short walk rather than a jump.
    switch (npcState) {
        case NpcState::Far: {
            // Walks up to 0.1 units per step, and only while the runner moves; it still turns to
            // face the runner when both stand.
            if (Transform* t = ChildNamed(ctrl, "npcTarget1"); t && cc->charMoving)
                me.SetPosition(MoveTowards(me.position(), t->position(), 0.1f));
            Vec3 look = ctrl.position() - me.position();
            // Height is left out so the companion stays upright on a jump or slope. Right on top
            // of the runner there is no direction to look in, and the old rotation is kept.
            look.y = 0;
            if (glm::length(look) > 0.01f) me.SetRotation(LookRotation(look));
            break;
        }
        case NpcState::HoldHands: {
            if (Transform* t = ChildNamed(ctrl, "npcTarget2"))
                me.SetPosition(MoveTowards(me.position(), t->position(), 0.2f));
            me.SetRotation(ctrl.rotation());
            // Both hands get the same point, midway between the two, so they meet. It is worked
            // out after the move above and so uses this step's position: at x = 1 and x = 0 the
            // hands join at x = 0.5, raised by handsHeight.
            Vec3 hands = (me.position() + ctrl.position()) * 0.5f + Vec3(0, handsHeight, 0);
            if (pr) PlaceTarget(pr->rightHandController, hands);
            if (nr) PlaceTarget(nr->leftHandController, hands);
            break;
        }
        case NpcState::Hug: {
            if (Transform* t = ChildNamed(ctrl, "npcTarget3"))
                me.SetPosition(MoveTowards(me.position(), t->position(), 0.3f));
            me.SetRotation(ctrl.rotation());
            // The companion's left hand reaches for a point half a unit behind the player's hips,
            // which puts the arm round the back.
            if (Transform* hips = BoneOf(playerModel, HumanBone::Hips); hips && nr)
                PlaceTarget(nr->leftHandController, hips->position() - 0.5f * playerForward);
            break;
        }
        case NpcState::Carry: {
            // The place comes from the player's spine bone, not from a fixed marker, so the
            // carried companion moves with the player's body. The step limit of 1 is the largest
            // of the stances and keeps it close.
            if (Transform* spine = BoneOf(playerModel, HumanBone::Spine))
                me.SetPosition(
                    MoveTowards(me.position(), spine->position() + carryOffset + 0.5f * playerForward, 1.0f));
            // A quarter turn about the up axis lays the companion across the player's facing.
            me.SetRotation(playerFacing * glm::angleAxis(glm::radians(-90.0f), kUp));
            // The hands go to either side of the companion's hips. The 0.5 offsets are along world
            // axes and do not turn with the player; only the 0.02 follows the player's facing.
            if (Transform* hips = BoneOf(npc.Get(), HumanBone::Hips); hips && pr) {
                PlaceTarget(pr->leftHandController,
                            hips->position() + Vec3(-0.5f, 0.5f, 0) + 0.02f * playerForward);
                PlaceTarget(pr->rightHandController,
                            hips->position() + Vec3(0.5f, 0.5f, 0) + 0.02f * playerForward);
            }
            break;
        }
        case NpcState::Ballon:
            break;
    }
    if (npcState == NpcState::Carry) {
        // Asked for once per stretch of carrying: asking again each step would start the clip over.
        if (anims && !carried_) anims->BeingCarried();
        carried_ = true;
    } else {
        // Idle is asked for once on leaving the carry; after that Walk is told on each step
        // whether the runner is moving.
        if (anims && carried_) anims->AnimOn(CharAnim::Idle);
        carried_ = false;
        if (anims) anims->Walk(cc->charMoving);
    }
}

// Works with no companion too: the name is empty, the distance 0 and the stance "none".
nlohmann::json CompanionState() {
    nlohmann::json j;
    CharFollower* f = CharFollower::Instance;
    j["name"] = f ? f->currentCharacter.characterName : "";
    j["following"] = f != nullptr;
    j["joined"] = f && f->follorChar;
    // npcState is static and keeps its value after a companion is gone, so it is reported only for
    // one that has joined.
    j["stance"] = f && f->follorChar ? NpcStateName(CharFollower::npcState) : "none";
    j["distance"] = f ? f->CheckDistance() : 0.0f;
    // Read back from the constraints and not from WeightsFor, so it shows what the rigs really
    // hold.
    HandWeights w = f ? f->CurrentWeights() : HandWeights{};
    j["hands"] = {w.playerRight, w.playerLeft, w.npcRight, w.npcLeft};
    j["reaction"] = CharFollower::npcEffects ? CharFollower::npcEffects->lastPlayed : "";
    return j;
}

// ------------------------------------------------------------------ reactions

void NpcEffects::Play(const std::string& sequence) {
    // Kept so that CompanionState can report the latest reaction.
    lastPlayed = sequence;
    // The sequence's data holds the sound, the particles over the companion and the haptics.
    PlayFeedbacks(gameObject(), sequence);
}

// This and the three methods below differ only in the sequence name they take from the component;
// going through Play keeps lastPlayed up to date.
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
