#include "game/core/game_services_manager.h"

#include <cstdint>

#include "game/core/game_manager.h"
#include "game/core/tuning.h"
#include "game/ui/popup.h"
#include "platform/core/statics.h"
#include "platform/i18n/localization.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"

namespace lumo {

GameServicesManager* GameServicesManager::Instance = nullptr;

LUMO_STATIC_RESET(GameServicesManager) {
    GameServicesManager::Instance = nullptr;
}

void GameServicesManager::Awake() {
    Instance = this;
}

void GameServicesManager::OnEnable() {
    scene().System<Services>().gameServices().LoginResult.Add(this, [this](bool ok) {
        if (ok)
            OnUserLoginSucceeded();
        else
            OnUserLoginFailed();
    });
}

// The player is signed in once at start-up; a failed sign-in is not retried.
void GameServicesManager::Start() {
    GameServices& gs = scene().System<Services>().gameServices();
    if (!gs.IsInitialized()) gs.Initialize();
    if (!gs.IsLoggedIn()) gs.Login();
}

void GameServicesManager::OnDisable() {
    scene().System<Services>().gameServices().LoginResult.Remove(this);
}

void GameServicesManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameServicesManager::OnUserLoginSucceeded() {
    GameManager::UserLoggedIn.Invoke();
    if (Popup::Instance) Popup::Instance->Toast(scene().System<Localization>().Get("Login successful"), true);
}

void GameServicesManager::OnUserLoginFailed() {
    if (Popup::Instance) Popup::Instance->Toast(scene().System<Localization>().Get("Login failed"), true);
}

void GameServicesManager::SaveLeaderboardLevel(int score) {
    Scene* scene = Instance ? &Instance->scene() : Scene::Current();
    if (!scene) return;
    scene->System<Services>().gameServices().ReportLeaderboard(
        Tuning::String("core.leaderboardId", "top_levels"), int64_t(score));
}

}  // namespace lumo
