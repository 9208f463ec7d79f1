#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class GameObject;

// Keeps a rope's first hinge on its anchor: each frame the hinge takes this object's local
// position, so the rope hangs from wherever the anchor is moved.
class ControlRope : public Component {
  public:
    Ref<GameObject> hinge0;  // setting

    void Update() override;
};

}  // namespace lumo
