#pragma once
#include "platform/scene/component.h"

namespace lumo {

// Marks where a running stretch begins (start) or ends.
class RunningTrigger : public Component {
  public:
    bool start = true;  // scene
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lumo
