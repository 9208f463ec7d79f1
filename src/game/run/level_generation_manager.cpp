#include "game/run/level_generation_manager.h"

#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace lumo {

LevelGenerationManager* LevelGenerationManager::Instance = nullptr;

LUMO_STATIC_RESET(LevelGenerationManager) {
    LevelGenerationManager::Instance = nullptr;
}

void LevelGenerationManager::Awake() {
    Instance = this;
}

void LevelGenerationManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void LevelGenerationManager::SetupGates(GatesNode* gates) {
    // The gate kinds come with the gates themselves; until then a group stays as it was laid.
    LogInfo("SetupGates: no gate set-up in this build (group %p)", static_cast<void*>(gates));
}

}  // namespace lumo
