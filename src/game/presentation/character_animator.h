#pragma once
#include <memory>

#include "platform/anim/animator_controller.h"

namespace lumo {

// The animator state machines of the models: one state and one trigger per CharAnim member
// (reached from any state), the sports loops behind the bools "Boxing", "Baseball" and "Karate",
// and for the pets the int "animation" (0 idle, 1 running, 3 in the air).
class CharacterAnimator {
  public:
    static std::shared_ptr<const AnimatorController> Character();
    static std::shared_ptr<const AnimatorController> Pet();
};

}  // namespace lumo
