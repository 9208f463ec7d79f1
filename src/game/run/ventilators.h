#pragma once
#include "platform/scene/component.h"

namespace lumo {

// A fan on the path: blows the runner forward for a moment.
class Ventilators : public Component {
  public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lumo
