#pragma once
#include <string>

namespace lumo {

// The humanoid bones every character skeleton has. Parents come before children, so a walk in
// enum order visits a parent before anything hanging from it.
enum class HumanBone : int {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    Count
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

// The object name of a bone ("LeftUpperArm"); clips and look-ups use the same text.
const char* HumanBoneName(HumanBone bone);
// False for a name that is not a humanoid bone.
bool HumanBoneFromName(const std::string& name, HumanBone& out);
// Hips has no parent bone (returns Count).
HumanBone HumanBoneParent(HumanBone bone);

}  // namespace lumo
