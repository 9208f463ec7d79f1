#pragma once
#include <array>

#include "platform/anim/human_bone.h"
#include "platform/core/math.h"

namespace lumo {

// A sampled pose: each bone's rotation relative to its bind rotation, plus how far the hips are
// moved from their bind position (bobbing, crouching, hopping).
struct Pose {
    std::array<Quat, kHumanBoneCount> rotations;
    Vec3 hipsOffset{0, 0, 0};

    Pose() { rotations.fill(Quat(1, 0, 0, 0)); }
    const Quat& operator[](HumanBone b) const { return rotations[static_cast<size_t>(b)]; }
    Quat& operator[](HumanBone b) { return rotations[static_cast<size_t>(b)]; }

    // out = a towards b by t (0 = a, 1 = b); out may alias a or b.
    static void Blend(const Pose& a, const Pose& b, float t, Pose& out);
};

}  // namespace lumo
