#pragma once
#include "platform/scene/component.h"

namespace lumo {

// Turns the game-services sign-in result into the hub's UserLoggedIn and a toast, and reports the
// level reached to the leaderboard.
class GameServicesManager : public Component {
  public:
    static GameServicesManager* Instance;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void OnUserLoginSucceeded();
    void OnUserLoginFailed();
    static void SaveLeaderboardLevel(int score);
};

}  // namespace lumo
