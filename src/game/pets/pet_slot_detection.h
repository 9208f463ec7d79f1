#pragma once
#include "platform/scene/component.h"

namespace lumo {

class PetScript;

// The volume ahead of the pet that spots coins for it to fetch.
class PetSlotDetection : public Component {
  public:
    PetScript* pet = nullptr;  // scene

    void OnTriggerEnter(Collider& other) override;
};

// A trigger volume of the pet's with no effect of its own.
class PetField : public Component {};

}  // namespace lumo
