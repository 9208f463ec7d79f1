#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class Transform;

// Moves its object under `to` the first time it becomes active, keeping where it is in the world.
class ParentTo : public Component {
  public:
    Transform* to = nullptr;  // setting

    void OnEnable() override;
    void Start() override;

  private:
    void Reparent();
    bool done_ = false;
};

}  // namespace lumo
