#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/pose.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumo {

class Skeleton;

// Plays a controller's state machine on the Skeleton of its object (or the first one among its
// children). Triggers stay set until a transition that tests them is taken (or they are reset);
// bools and ints hold their value. The animation system evaluates every enabled Animator once a
// frame after LateUpdate, before the rigs.
class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> c) : controller(std::move(c)) {}

    std::shared_ptr<const AnimatorController> controller;
    float speed = 1.0f;

    // Clip events, by function name, as the playing state passes their key frame.
    Event<const std::string&> clipEvent;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // The state playing (the one faded towards while a cross-fade runs).
    const std::string& CurrentStateName() const;
    int CurrentState() const { return state_; }
    bool IsInTransition() const { return fading_; }
    // Cross-fade weights: the state faded out and the state faded in; they always sum to 1.
    float PreviousStateWeight() const { return fading_ ? 1.0f - FadeT() : 0.0f; }
    float CurrentStateWeight() const { return fading_ ? FadeT() : 1.0f; }
    // Seconds and plays (1 = one clip length) of the current state.
    float StateTime() const { return stateTime_; }
    float NormalizedTime() const;

    // Starts a state at once, no fade (e.g. to show a pose directly).
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    // Advances by dt and writes the pose onto the skeleton.
    void Evaluate(float dt);
    const Pose& pose() const { return pose_; }
    Skeleton* skeleton() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int ParamIndex(const std::string& name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void CheckTransitions();
    void StartTransition(const AnimatorTransition& t);
    void FireEvents(int state, float from, float to);
    float FadeT() const { return fadeDuration_ > 1e-6f ? Clamp01(fadeTime_ / fadeDuration_) : 1.0f; }
    float StateLength(int state) const;
    void SampleState(int state, float time, Pose& out) const;
    void EnsureInit();

    std::vector<int> values_;
    bool initialised_ = false;
    int state_ = -1;
    float stateTime_ = 0;
    // Cross-fade: the previous state keeps playing underneath until the fade ends; a fade that is
    // interrupted freezes the blended pose it reached and fades from that.
    bool fading_ = false;
    int prevState_ = -1;  // -1 = frozen pose
    float prevTime_ = 0;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
    Pose frozen_;
    Pose pose_;
    Pose scratch_;
    mutable Ref<Skeleton> skeleton_;
};

}  // namespace lumo
