#include "game/core/save_manager.h"

#include "game/core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace lumo {

SaveManager* SaveManager::Instance = nullptr;

LUMO_STATIC_RESET(SaveManager) { SaveManager::Instance = nullptr; }

void SaveManager::Awake() {
    Instance = this;
    purchasedPets.clear();
}

void SaveManager::Start() { InvokeLoaded(); }

void SaveManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SaveManager::InvokeLoaded() {
    GameManager::GameCanBeLoaded.Invoke();
    LogInfo("LOADED");
}

void SaveManager::SaveCharactersInfo() {}

}  // namespace lumo
