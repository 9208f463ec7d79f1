#pragma once
#include <string>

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

  private:
    // The sign-in answer arrives while the game loads; the first thing a player reads is the start
    // screen, so a note that comes before the run is held until the first drag.
    void Tell(const std::string& term);
    std::string heldToast_;
};

}  // namespace lumo
