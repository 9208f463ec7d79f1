#pragma once
#include <cstdint>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class Animator;

enum class SportsAnimations : int32_t { Boxing = 0, Baseball = 1, Karate = 2 };

const char* SportsAnimationsName(SportsAnimations s);

// Puts a background character into one of the looping sports animations.
class NpcCharacterAnimations : public Component {
  public:
    Ref<Animator> animator;
    SportsAnimations sportsAnims = SportsAnimations::Boxing;  // setting

    void OnEnable() override;
};

}  // namespace lumo
