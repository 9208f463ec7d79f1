#pragma once
#include "platform/scene/component.h"

namespace lumo {

class Button;

// The persistent layer's close buttons of the settings panel.
class UIAlwaysOnMgr : public Component {
  public:
    Button* closeSettings = nullptr;
    Button* closeSettingsArea = nullptr;

    void OnEnable() override;

  private:
    bool wired_ = false;
};

}  // namespace lumo
