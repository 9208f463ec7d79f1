/*
 * Signs the player in to the game services and passes the outcome on as a hub event and a toast.
 * OnEnable subscribes to LoginResult, Start requests the login, and the result handlers go through
 * Tell, which either shows the text or parks it in heldToast_ until LevelStarted. Score reporting
 * is separate and static.
 */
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
    GameManager::LevelStarted.Add(this, [this] {
        if (heldToast_.empty()) return;
        std::string t;
        // Emptied before Tell runs, because Tell stores the term again if the state is still
        // LevelStart; clearing afterwards would lose it.
        t.swap(heldToast_);
        Tell(t);
    });
}

void GameServicesManager::Tell(const std::string& term) {
    GameState s = GameManager::gameState;
    if (s == GameState::LevelLoading || s == GameState::LevelStart) {
        // There is one slot, so a later term replaces an earlier one still waiting.
        heldToast_ = term;
        return;
    }
    if (Popup::Instance) Popup::Instance->Toast(scene().System<Localization>().Get(term), true);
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
    // A newer instance may already have taken over the pointer, so only its current owner clears
    // it.
    if (Instance == this) Instance = nullptr;
}

void GameServicesManager::OnUserLoginSucceeded() {
    GameManager::UserLoggedIn.Invoke();
    Tell("Login successful");
}

void GameServicesManager::OnUserLoginFailed() {
    Tell("Login failed");
}

void GameServicesManager::SaveLeaderboardLevel(int score) {
    // Works without a manager by using the current scene; with neither, the score is dropped.
    Scene* scene = Instance ? &Instance->scene() : Scene::Current();
    if (!scene) return;
    scene->System<Services>().gameServices().ReportLeaderboard(
        Tuning::String("core.leaderboardId", "top_levels"), int64_t(score));
}

}  // namespace lumo
