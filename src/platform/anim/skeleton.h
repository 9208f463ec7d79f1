#pragma once
#include <array>

#include "platform/anim/human_bone.h"
#include "platform/anim/pose.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace lumo {

// Where each bone sits relative to its parent in the bind pose (model units, +y up, +z forward,
// the character's left at -x). Bind rotations are identity, so clip rotations read as plain
// Euler angles in the model's frame.
struct SkeletonLayout {
    std::array<Vec3, kHumanBoneCount> offsets{};
    Vec3 rootOffset{0, 0, 0};  // hips above the model's origin

    // A round, short-legged figure about 3.6 units tall with its feet at the origin.
    static SkeletonLayout Humanoid();
};

// The humanoid bones of one model, as GameObjects under it, found by bone or by name. Rigid body
// parts are ordinary MeshRenderers on the bone objects, so they ride along with no skinning.
class Skeleton : public Component {
  public:
    // Creates the bone objects under `root` (the Hips object is a direct child) and adds the
    // Skeleton component to `root`.
    static Skeleton* Build(GameObject& root, const SkeletonLayout& layout = SkeletonLayout::Humanoid());

    // Null when the bone is missing (or its object was destroyed).
    Transform* GetBoneTransform(HumanBone bone) const;
    GameObject* GetBone(HumanBone bone) const;
    // By object name, e.g. "LeftHand"; null for an unknown name.
    Transform* FindBone(const std::string& name) const;

    const Vec3& BindPosition(HumanBone bone) const { return bindPositions_[static_cast<size_t>(bone)]; }

    // Writes a pose onto the bones (rotations relative to bind, hips offset added to the bind
    // position).
    void Apply(const Pose& pose);
    void ResetToBind();

    // Binds an existing tree of objects named after the bones (e.g. one a template built).
    // Returns how many bones were found.
    int Bind(GameObject& root);

  private:
    std::array<Ref<GameObject>, kHumanBoneCount> bones_{};
    std::array<Vec3, kHumanBoneCount> bindPositions_{};
    std::array<Quat, kHumanBoneCount> bindRotations_{};
};

}  // namespace lumo
