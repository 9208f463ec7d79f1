#pragma once
#include "game/characters/character_types.h"
#include "game/presentation/char_anim.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace lumo {

class Animator;
class RigController;
class Transform;

// The animation driver of a character model: the one component that fires the model's animator
// triggers. Others ask it for an action (wave, kiss as a girl, fall); while its character takes
// part in the run it also follows the runner by itself (run/idle, fall and land, hang from the
// balloon) and gives the companion its trail from love level 2 on. A few operations are called by
// the clips at their key frames to spawn effects.
class CharacterAnimations : public Component {
  public:
    Ref<Animator> _animator;
    Ref<RigController> _rigController;
    bool isPlayer = false;
    bool isActive = false;
    int charId = 0;
    bool running = false;
    bool _grounded = true;
    bool _lastGrounded = true;
    bool playStartAnim = false;           // setting
    CharAnim startAnim = CharAnim::Idle;  // setting
    Ref<GameObject> currentTrail;
    bool canWalk = true;
    bool walking = false;
    bool runningNow = false;
    bool flexyLegs = false;

    Animator* animator() const { return _animator.Get(); }
    bool grounded() const { return _grounded; }

    // --- actions ---
    void Wave() { AnimOn(CharAnim::Waving); }
    void Dance() { AnimOn(CharAnim::Dancing); }
    void Hug() { AnimOn(CharAnim::Hugging); }
    void Huglong() { AnimOn(CharAnim::Huglong); }
    void BeingCarried() { AnimOn(CharAnim::BeingCarried); }
    void FightingIdle() { AnimOn(CharAnim::FightingIdle); }
    void Terrified() { AnimOn(CharAnim::Terrified); }
    void HighFive(Gender g) { AnimOn(g == Gender::Female ? CharAnim::HighFiveGirl : CharAnim::HighFiveGuy); }
    void Kiss(Gender gender) {
        AnimOn(gender == Gender::Female ? CharAnim::KissingGirl : CharAnim::KissingGuy);
    }
    void ShakeHands(Gender gender) {
        AnimOn(gender == Gender::Female ? CharAnim::ShakingHandsGirl : CharAnim::ShakingHandsGuy);
    }
    void Punch(float delay);
    void RecivePunch(float delay);
    void Hang();

    void AnimOn(CharAnim animName = CharAnim::Idle);
    void ResetAnim(CharAnim animName);
    void DefineReferences();
    void Walk(bool value);
    void Run(bool value);
    void Fall();
    void FallingEnd();
    void CanWalk() { canWalk = true; }
    void Rotate(int value);
    void FlexyLegs(bool value);
    void RopeParent(Transform* parent);
    void Delete();
    void OnBallonInflate();
    void OnLoveLevelChanged(int v);
    void CheckTrail();

    // Called by the clips at their key frames.
    void HighFiveEffect();
    void FriendsEffect();
    void KickEffect();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void _Punch();
    void _RecivePunch();
    void _RecivePunchSound();
    void OnClipEvent(const std::string& function);
    Transform* Bone(int humanBone) const;
    // Links to the runner, the effects and the balloon; each does nothing while its side is absent.
    bool ReadRunner(bool& runnerRunning, float& jumperHeight) const;
    void SpawnLandEffect();
    void SpawnStunEffect();
    void RopeToBalloon();
    // The current pair's relationship: `friendly` is set for a same-gender pair, or (unless
    // sameGenderOnly) a pair marked noKiss. False when there is no current pair.
    bool CurrentPair(bool& friendly, bool sameGenderOnly = false) const;
    Ref<Animator> eventsFrom_;
};

}  // namespace lumo
