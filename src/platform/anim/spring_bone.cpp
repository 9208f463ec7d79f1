/*
 * Simulates a chain of bones as points that keep their velocity, and turns each bone towards its
 * point. Simulate saves the animated local rotations, runs as many fixed steps as the elapsed time
 * allows, and carries the remainder to the next call. Links are stored from the root down, since
 * each link's head position depends on the bones above it having been turned already.
 */
#include "platform/anim/spring_bone.h"

#include <cmath>

#include "platform/anim/animation_system.h"
#include "platform/anim/human_bone.h"
#include "platform/scene/scene.h"

namespace lumo {

namespace {
constexpr float kStep = 1.0f / 60.0f;

Quat FromTo(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    // A vector with almost no length has no direction, so no turn is made.
    if (lf < 1e-6f || lt < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 a = from / lf, b = to / lt;
    if (glm::dot(a, b) > 0.999999f) return Quat(1, 0, 0, 0);
    // Opposite vectors have no unique turning axis, so a perpendicular one is chosen for the half
    // turn. If `a` lies along x, the first cross product vanishes and z is used.
    if (glm::dot(a, b) < -0.999999f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(Vec3(0, 0, 1), a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    return glm::rotation(a, b);
}
}  // namespace

void SpringBone::BuildChain() {
    links_.clear();
    GameObject* g = root.Get();
    // Limits the chain to 16 links.
    for (int guard = 0; g && guard < 16; ++guard) {
        // Effects and props may hang on bones too; follow the child that is a bone.
        GameObject* child = nullptr;
        HumanBone ignored;
        for (GameObject* c : g->children())
            if (HumanBoneFromName(c->name, ignored)) {
                child = c;
                break;
            }
        Link l;
        l.bone = g;
        if (child) {
            Vec3 off = child->transform().localPosition();
            l.length = glm::length(off);
            l.restDir = l.length > 1e-5f ? off / l.length : Vec3(0, -1, 0);
        } else {
            l.length = leafLength;
            l.restDir = Vec3(0, -1, 0);
        }
        // A child sitting on its parent would give a zero-length link, so it gets the leaf length
        // and the downward direction set above.
        if (l.length < 1e-5f) l.length = leafLength;
        links_.push_back(l);
        g = child;
    }
    Reset();
}

void SpringBone::Reset() {
    for (auto& l : links_) {
        GameObject* b = l.bone.Get();
        if (!b) continue;
        Transform& t = b->transform();
        // Puts the tip where the current pose has it; an equal prevTail means zero starting
        // velocity.
        l.tail = t.position() + t.rotation() * l.restDir * l.length;
        l.prevTail = l.tail;
    }
    accumulator_ = 0;
}

void SpringBone::Step(float dt) {
    for (auto& l : links_) {
        GameObject* b = l.bone.Get();
        // The links below are skipped too, as they were built to hang from this bone.
        if (!b) return;
        Transform& t = b->transform();
        // Removes the swing of the previous step first; otherwise each step would add its turn to
        // the last one.
        t.SetLocalRotation(l.animatedLocal);
        Vec3 head = t.position();
        // Where the clip (and the links above, already swung) would put the tip.
        Vec3 animatedDir = t.rotation() * l.restDir;
        Vec3 goal = head + animatedDir * l.length;
        // Velocity is implied by the last two tip positions. With the defaults, gravity adds 6 /
        // 3600, about 0.0017 units a step, which the pull of 0.08 balances about 0.021 units below
        // the goal, before the length is restored.
        Vec3 next = l.tail + (l.tail - l.prevTail) * (1.0f - Clamp01(drag)) +
                    (goal - l.tail) * Clamp01(stiffness) + gravity * dt * dt;
        Vec3 dir = next - head;
        float len = glm::length(dir);
        dir = len > 1e-6f ? dir / len : animatedDir;
        l.prevTail = l.tail;
        // Puts the tip back at the link's length, so the bone swings without stretching.
        l.tail = head + dir * l.length;
        t.SetRotation(FromTo(animatedDir, dir) * t.rotation());
    }
}

void SpringBone::Simulate(float dt) {
    // The root is often set right after the component is added; build the chain once it is.
    if (links_.empty() || links_.front().bone.Get() != root.Get()) BuildChain();
    if (links_.empty() || !std::isfinite(dt) || dt <= 0) return;
    // Must run before any bone is turned: Step restores these rotations and would otherwise take
    // swing for animation.
    for (auto& l : links_)
        if (GameObject* b = l.bone.Get()) l.animatedLocal = b->transform().localRotation();
    accumulator_ += dt;
    if (accumulator_ > 0.1f) accumulator_ = 0.1f;  // after a stall, do not replay it all
    bool stepped = false;
    // A dt of 0.04 from an empty accumulator runs two steps and leaves about 0.0067 s for later.
    while (accumulator_ >= kStep) {
        Step(kStep);
        accumulator_ -= kStep;
        stepped = true;
    }
    // Between steps the bones still need the swing, or they would show the bare clip pose.
    if (!stepped)
        for (auto& l : links_)
            if (GameObject* b = l.bone.Get()) {
                Transform& t = b->transform();
                // The tip stays where the last step left it in the world; only the bone is aimed
                // at it again.
                Vec3 dir = l.tail - t.position();
                t.SetRotation(FromTo(t.rotation() * l.restDir, dir) * t.rotation());
            }
}

void SpringBone::OnEnable() {
    BuildChain();
    scene().System<AnimationSystem>().Add(this);
}

void SpringBone::OnDisable() {
    if (auto* sys = scene().FindSystem<AnimationSystem>()) sys->Remove(this);
}

}  // namespace lumo
