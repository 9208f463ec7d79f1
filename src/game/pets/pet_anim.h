#pragma once
#include <string>

#include "platform/scene/component.h"

namespace lumo {

class Animator;

// On each pet model: its clips, its name and its picture for the shop.
class PetAnim : public Component {
  public:
    Animator* animator = nullptr;
    std::string petName;  // a localisation term ("Pets/Puppy")
    std::string petIcon;  // picture id

    void Awake() override;
    // 0 idle, 1 running, 3 in the air.
    void SetAnim(int v);
    int Anim() const;
};

}  // namespace lumo
