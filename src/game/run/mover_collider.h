#pragma once
#include "platform/scene/component.h"

namespace lumo {

// On the runner's mover body: bumping into an obstacle costs a heart, at most one a second.
class MoverCollider : public Component {
  public:
    float cooldown = 0;

    void OnCollisionEnter(const Collision& collision) override;
    void Update() override;
};

}  // namespace lumo
