/*
 * Stores the state machine as plain lists, with maps from name to index for parameters and states.
 * An index is the position at which an item was added, and nothing here removes or reorders items,
 * so it stays valid for the animators that use it.
 */
#include "platform/anim/animator_controller.h"

#include "platform/core/log.h"

namespace lumo {

int AnimatorController::AddParameter(const std::string& name, AnimatorParameterType type, int defaultValue) {
    auto it = parameterIndex_.find(name);
    // A repeated name returns the existing index; the new type and default are ignored.
    if (it != parameterIndex_.end()) return it->second;
    int i = int(parameters_.size());
    parameters_.push_back({name, type, defaultValue});
    parameterIndex_[name] = i;
    return i;
}

int AnimatorController::AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip,
                                 float speed) {
    auto it = stateIndex_.find(name);
    if (it != stateIndex_.end()) {
        LogWarn("animator: state %s defined twice; keeping the first", name.c_str());
        return it->second;
    }
    int i = int(states_.size());
    states_.push_back({name, std::move(clip), speed});
    stateIndex_[name] = i;
    return i;
}

// The order of calls sets priority, as Animator takes the first transition that holds. Finish
// setting up the returned reference before adding another, because growing the vector can
// invalidate it.
AnimatorTransition& AnimatorController::AddTransition(int from, int to, float duration) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.duration = duration;
    transitions_.push_back(t);
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(int to, float duration) {
    return AddTransition(AnimatorTransition::kAnyState, to, duration);
}

int AnimatorController::FindParameter(const std::string& name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

int AnimatorController::FindState(const std::string& name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

}  // namespace lumo
