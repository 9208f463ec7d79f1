#pragma once
#include <cstdint>

#include "platform/scene/component.h"

namespace lumo {

class Button;

enum class GameServiceButtonType : int32_t { Achievements = 0, Leaderboard = 1 };

// A button that opens one of the game service's own views.
class GameServiceButton : public Component {
  public:
    Button* button = nullptr;  // taken from this object when it first becomes active
    GameServiceButtonType type = GameServiceButtonType::Achievements;

    void Start() override;
    void Use();
};

}  // namespace lumo
