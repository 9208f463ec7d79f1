#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace lumo {

// Lets a bone chain swing loosely: each link's tip is a damped point pulled back towards where
// the animation put it and dragged down by gravity, and the bones turn to follow. The chain runs
// from `root` down its first children to the last bone. Enabling starts from the current pose,
// so a chain never snaps when it is switched on.
class SpringBone : public Component {
  public:
    Ref<GameObject> root;
    float stiffness = 0.08f;    // share of the way back to the animated tip per 1/60 s step (0..1)
    float drag = 0.12f;         // share of the velocity lost per step (0..1)
    Vec3 gravity{0, -6.0f, 0};  // units per second squared, world
    float leafLength = 0.2f;    // the last bone's own length (it has no child to point at)

    // Runs after clips and rigs; called by the animation system.
    void Simulate(float dt);
    void Reset();

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Link {
        Ref<GameObject> bone;
        Vec3 restDir;  // towards the tip, in the bone's own frame
        float length;
        Vec3 tail;  // simulated tip, world
        Vec3 prevTail;
        Quat animatedLocal{1, 0, 0, 0};
    };
    void BuildChain();
    void Step(float dt);
    std::vector<Link> links_;
    float accumulator_ = 0;
};

}  // namespace lumo
