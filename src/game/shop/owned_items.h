#pragma once
#include <vector>

namespace lumo {

class KeyValueStore;

// What the player owns of pets and heart looks, and which of each is in use, as the value store
// keeps them. Every read and write of those keys goes through here, so the shops, the prize pool
// and the console agree on how a damaged value reads.
class OwnedItems {
  public:
    // A stored list of ids; damaged entries are left out, a damaged list reads as empty.
    static std::vector<int> IdList(const KeyValueStore& store, const char* key);

    static std::vector<int> PurchasedPets(const KeyValueStore& store);
    // -1 (no pet) unless some pet is owned.
    static int CurrentPetId(const KeyValueStore& store);
    static std::vector<int> PurchasedHeartModels(const KeyValueStore& store);
    static int CurrentHeartId(const KeyValueStore& store);

    // Both pet keys in one transaction, so the pet shown always belongs to a list that was stored.
    static bool SavePets(KeyValueStore& store, const std::vector<int>& purchased, int currentPetId);
    static bool SaveHeartModels(KeyValueStore& store, const std::vector<int>& purchased, int currentHeartId);

    // An id that must index a list of `count` models: one outside it (a damaged save, a shorter
    // list than the one it was saved with) reads as model 0, with a log line naming `what`.
    static int ModelIndex(int id, int count, const char* what);
};

}  // namespace lumo
