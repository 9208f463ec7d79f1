/*
 * Runs one model's state machine: each Evaluate picks a transition, advances the clocks, samples
 * the current clip, blends in the outgoing pose during a fade, applies the result to the skeleton
 * and finally fires clip events. The setters write to values_, which is indexed like the
 * controller's parameters, and the next Evaluate reads it when testing transitions. Setup is lazy:
 * setters, Play and Evaluate call EnsureInit first, so a controller assigned after Awake is still
 * picked up.
 */
#include "platform/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace lumo {

namespace {
// CurrentStateName returns a reference, so its empty fallback must outlive the call.
const std::string kNoState;
}

void Animator::Awake() {
    EnsureInit();
}

void Animator::OnEnable() {
    scene().System<AnimationSystem>().Add(this);
}
void Animator::OnDisable() {
    if (auto* sys = scene().FindSystem<AnimationSystem>()) sys->Remove(this);
}

void Animator::EnsureInit() {
    // The flag is set only once there is a controller, so earlier calls do nothing and a later one
    // can still initialise.
    if (initialised_ || !controller) return;
    initialised_ = true;
    values_.clear();
    // Triggers start cleared whatever their default value says.
    for (auto& p : controller->parameters())
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0 : p.defaultValue);
    int count = int(controller->states().size());
    // An out-of-range default is clamped: with 3 states, 7 becomes 2 and -4 becomes 0. Without
    // states the index is -1, and Evaluate then returns early.
    state_ = count == 0 ? -1 : std::min(std::max(controller->defaultState, 0), count - 1);
    stateTime_ = 0;
    fading_ = false;
}

Skeleton* Animator::skeleton() const {
    // The search repeats until it finds something, so a skeleton added after this component is
    // still found.
    if (!skeleton_ && gameObject()) {
        Skeleton* s = gameObject()->GetComponent<Skeleton>();
        if (!s) s = gameObject()->GetComponentInChildren<Skeleton>(true);
        skeleton_ = s;
    }
    return skeleton_.Get();
}

// Gives -1 for a missing controller, an unknown name or a wrong type, and the setters then change
// nothing. The getters look names up directly, so they neither log nor check the type.
int Animator::ParamIndex(const std::string& name, AnimatorParameterType type) const {
    if (!controller) return -1;
    int i = controller->FindParameter(name);
    if (i < 0) {
        LogWarn("animator on %s: no parameter named %s", gameObject() ? gameObject()->name.c_str() : "?",
                name.c_str());
        return -1;
    }
    if (controller->parameters()[size_t(i)].type != type) {
        LogWarn("animator: parameter %s used as the wrong type", name.c_str());
        return -1;
    }
    return i;
}

void Animator::SetTrigger(const std::string& name) {
    EnsureInit();
    int i = ParamIndex(name, AnimatorParameterType::Trigger);
    // values_ is sized once in EnsureInit, so the index is checked against it and not against the
    // controller's list.
    if (i >= 0 && size_t(i) < values_.size()) values_[size_t(i)] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
    EnsureInit();
    int i = ParamIndex(name, AnimatorParameterType::Trigger);
    if (i >= 0 && size_t(i) < values_.size()) values_[size_t(i)] = 0;
}
bool Animator::IsTriggerSet(const std::string& name) const {
    int i = controller ? controller->FindParameter(name) : -1;
    return i >= 0 && size_t(i) < values_.size() && values_[size_t(i)] != 0;
}
void Animator::SetBool(const std::string& name, bool value) {
    EnsureInit();
    int i = ParamIndex(name, AnimatorParameterType::Bool);
    if (i >= 0 && size_t(i) < values_.size()) values_[size_t(i)] = value ? 1 : 0;
}
// Does not initialise: until EnsureInit has filled values_, this reads false even for a parameter
// that defaults to true.
bool Animator::GetBool(const std::string& name) const {
    int i = controller ? controller->FindParameter(name) : -1;
    return i >= 0 && size_t(i) < values_.size() && values_[size_t(i)] != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    EnsureInit();
    int i = ParamIndex(name, AnimatorParameterType::Int);
    if (i >= 0 && size_t(i) < values_.size()) values_[size_t(i)] = value;
}
int Animator::GetInteger(const std::string& name) const {
    int i = controller ? controller->FindParameter(name) : -1;
    return i >= 0 && size_t(i) < values_.size() ? values_[size_t(i)] : 0;
}

const std::string& Animator::CurrentStateName() const {
    if (!controller || state_ < 0 || size_t(state_) >= controller->states().size()) return kNoState;
    return controller->states()[size_t(state_)].name;
}

float Animator::StateLength(int state) const {
    if (!controller || state < 0 || size_t(state) >= controller->states().size()) return 1.0f;
    auto& clip = controller->states()[size_t(state)].clip;
    // A missing or near-empty clip counts as one second long, which keeps the divisions in
    // NormalizedTime and FireEvents away from zero.
    return clip && clip->length > 1e-4f ? clip->length : 1.0f;
}

float Animator::NormalizedTime() const {
    // Not wrapped: 5 s into a looping 2 s clip gives 2.5.
    return stateTime_ / StateLength(state_);
}

void Animator::SampleState(int state, float time, Pose& out) const {
    // Resetting first means a state without a clip yields the default pose, not whatever the
    // buffer held.
    out = Pose();
    if (!controller || state < 0 || size_t(state) >= controller->states().size()) return;
    auto& clip = controller->states()[size_t(state)].clip;
    if (clip) clip->Sample(time, out);
}

