#include "platform/anim/chain_ik_constraint.h"

#include <cmath>
#include <vector>

namespace lumo {

namespace {

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return Quat(1, 0, 0, 0);
    Vec3 a = from / lf, b = to / lt;
    float d = Clamp(glm::dot(a, b), -1.0f, 1.0f);
    if (d > 0.999999f) return Quat(1, 0, 0, 0);
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(Vec3(0, 1, 0), a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    return glm::rotation(a, b);
}

// Turns `t` so its world rotation becomes `world`.
void SetWorldRotation(Transform& t, const Quat& world) {
    t.SetRotation(world);
}

}  // namespace

bool ChainIKConstraint::Valid() const {
    GameObject* r = root.Get();
    GameObject* t = tip.Get();
    if (!r || !t || !target.Get() || r == t) return false;
    // The tip must hang below the root, at least two links down.
    int depth = 0;
    for (GameObject* g = t; g; g = g->parent()) {
        if (g == r) return depth >= 2;
        ++depth;
    }
    return false;
}

void ChainIKConstraint::Solve(float rigWeight) {
    float w = Clamp01(weight) * Clamp01(rigWeight);
    if (w <= 0.0f || !Valid()) return;
    Transform& c = tip->transform();
    Transform& b = *c.parent();
    Transform& a = *b.parent();
    Transform& goal = target->transform();

    Quat aLocal0 = a.localRotation(), bLocal0 = b.localRotation(), cLocal0 = c.localRotation();
    Quat tipWorld0 = c.rotation();

    Vec3 pa = a.position(), pb = b.position(), pc = c.position(), pt = goal.position();
    float lab = glm::length(pb - pa), lcb = glm::length(pc - pb);
    if (lab < 1e-5f || lcb < 1e-5f) return;
    float lat = Clamp(glm::length(pt - pa), std::fabs(lab - lcb) + 1e-4f, lab + lcb - 1e-4f);

    // Bend: open or close the middle joint until root-to-tip has the length root-to-target has.
    Vec3 u = pa - pb, v = pc - pb;
    Vec3 axis = glm::cross(u, v);
    if (glm::length(axis) < 1e-6f) {
        Transform* ap = a.parent();
        Vec3 hint = ap ? ap->TransformDirection(bendHint) : bendHint;
        axis = glm::cross(u, hint);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(u, Vec3(1, 0, 0));
        if (glm::length(axis) < 1e-6f) axis = Vec3(0, 0, 1);
    }
    axis = glm::normalize(axis);
    float angle0 = std::acos(Clamp(glm::dot(glm::normalize(u), glm::normalize(v)), -1.0f, 1.0f));
    float angle1 = std::acos(Clamp((lab * lab + lcb * lcb - lat * lat) / (2 * lab * lcb), -1.0f, 1.0f));
    SetWorldRotation(b, glm::angleAxis(angle1 - angle0, axis) * b.rotation());

    // Swing: turn the root so the tip lies on the line to the target.
    Vec3 pc1 = c.position();
    SetWorldRotation(a, FromToRotation(pc1 - pa, pt - pa) * a.rotation());

    // The tip holds the target's rotation (or keeps its animated world rotation).
    float rw = Clamp01(chainRotationWeight);
    Quat tipGoal = glm::slerp(tipWorld0, goal.rotation(), rw);
    SetWorldRotation(c, tipGoal);

    if (w < 1.0f) {
        a.SetLocalRotation(glm::slerp(aLocal0, a.localRotation(), w));
        b.SetLocalRotation(glm::slerp(bLocal0, b.localRotation(), w));
        c.SetLocalRotation(glm::slerp(cLocal0, c.localRotation(), w));
    }
}

}  // namespace lumo
