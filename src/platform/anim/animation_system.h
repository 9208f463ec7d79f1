#pragma once
#include <vector>

#include "platform/scene/scene.h"

namespace lumo {

class Animator;
class RigBuilder;
class SpringBone;

// Poses every model once a frame after LateUpdate: all animators play their clips, then every
// rig solves its constraints on the clip pose, then spring bones swing on top of that. Components
// list themselves while enabled.
class AnimationSystem : public SceneSystem {
  public:
    explicit AnimationSystem(Scene&) {}

    void Add(Animator* a);
    void Remove(Animator* a);
    void Add(RigBuilder* r);
    void Remove(RigBuilder* r);
    void Add(SpringBone* s);
    void Remove(SpringBone* s);

    void OnAnimate(float dt) override;
    // The same passes, for tests and tools that pose outside the main loop.
    void Evaluate(float dt) { OnAnimate(dt); }

    size_t animatorCount() const { return animators_.size(); }

  private:
    std::vector<Animator*> animators_;
    std::vector<RigBuilder*> rigs_;
    std::vector<SpringBone*> springs_;
};

}  // namespace lumo
