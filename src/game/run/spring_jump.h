#pragma once
#include <functional>

#include "game/run/jump_type.h"
#include "platform/scene/component.h"

namespace lumo {

// A spring pad: throws the runner up, or up and to one side. It fires on every entry.
class SpringJump : public Component {
  public:
    JumpType type = JumpType::up;     // scene
    bool moveRight = false;           // scene
    int power = 15;                   // scene
    std::function<void()> feedbacks;  // scene

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lumo
