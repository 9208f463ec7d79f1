#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/component.h"

namespace lumo {

class KeyValueStore;

// Announces that saved progress can be loaded (once, after every listener of GameCanBeLoaded has
// been added), restores the pet and heart-model choices, and writes the roster.
class SaveManager : public Component {
  public:
    static SaveManager* Instance;

    std::vector<int> purchasedPets;
    // The cloud slot opened by OpenSavedGame; empty until then.
    std::string mySavedGame;

    static constexpr const char* kSavedGameName = "My_Saved_Game";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InvokeLoaded();
    // Toasts kCannotSaveTerm when the stores could not be opened for writing.
    void TellIfProgressCannotBeSaved();
    static constexpr const char* kCannotSaveTerm = "Progress cannot be saved!";
    static constexpr float kCannotSaveToastDelay = 2.5f;
    // The stored heart look and pet go to the heart pickups and the pet.
    void HandOutChoices();
    static void SaveCharactersInfo();

    // Opens the cloud copy and, when it holds progress, makes it the local progress and loads the
    // game again. Not offered to the player; bound to the console as `openSavedGame`.
    void OpenSavedGame();
    // The progress keys of the value store as one record ({"Level": {"int": 3}, ...}), and back.
    // Restoring a record that cannot be read changes nothing and returns false.
    static nlohmann::json PackProgress(const KeyValueStore& store);
    static bool RestoreProgress(KeyValueStore& store, const nlohmann::json& packed);
    static const std::vector<std::string>& ProgressKeys();

    // The pet beside the runner: -1 unless some pet is owned.
    static int StoredCurrentPetId(const KeyValueStore& store);
    static int StoredCurrentHeartId(const KeyValueStore& store);
    // A stored list of ids; damaged entries are left out, a damaged list reads as empty.
    static std::vector<int> StoredIdList(const KeyValueStore& store, const char* key);
};

}  // namespace lumo
