#include "game/services/show_leaderboard_button.h"

#include "game/core/game_manager.h"
#include "platform/scene/game_object.h"

namespace lumo {

void ShowLeaderboardButton::Start() {
    if (leaderboardButton) leaderboardButton->SetActive(false);
    GameManager::UserLoggedIn.Add(this, [this] { Show(); });
}

void ShowLeaderboardButton::Show() {
    if (leaderboardButton) leaderboardButton->SetActive(true);
}

}  // namespace lumo
