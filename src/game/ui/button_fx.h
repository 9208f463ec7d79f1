#pragma once
#include "platform/scene/component.h"

namespace lumo {

// How a screen's button looks alive: it pops in when the screen opens (after `delay`) and gives a
// short punch when pressed. Only looks: the button acts on every press at once, during its pop-in
// too, and a press never waits for an animation to end.
class ButtonFx : public Component {
  public:
    float delay = 0;
    float flyIn = 0.35f;     // seconds
    float flyInFrom = 0.6f;  // scale it starts from; kept well above 0 so it can be hit at once
    float punch = 0.12f;

    void OnEnable() override;

  private:
    bool wired_ = false;
};

}  // namespace lumo
