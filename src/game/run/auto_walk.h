#pragma once
#include "platform/scene/component.h"

namespace lumo {

// The stretch before the finish where the runner walks on by itself.
class AutoWalk : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

}  // namespace lumo
