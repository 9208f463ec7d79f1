#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace lumo {

enum class AnimatorParameterType { Trigger, Bool, Int };

// How a transition condition reads its parameter. Triggers and bools use If / IfNot.
enum class AnimatorConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int threshold = 0;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // a state index, or any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state (1 = one full play)
    float duration = 0.2f;  // cross-fade, seconds
    // For any-state transitions: whether they may restart the state already playing. When not,
    // their triggers are still used up, so a repeated trigger never lingers to fire later.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(const std::string& parameter,
                             AnimatorConditionMode mode = AnimatorConditionMode::If, int threshold = 0) {
        conditions.push_back({parameter, mode, threshold});
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

// The state machine of a kind of model, shared by every model of that kind. Built once in code
// (or from data) and then only read.
class AnimatorController {
  public:
    int AddParameter(const std::string& name, AnimatorParameterType type, int defaultValue = 0);
    int AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    AnimatorTransition& AddTransition(int from, int to, float duration = 0.2f);
    AnimatorTransition& AddAnyStateTransition(int to, float duration = 0.2f);

    int FindParameter(const std::string& name) const;  // -1 when missing
    int FindState(const std::string& name) const;      // -1 when missing

    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        int defaultValue;
    };
    const std::vector<Parameter>& parameters() const { return parameters_; }
    int defaultState = 0;

  private:
    std::vector<Parameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::unordered_map<std::string, int> parameterIndex_;
    std::unordered_map<std::string, int> stateIndex_;
};

}  // namespace lumo
