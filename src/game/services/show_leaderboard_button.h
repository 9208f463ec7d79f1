#pragma once
#include "platform/scene/component.h"

namespace lumo {

class GameObject;

// Keeps the leaderboard button hidden until the player has signed in to the game service.
class ShowLeaderboardButton : public Component {
  public:
    GameObject* leaderboardButton = nullptr;

    void Start() override;
    void Show();
};

}  // namespace lumo
