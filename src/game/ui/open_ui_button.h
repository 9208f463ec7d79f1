#pragma once
#include "platform/scene/component.h"

namespace lumo {

class Button;

// A generic back-to-start button: its press raises UIOpenStart.
class OpenUIButton : public Component {
  public:
    Button* button = nullptr;  // its own button when unset

    void OnEnable() override;
    void Use();

  private:
    bool wired_ = false;
};

}  // namespace lumo
