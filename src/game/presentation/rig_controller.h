#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace lumo {

class Animator;
class ChainIKConstraint;
class Rig;
class RigBuilder;

// The hand rig of a character model: one reaching chain per arm, shoulder to hand, each aimed at
// a target frame that other components move in world space. Both start at weight 0, so the clips
// play untouched until someone raises a weight. Also hands the model's animator to the driver.
class RigController : public Component {
  public:
    bool rigBuild = true;  // setting
    Ref<Rig> rig;
    Ref<ChainIKConstraint> rightHandIK;
    Ref<ChainIKConstraint> leftHandIK;
    Ref<GameObject> rightHandController;
    Ref<GameObject> leftHandController;
    Ref<RigBuilder> rigbuilder;

    Animator* animator() const { return _animator.Get(); }

    void Awake() override;
    void Start() override;

  private:
    void BuildRig();
    Ref<Animator> _animator;
};

}  // namespace lumo
