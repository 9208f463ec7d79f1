#pragma once
#include "platform/core/ref.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumo {

class LumoCoin;

// A coin on the path, taken by the runner or by the pet, whichever touches it first.
class LumoCoin : public Component {
  public:
    bool active = true;
    Ref<GameObject> coin;  // scene: the visible coin
    // Raised after the coin is taken; the pet listens for the coins it is after.
    Event<LumoCoin*> coinCollected;
    int boardIndex = -1;  // its line in the level's pickups list

    void OnTriggerEnter(Collider& other) override;
    // Takes the coin for whoever's tag is given ("Character" or "Pet"); false if it was gone.
    bool Collect(const std::string& by);
};

}  // namespace lumo
