/*
 * Holds raw pointers to the enabled components and runs them in three passes. The order matters
 * because each pass works on the pose the one before it left. Nothing here owns or deletes a
 * component.
 */
#include "platform/anim/animation_system.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/anim/rig_builder.h"
#include "platform/anim/spring_bone.h"

namespace lumo {

namespace {
// Null and repeated entries are dropped, so a component listed twice still runs once per frame.
template <typename T>
void AddOnce(std::vector<T*>& v, T* p) {
    if (p && std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <typename T>
void RemoveOne(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
// Handlers (clip events) may enable or disable components mid-pass, so walk a copy and skip any
// that went away meanwhile.
template <typename T, typename F>
void Each(const std::vector<T*>& live, F fn) {
    // An animator added by a handler during the pass is not in this copy and first runs on the
    // next pass.
    std::vector<T*> copy = live;
    for (T* p : copy)
        if (std::find(live.begin(), live.end(), p) != live.end() && !p->IsDestroyed()) fn(*p);
}
}  // namespace

void AnimationSystem::Add(Animator* a) {
    AddOnce(animators_, a);
}
void AnimationSystem::Remove(Animator* a) {
    RemoveOne(animators_, a);
}
void AnimationSystem::Add(RigBuilder* r) {
    AddOnce(rigs_, r);
}
void AnimationSystem::Remove(RigBuilder* r) {
    RemoveOne(rigs_, r);
}
void AnimationSystem::Add(SpringBone* s) {
    AddOnce(springs_, s);
}
void AnimationSystem::Remove(SpringBone* s) {
    RemoveOne(springs_, s);
}

void AnimationSystem::OnAnimate(float dt) {
    // Only this pass goes through Each, because clip events call handlers from inside Evaluate.
    Each(animators_, [dt](Animator& a) { a.Evaluate(dt); });
    for (RigBuilder* r : rigs_)
        if (!r->IsDestroyed()) r->Evaluate();
    for (SpringBone* s : springs_)
        if (!s->IsDestroyed()) s->Simulate(dt);
}

}  // namespace lumo
