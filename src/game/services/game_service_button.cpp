/*
 * Hooks the Button found on its own object at start; each press reads type afresh and opens either
 * the achievements view or the leaderboard whose id comes from tuning.
 */
#include "game/services/game_service_button.h"

#include "game/core/tuning.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"

namespace lumo {

void GameServiceButton::Start() {
    button = GetComponent<Button>();
    if (button) button->onClick.Add(this, [this] { Use(); });
}

void GameServiceButton::Use() {
    GameServices& gs = scene().System<Services>().gameServices();
    if (type == GameServiceButtonType::Achievements)
        gs.ShowAchievements();
    else
        gs.ShowLeaderboard(Tuning::String("core.leaderboardId", "top_levels"));
}

}  // namespace lumo
