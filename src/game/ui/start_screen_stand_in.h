#pragma once
#include "platform/scene/component.h"

namespace lumo {

// Until the screen manager exists, nothing opens the start screen when a level is ready, and
// the start screen is what asks the runner to show the player's own character. This raises the
// two events the start screen raises, so the game starts with the chosen character instead of
// the plain runner body. The screen manager replaces it.
class StartScreenStandIn : public Component {
  public:
    void Awake() override;
};

}  // namespace lumo
