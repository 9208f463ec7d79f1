/*
 * Creates or finds the bone objects under a model, records their local transforms as the bind
 * pose, and writes sampled poses relative to it. Build ends in Bind, so created and existing trees
 * share the same bookkeeping. Bones are stored by enum index, and a missing one stays null and is
 * skipped when a pose is applied.
 */
#include "platform/anim/skeleton.h"

#include "platform/scene/scene.h"

namespace lumo {

SkeletonLayout SkeletonLayout::Humanoid() {
    SkeletonLayout l;
    auto set = [&](HumanBone b, Vec3 v) { l.offsets[static_cast<size_t>(b)] = v; };
    // Offsets add up along each chain: a foot joint ends at 1.45 - 0.08 - 0.66 - 0.62 = 0.09 above
    // the origin, and the head joint at 2.55.
    l.rootOffset = {0, 1.45f, 0};
    set(HumanBone::Hips, {0, 0, 0});
    set(HumanBone::Spine, {0, 0.18f, 0});
    set(HumanBone::Chest, {0, 0.38f, 0});
    set(HumanBone::Neck, {0, 0.42f, 0});
    set(HumanBone::Head, {0, 0.12f, 0});
    set(HumanBone::LeftShoulder, {-0.16f, 0.32f, 0});
    set(HumanBone::LeftUpperArm, {-0.26f, 0, 0});
    set(HumanBone::LeftLowerArm, {0, -0.5f, 0});
    set(HumanBone::LeftHand, {0, -0.46f, 0});
    set(HumanBone::RightShoulder, {0.16f, 0.32f, 0});
    set(HumanBone::RightUpperArm, {0.26f, 0, 0});
    set(HumanBone::RightLowerArm, {0, -0.5f, 0});
    set(HumanBone::RightHand, {0, -0.46f, 0});
    set(HumanBone::LeftUpperLeg, {-0.24f, -0.08f, 0});
    set(HumanBone::LeftLowerLeg, {0, -0.66f, 0});
    set(HumanBone::LeftFoot, {0, -0.62f, 0});
    set(HumanBone::RightUpperLeg, {0.24f, -0.08f, 0});
    set(HumanBone::RightLowerLeg, {0, -0.66f, 0});
    set(HumanBone::RightFoot, {0, -0.62f, 0});
    return l;
}

Skeleton* Skeleton::Build(GameObject& root, const SkeletonLayout& layout) {
    Scene& scene = root.scene();
    std::array<GameObject*, kHumanBoneCount> made{};
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBone>(i);
        HumanBone parent = HumanBoneParent(bone);
        // Works because the enum lists parents before children, so the parent's entry is already
        // filled.
        GameObject* p = parent == HumanBone::Count ? &root : made[static_cast<size_t>(parent)];
        GameObject* go = scene.CreateGameObject(HumanBoneName(bone), p);
        Vec3 offset = layout.offsets[static_cast<size_t>(i)];
        if (bone == HumanBone::Hips) offset += layout.rootOffset;
        go->transform().SetLocalPosition(offset);
        made[static_cast<size_t>(i)] = go;
    }
    Skeleton* s = root.GetComponent<Skeleton>();
    if (!s) s = root.AddComponent<Skeleton>();
    s->Bind(root);
    return s;
}

// Takes the current local transforms as the bind pose, so call it before any clip has moved the
// bones.
int Skeleton::Bind(GameObject& root) {
    int found = 0;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBone>(i);
        GameObject* go = root.FindDeep(HumanBoneName(bone));
        bones_[static_cast<size_t>(i)] = go;
        if (!go) continue;
        ++found;
        bindPositions_[static_cast<size_t>(i)] = go->transform().localPosition();
        bindRotations_[static_cast<size_t>(i)] = go->transform().localRotation();
    }
    return found;
}

GameObject* Skeleton::GetBone(HumanBone bone) const {
    // A negative value turns into a huge index, so this one test rejects it as well as Count.
    size_t i = static_cast<size_t>(bone);
    return i < bones_.size() ? bones_[i].Get() : nullptr;
}

Transform* Skeleton::GetBoneTransform(HumanBone bone) const {
    GameObject* go = GetBone(bone);
    return go ? &go->transform() : nullptr;
}

Transform* Skeleton::FindBone(const std::string& name) const {
    HumanBone b;
    return HumanBoneFromName(name, b) ? GetBoneTransform(b) : nullptr;
}

void Skeleton::Apply(const Pose& pose) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        GameObject* go = bones_[i].Get();
        if (!go) continue;
        // The pose rotation is applied in the bone's bind frame, so an identity entry gives back
        // exactly the bind rotation.
        go->transform().SetLocalRotation(bindRotations_[i] * pose.rotations[i]);
    }
    // Index 0 is Hips, the only bone whose position a pose changes; the others keep whatever local
    // position they have.
    if (GameObject* hips = bones_[0].Get())
        hips->transform().SetLocalPosition(bindPositions_[0] + pose.hipsOffset);
}

void Skeleton::ResetToBind() {
    // A default Pose has identity rotations and no hips offset.
    Apply(Pose());
}

}  // namespace lumo
