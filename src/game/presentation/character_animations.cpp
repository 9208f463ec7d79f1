/*
 * Drives a character model by setting triggers on its Animator. Requested actions go through
 * AnimOn, while Update compares the runner's state with the last one seen and starts running,
 * falling or landing when it changes. GameManager events add the balloon, the trail and the
 * removal before the end group. In the other direction, the Animator's clip events come back
 * through OnClipEvent and spawn effects on the bones. DefineReferences connects both ways and is
 * repeated before triggers are set, so an action works even before Start.
 */
#include "game/presentation/character_animations.h"
#include "game/core/sound.h"

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/core/tuning.h"
#include "game/finishes/end_group_controller.h"
#include "game/presentation/particles_manager.h"
#include "game/presentation/rig_controller.h"
#include "game/run/character_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/anim/spring_bone.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"

namespace lumo {

void CharacterAnimations::Start() {
    // Listeners go with the driver: each is owned by it.
    GameManager::BallonInflate.Add(this, [this] { OnBallonInflate(); });
    // Landing at the end of the level is not tied to isActive, unlike the balloon and trail
    // handlers.
    GameManager::LevelFinished.Add(this, [this] { FallingEnd(); });
    GameManager::CreateEndGroup.Add(this, [this] { Delete(); });
    GameManager::LoveLevelChanged.Add(this, [this](int v) { OnLoveLevelChanged(v); });
    if (playStartAnim) AnimOn(startAnim);
}

void CharacterAnimations::OnDestroy() {
    // eventsFrom_ remembers which Animator holds the listener, so it is removed from that one even
    // if _animator has changed since.
    if (Animator* a = eventsFrom_.Get()) a->clipEvent.Remove(this);
}

// Can be called any number of times. An Animator already set is kept and otherwise comes from the
// RigController on this object or below it. The clip listener is added only when the Animator
// differs from the one in eventsFrom_, so events are not handled twice.
void CharacterAnimations::DefineReferences() {
    if (IsDestroyed() || !gameObject()) return;
    RigController* rc = gameObject()->GetComponent<RigController>();
    if (!rc) rc = gameObject()->GetComponentInChildren<RigController>(true);
    _rigController = rc;
    if (!_animator && rc) _animator = rc->animator();
    Animator* a = _animator.Get();
    if (a && eventsFrom_.Get() != a) {
        if (Animator* old = eventsFrom_.Get()) old->clipEvent.Remove(this);
        a->clipEvent.Add(this, [this](const std::string& f) { OnClipEvent(f); });
        eventsFrom_ = a;
    }
}

void CharacterAnimations::AnimOn(CharAnim animName) {
    DefineReferences();
    if (Animator* a = animator()) a->SetTrigger(CharAnimName(animName));
    // Any new action ends the loose legs, so a caller that wants them must switch them on after
    // AnimOn, as Hang does.
    if (flexyLegs) FlexyLegs(false);
}

void CharacterAnimations::ResetAnim(CharAnim animName) {
    DefineReferences();
    if (Animator* a = animator()) a->ResetTrigger(CharAnimName(animName));
}

void CharacterAnimations::Walk(bool value) {
    if (!canWalk) return;
    if (!animator()) DefineReferences();
    // While running, walk requests are ignored, and a repeated request does not set the trigger
    // again.
    if (running || value == walking) return;
    if (Animator* a = animator()) a->SetTrigger(value ? "Walking" : "Idle");
    walking = value;
}

void CharacterAnimations::Run(bool value) {
    DefineReferences();
    Animator* a = animator();
    if (value) {
        if (a) a->SetTrigger("Running");
        LogInfo("RUN START");
    } else if (a) {
        // A Running trigger still waiting would start the run again after Idle, so it is cleared
        // first.
        a->ResetTrigger("Running");
        a->SetTrigger("Idle");
    }
}

// Follows the runner only while active and while the level is being played. The change to running
// fires once, because runningNow then equals running. A jumper height of 0.3 or more counts as
// airborne, so small bumps below that do not start a fall.
void CharacterAnimations::Update() {
    if (!isActive || GameManager::gameState != GameState::LevelPlaying) return;
    bool runnerRunning = false;
    float jumperHeight = 0;
    if (!ReadRunner(runnerRunning, jumperHeight)) return;
    running = runnerRunning;
    _grounded = jumperHeight < 0.3f;
    // While canWalk is false the change is held back. Fall clears runningNow, so a runner who is
    // still running after landing gets the Running trigger again once CanWalk has run.
    if (canWalk && running != runningNow) {
        Run(running);
        runningNow = running;
    }
    if (!_grounded)
        Fall();
    else if (!_lastGrounded)
        FallingEnd();
    _lastGrounded = _grounded;
}

// Runs on each airborne frame, but sets Falling only on the first, because canWalk is false
// afterwards. The landing trigger is cleared before that test, so it cannot stay pending in the
// air.
void CharacterAnimations::Fall() {
    DefineReferences();
    if (Animator* a = animator()) a->ResetTrigger("FallingEnd");
    if (!canWalk) return;
    if (Animator* a = animator()) a->SetTrigger("Falling");
    canWalk = false;
    walking = false;
    runningNow = false;
}

void CharacterAnimations::FallingEnd() {
    DefineReferences();
    if (Animator* a = animator()) {
        // Triggers still waiting from the air or a long hug are cleared so they cannot take over
        // after the landing.
        a->ResetTrigger("Falling");
        a->ResetTrigger("Huglong");
        a->SetTrigger("FallingEnd");
    }
    // A second landing within the wait starts the wait again.
    CancelInvoke("CanWalk");
    // Walking and running stay blocked for half a second.
    Invoke("CanWalk", 0.5f, [this] { CanWalk(); });
    SpawnLandEffect();
}

void CharacterAnimations::Rotate(int value) {
    // A rotation still in progress is stopped first, or two tweens would turn the same transform.
    Tween::Kill(transform());
    Tween::LocalRotate(transform(), Vec3(0, float(value), 0), 1.0f);
}

// Switches a spring on each upper leg on or off. The spring is added the first time it is needed
// and from then on only enabled or disabled, so the tuning values are read just once per leg.
void CharacterAnimations::FlexyLegs(bool value) {
    flexyLegs = value;
    for (HumanBone b : {HumanBone::RightUpperLeg, HumanBone::LeftUpperLeg}) {
        Transform* t = Bone(static_cast<int>(b));
        if (!t) continue;
        GameObject* bone = t->gameObject();
        SpringBone* spring = nullptr;
        std::vector<SpringBone*> found;
        bone->GetComponentsInChildren<SpringBone>(found, true);
        // The search also covers bones further down, so only a spring rooted at this very bone
        // counts.
        for (SpringBone* s : found)
            if (s->root.Get() == bone) spring = s;
        if (!spring) {
            if (!value) continue;  // nothing to switch off
            spring = bone->AddComponent<SpringBone>();
            spring->root = bone;
            // Loose enough to dangle under the balloon, damped so the legs settle between swings.
            spring->stiffness = Tuning::Float("anim.looseLegStiffness", spring->stiffness);
            spring->drag = Tuning::Float("anim.looseLegDrag", spring->drag);
            // The tuning value is positive for downward pull, hence the two sign changes: a spring
            // gravity of -2 gives a default of 2, which is stored as -2 again.
            spring->gravity = Vec3(0, -Tuning::Float("anim.looseLegGravity", -spring->gravity.y), 0);
        }
        spring->SetEnabled(value);
    }
}

void CharacterAnimations::RopeParent(Transform* parent) {
    if (!parent) return;
    gameObject()->SetParent(parent->gameObject(), false);
    transform().SetLocalPosition(Vec3(0));
    // The two riders are turned in opposite directions, the player's by 90 and the companion's by
    // -90.
    transform().SetLocalEulerAngles(Vec3(0, isPlayer ? 90.0f : -90.0f, 0));
}

void CharacterAnimations::Delete() {
    // The end group's own copies are what stays when the run's characters go.
    if (gameObject()->GetComponentInParent<EndGroupController>()) return;
    scene().Destroy(gameObject());
}

void CharacterAnimations::Hang() {
    AnimOn(CharAnim::Hanging);
    // Must follow AnimOn, which would switch the loose legs off again.
    FlexyLegs(true);
}

void CharacterAnimations::OnBallonInflate() {
    if (!isActive) return;
    AnimOn(CharAnim::Hanging);
    FlexyLegs(true);
    if (GameManager::finishType == FinishType::Ballon) RopeToBalloon();
}

void CharacterAnimations::OnLoveLevelChanged(int) {
    if (!isActive) return;
    CheckTrail();
}

void CharacterAnimations::Punch(float delay) {
    Invoke("_Punch", delay, [this] { _Punch(); });
}
void CharacterAnimations::RecivePunch(float delay) {
    Invoke("_RecivePunch", delay, [this] { _RecivePunch(); });
}
void CharacterAnimations::_Punch() {
    AnimOn(CharAnim::DropKick);
}
void CharacterAnimations::_RecivePunch() {
    AnimOn(CharAnim::DropKickFall);
    SpawnStunEffect();
    // The sound trails the fall: with a delay of 0.2 the fall and stun effect come at 0.2 seconds
    // and the sound at 0.7.
    Invoke("_RecivePunchSound", 0.5f, [this] { _RecivePunchSound(); });
}

// Only an active companion has a trail. Below love level 2 it is removed; from 2 on one is added
// if none exists, so going from 2 to 3 does not stack a second. When no pair is known nothing is
// added, and the next level change tries again.
void CharacterAnimations::CheckTrail() {
    if (isPlayer || !isActive) return;
    if (GameManager::CurrentLoveLevel < 2) {
        if (GameObject* t = currentTrail.Get()) scene().Destroy(t);
        currentTrail.Reset();
        return;
    }
    if (currentTrail) return;
    ParticlesManager* pm = ParticlesManager::Instance;
    if (!pm) return;
    bool sameGender = false;
    // Only gender counts here, so a mixed pair marked noKiss still gets the hearts trail, while
    // FriendsEffect gives it the friends particles.
    if (!CurrentPair(sameGender, /*sameGenderOnly=*/true)) return;
    const Template& t = sameGender ? pm->friendsTrail : pm->heartsTrail;
    if (t.build) currentTrail = scene().Instantiate(t, gameObject());
}

void CharacterAnimations::HighFiveEffect() {
    ParticlesManager* pm = ParticlesManager::Instance;
    Transform* hand = Bone(static_cast<int>(HumanBone::LeftHand));
    if (!pm || !hand || !pm->highFiveParticles.build) return;
    scene().Instantiate(pm->highFiveParticles, hand->gameObject());
}

void CharacterAnimations::FriendsEffect() {
    ParticlesManager* pm = ParticlesManager::Instance;
    Transform* chest = Bone(static_cast<int>(HumanBone::Chest));
    if (!pm || !chest) return;
    bool friendly = false;
    // The result is not needed: without a current pair friendly is false and the hearts are used.
    CurrentPair(friendly);
    const Template& t = friendly ? pm->friendsParticles : pm->heartsParticles;
    if (t.build) scene().Instantiate(t, chest->gameObject());
}

void CharacterAnimations::KickEffect() {
    ParticlesManager* pm = ParticlesManager::Instance;
    Transform* foot = Bone(static_cast<int>(HumanBone::LeftFoot));
    if (!pm || !foot || !pm->kickParticles.build) return;
    // Spawned at the foot's position instead of under the bone, then turned the way the character
    // faces.
    if (GameObject* fx = pm->SpawnAt(pm->kickParticles, foot->position()))
        fx->transform().SetRotation(transform().rotation());
}

void CharacterAnimations::_RecivePunchSound() {
    if (ParticlesManager* pm = ParticlesManager::Instance) PlaySound(pm->punchSound);
}

bool CharacterAnimations::CurrentPair(bool& friendly, bool sameGenderOnly) const {
    friendly = false;
    CharactersManager* cm = CharactersManager::Instance;
    // The list is checked before the current pair is asked for; friendly has been set to false by
    // then, so callers can read it either way.
    if (!cm || cm->allRelationships().empty()) return false;
    CharacterRelationship r = cm->CurrentCharsRelationship();
    friendly = r.SameGender() || (!sameGenderOnly && r.noKiss);
    return true;
}

bool CharacterAnimations::ReadRunner(bool& runnerRunning, float& jumperHeight) const {
    CharacterController* cc = CharacterController::Instance;
    if (!cc) return false;
    runnerRunning = cc->running;
    // A runner without a jumper counts as standing on the ground.
    jumperHeight = cc->jumper ? cc->jumper->localPosition().y : 0.0f;
    return true;
}
void CharacterAnimations::SpawnLandEffect() {
    if (ParticlesManager* pm = ParticlesManager::Instance) pm->SpawnLand(transform().position());
}

void CharacterAnimations::SpawnStunEffect() {
    ParticlesManager* pm = ParticlesManager::Instance;
    Transform* head = Bone(static_cast<int>(HumanBone::Head));
    // A missing manager, bone or effect template just means no effect, as in the other effect
    // methods.
    if (!pm || !head || !pm->stunParticles.build) return;
    GameObject* fx = scene().Instantiate(pm->stunParticles, head->gameObject());
    fx->transform().SetLocalPosition(Vec3(0, 1, 0));
}
void CharacterAnimations::RopeToBalloon() {
    // The balloon hangs its two riders from frames named after their places: the player's
    // character on the first, the companion on the second.
    GameObject* node = scene().Find(isPlayer ? "charNode1" : "charNode2");
    if (!node) {
        LogWarn("balloon: no %s to hang %s from", isPlayer ? "charNode1" : "charNode2",
                gameObject()->name.c_str());
        return;
    }
    RopeParent(&node->transform());
}

// Maps the names carried by clip events to methods; other names are ignored.
void CharacterAnimations::OnClipEvent(const std::string& function) {
    if (function == "HighFiveEffect")
        HighFiveEffect();
    else if (function == "FriendsEffect")
        FriendsEffect();
    else if (function == "KickEffect")
        KickEffect();
    else if (function == "Hang")
        Hang();
}

// Looks for the Skeleton on this object first, then below it. Gives null when there is none, so
// callers must test the result.
Transform* CharacterAnimations::Bone(int humanBone) const {
    if (!gameObject()) return nullptr;
    Skeleton* s = gameObject()->GetComponent<Skeleton>();
    if (!s) s = gameObject()->GetComponentInChildren<Skeleton>(true);
    return s ? s->GetBoneTransform(static_cast<HumanBone>(humanBone)) : nullptr;
}

}  // namespace lumo
