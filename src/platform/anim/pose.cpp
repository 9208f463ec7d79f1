#include "platform/anim/pose.h"

namespace lumo {

void Pose::Blend(const Pose& a, const Pose& b, float t, Pose& out) {
    t = Clamp01(t);
    for (size_t i = 0; i < a.rotations.size(); ++i) {
        Quat qb = b.rotations[i];
        // Take the short way round so a blend never spins a joint the long way.
        if (glm::dot(a.rotations[i], qb) < 0) qb = -qb;
        out.rotations[i] = glm::normalize(glm::lerp(a.rotations[i], qb, t));
    }
    out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * t;
}

}  // namespace lumo
