#pragma once
#include "platform/scene/component.h"

namespace lumo {

class Button;

// The start screen's four buttons: each raises the hub event that opens its screen or panel.
class UIStartMgr : public Component {
  public:
    Button* openShop = nullptr;
    Button* openHeartsShop = nullptr;
    Button* openPetsShop = nullptr;
    Button* openSettings = nullptr;

    void OnEnable() override;

  private:
    bool wired_ = false;
};

}  // namespace lumo
