/*
 * Maps the humanoid bones to their object names and parents through one constant table, indexed by
 * the enum's integer value. Both the forward lookups and the name search read it.
 */
#include "platform/anim/human_bone.h"

namespace lumo {

namespace {
struct BoneInfo {
    const char* name;
    HumanBone parent;
};
// Row order must match HumanBone, because lookups use the enum value as the index: LeftUpperArm is
// 6, so row 6 holds its name and parent. Too few rows would leave null names at the end.
constexpr BoneInfo kBones[kHumanBoneCount] = {
    {"Hips", HumanBone::Count},
    {"Spine", HumanBone::Hips},
    {"Chest", HumanBone::Spine},
    {"Neck", HumanBone::Chest},
    {"Head", HumanBone::Neck},
    {"LeftShoulder", HumanBone::Chest},
    {"LeftUpperArm", HumanBone::LeftShoulder},
    {"LeftLowerArm", HumanBone::LeftUpperArm},
    {"LeftHand", HumanBone::LeftLowerArm},
    {"RightShoulder", HumanBone::Chest},
    {"RightUpperArm", HumanBone::RightShoulder},
    {"RightLowerArm", HumanBone::RightUpperArm},
    {"RightHand", HumanBone::RightLowerArm},
    {"LeftUpperLeg", HumanBone::Hips},
    {"LeftLowerLeg", HumanBone::LeftUpperLeg},
    {"LeftFoot", HumanBone::LeftLowerLeg},
    {"RightUpperLeg", HumanBone::Hips},
    {"RightLowerLeg", HumanBone::RightUpperLeg},
    {"RightFoot", HumanBone::RightLowerLeg},
};
}  // namespace

const char* HumanBoneName(HumanBone bone) {
    int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kBones[i].name : "";
}

// A linear, case-sensitive search; on failure `out` is left as it was.
bool HumanBoneFromName(const std::string& name, HumanBone& out) {
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (name == kBones[i].name) {
            out = static_cast<HumanBone>(i);
            return true;
        }
    return false;
}

HumanBone HumanBoneParent(HumanBone bone) {
    int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kBones[i].parent : HumanBone::Count;
}

}  // namespace lumo
