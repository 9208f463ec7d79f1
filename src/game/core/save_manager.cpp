#include "game/core/save_manager.h"

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/scene/scene.h"
#include "platform/storage/storage.h"

namespace lumo {

SaveManager* SaveManager::Instance = nullptr;

LUMO_STATIC_RESET(SaveManager) { SaveManager::Instance = nullptr; }

void SaveManager::Awake() {
    Instance = this;
    purchasedPets.clear();
}

// Start, not Awake: by the first frame every component of the scene has added its listeners.
void SaveManager::Start() {
    InvokeLoaded();
    const KeyValueStore& store = scene().System<Storage>().values();
    purchasedPets = StoredIdList(store, "PurchasedPets");
    // The heart model and the pet are handed to the heart pickups and the pet once those exist
    // in the scene (StoredCurrentHeartId / StoredCurrentPetId).
}

void SaveManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SaveManager::InvokeLoaded() {
    GameManager::GameCanBeLoaded.Invoke();
    LogInfo("LOADED");
}

void SaveManager::SaveCharactersInfo() {
    if (CharactersManager::Instance) CharactersManager::Instance->SaveCharactersInfo();
}

std::vector<int> SaveManager::StoredIdList(const KeyValueStore& store, const char* key) {
    std::vector<int> ids;
    nlohmann::json j = store.GetJson(key);
    if (j.is_null()) return ids;
    if (!j.is_array()) {
        LogWarn("%s: stored value is not a list; reading it as empty", key);
        return ids;
    }
    for (const auto& e : j) {
        if (e.is_number_integer()) ids.push_back(e.get<int>());
        else LogWarn("%s: entry %s is not an id; left out", key, e.dump().c_str());
    }
    return ids;
}

int SaveManager::StoredCurrentPetId(const KeyValueStore& store) {
    if (StoredIdList(store, "PurchasedPets").empty()) return -1;
    return store.GetInt("CurrentPetId");
}

int SaveManager::StoredCurrentHeartId(const KeyValueStore& store) { return store.GetInt("CurrentHeartId"); }

}  // namespace lumo
