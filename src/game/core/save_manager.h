#pragma once
#include <vector>

#include "platform/scene/component.h"

namespace lumo {

class KeyValueStore;

// Announces that saved progress can be loaded (once, after every listener of GameCanBeLoaded has
// been added), restores the pet and heart-model choices, and writes the roster.
class SaveManager : public Component {
public:
    static SaveManager* Instance;

    std::vector<int> purchasedPets;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InvokeLoaded();
    static void SaveCharactersInfo();

    // The pet beside the runner: -1 unless some pet is owned.
    static int StoredCurrentPetId(const KeyValueStore& store);
    static int StoredCurrentHeartId(const KeyValueStore& store);
    // A stored list of ids; damaged entries are left out, a damaged list reads as empty.
    static std::vector<int> StoredIdList(const KeyValueStore& store, const char* key);
};

}  // namespace lumo