// All conditions must hold, and an empty list holds. A condition on an unknown parameter blocks
// its transition.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        int i = controller->FindParameter(c.parameter);
        if (i < 0 || size_t(i) >= values_.size()) return false;
        int v = values_[size_t(i)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (auto& c : t.conditions) {
        int i = controller->FindParameter(c.parameter);
        // Only triggers are cleared; bools and ints keep their value after the transition.
        if (i >= 0 && size_t(i) < values_.size() &&
            controller->parameters()[size_t(i)].type == AnimatorParameterType::Trigger)
            values_[size_t(i)] = 0;
    }
}

void Animator::CheckTransitions() {
    // Any-state transitions first, then the ones leaving the current state; the first that holds
    // wins, and at most one is taken per frame.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto& t : controller->transitions()) {
            bool any = t.from == AnimatorTransition::kAnyState;
            if ((pass == 0) != any) continue;
            if (!any && t.from != state_) continue;
            // Measured on the current state before this frame's time is added. With exitTime 0.5
            // and a 2 s clip, the transition opens at 1 s and, as the time is not wrapped, stays
            // open on later loops.
            if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
            if (t.conditions.empty() && !t.hasExitTime) continue;  // would fire every frame
            if (!ConditionsHold(t)) continue;
            ConsumeTriggers(t);
            // A refused restart still ends the search, so transitions further down wait for the
            // next frame.
            if (any && t.to == state_ && !t.canTransitionToSelf) return;
            StartTransition(t);
            return;
        }
    }
}

void Animator::StartTransition(const AnimatorTransition& t) {
    if (t.to < 0 || size_t(t.to) >= controller->states().size()) return;
    if (fading_) {
        // Interrupted: fade on from wherever the blend had got to.
        frozen_ = pose_;
        // -1 tells Evaluate to blend from frozen_ instead of sampling a previous state.
        prevState_ = -1;
    } else {
        prevState_ = state_;
        prevTime_ = stateTime_;
    }
    state_ = t.to;
    stateTime_ = 0;
    fadeTime_ = 0;
    fadeDuration_ = t.duration > 0 ? t.duration : 0;
    // A zero or negative duration cuts straight to the new state.
    fading_ = fadeDuration_ > 0;
    if (!fading_) prevState_ = -1;
}

// Poses the skeleton at once, without waiting for Evaluate, and fires no clip events. An unknown
// name leaves the current state playing. For a 2 s clip, normalizedTime 0.5 starts at 1 s.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    EnsureInit();
    if (!controller) return;
    int s = controller->FindState(stateName);
    if (s < 0) {
        LogWarn("animator: no state named %s", stateName.c_str());
        return;
    }
    state_ = s;
    stateTime_ = normalizedTime * StateLength(s);
    fading_ = false;
    prevState_ = -1;
    SampleState(state_, stateTime_, pose_);
    if (Skeleton* sk = skeleton()) sk->Apply(pose_);
}

void Animator::FireEvents(int state, float from, float to) {
    if (!controller || state < 0 || size_t(state) >= controller->states().size()) return;
    auto& clip = controller->states()[size_t(state)].clip;
    // A step that stands still or runs backwards fires nothing.
    if (!clip || clip->events().empty() || to <= from) return;
    float len = StateLength(state);
    if (!clip->loop) {
        // The range includes its start but not its end, so an event on the border of two steps
        // fires once, in the later one.
        for (auto& e : clip->events())
            if (e.time >= from && e.time < to) clipEvent.Invoke(e.function);
        return;
    }
    // A loop passes each event once per cycle; walk the cycles the step covers.
    float cycleStart = std::floor(from / len) * len;
    // For a 2 s loop with an event at 0.5, a step from 3.9 to 4.6 starts at cycle 2, skips 2.5 and
    // fires at 4.5. The guard stops a huge step over a short clip after 64 cycles.
    for (int guard = 0; cycleStart < to && guard < 64; ++guard, cycleStart += len)
        for (auto& e : clip->events()) {
            float at = cycleStart + e.time;
            if (at >= from && at < to) clipEvent.Invoke(e.function);
        }
}

void Animator::Evaluate(float dt) {
    EnsureInit();
    if (!controller || state_ < 0) return;
    // A bad step becomes zero, so the pose is still sampled and applied.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    dt *= speed;

    CheckTransitions();

    // Read after the transition check, which may have changed state_ and reset stateTime_ to 0;
    // events at time 0 of a new state therefore fire in this same step.
    float stateSpeed = controller->states()[size_t(state_)].speed;
    float before = stateTime_;
    stateTime_ += dt * stateSpeed;
    if (fading_) {
        // The fade follows the animator's speed but not the state's own speed.
        fadeTime_ += dt;
        if (prevState_ >= 0) prevTime_ += dt * controller->states()[size_t(prevState_)].speed;
    }

    SampleState(state_, stateTime_, pose_);
    if (fading_) {
        if (prevState_ >= 0)
            SampleState(prevState_, prevTime_, scratch_);
        else
            scratch_ = frozen_;
        // FadeT is the new state's share: 0.05 s into a 0.2 s fade gives 0.25. The blend lands in
        // pose_, which is what StartTransition freezes if the fade is interrupted.
        Pose::Blend(scratch_, pose_, FadeT(), pose_);
        if (fadeTime_ >= fadeDuration_) {
            fading_ = false;
            prevState_ = -1;
        }
    }
    // Without a skeleton the state machine still advances and fires its events.
    if (Skeleton* sk = skeleton()) sk->Apply(pose_);
    // Events last: a handler may set triggers or spawn effects on bones already posed.
    FireEvents(state_, before, stateTime_);
}

}  // namespace lumo
