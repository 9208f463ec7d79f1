#include "game/services/show_leaderboard_button.h"

#include "game/core/game_manager.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

namespace lumo {

void ShowLeaderboardButton::Start() {
    // The start screen is built anew for every level: a player already signed in keeps the button.
    bool signedIn = scene().System<Services>().gameServices().IsLoggedIn();
    if (leaderboardButton) leaderboardButton->SetActive(signedIn);
    GameManager::UserLoggedIn.Add(this, [this] { Show(); });
}

void ShowLeaderboardButton::Show() {
    if (leaderboardButton) leaderboardButton->SetActive(true);
}

}  // namespace lumo
