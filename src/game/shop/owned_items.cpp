/*
 * Reads and writes the owned pets and heart looks as JSON id lists, each beside an integer for the
 * one in use. Reading is forgiving: bad data is logged and dropped, so callers get a usable list.
 * Saving puts a list and its current id in one batch and returns whether the commit succeeded.
 */
#include "game/shop/owned_items.h"

#include <nlohmann/json.hpp>

#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/storage/key_value_store.h"

namespace lumo {

std::vector<int> OwnedItems::IdList(const KeyValueStore& store, const char* key) {
    std::vector<int> ids;
    nlohmann::json j = store.GetJson(key);
    // A null value gives an empty list without a warning, unlike a value of the wrong type.
    if (j.is_null()) return ids;
    if (!j.is_array()) {
        LogWarn("%s: stored value is not a list; reading it as empty", key);
        return ids;
    }
    for (const auto& e : j) {
        // Strings and fractions are refused, not converted: [1, "2", 3.5, 4] reads as 1 and 4.
        if (e.is_number_integer())
            ids.push_back(e.get<int>());
        else
            LogWarn("%s: entry %s is not an id; left out", key, DumpJson(e).c_str());
    }
    return ids;
}

std::vector<int> OwnedItems::PurchasedPets(const KeyValueStore& store) {
    return IdList(store, "PurchasedPets");
}

int OwnedItems::CurrentPetId(const KeyValueStore& store) {
    if (PurchasedPets(store).empty()) return -1;
    return store.GetInt("CurrentPetId");
}

std::vector<int> OwnedItems::PurchasedHeartModels(const KeyValueStore& store) {
    return IdList(store, "PurchasedHeartModels");
}

int OwnedItems::CurrentHeartId(const KeyValueStore& store) {
    return store.GetInt("CurrentHeartId");
}

bool OwnedItems::SavePets(KeyValueStore& store, const std::vector<int>& purchased, int currentPetId) {
    StoreBatch batch(store);
    store.SetJson("PurchasedPets", nlohmann::json(purchased));
    store.SetInt("CurrentPetId", currentPetId);
    return batch.Commit();
}

bool OwnedItems::SaveHeartModels(KeyValueStore& store, const std::vector<int>& purchased,
                                 int currentHeartId) {
    StoreBatch batch(store);
    store.SetJson("PurchasedHeartModels", nlohmann::json(purchased));
    store.SetInt("CurrentHeartId", currentHeartId);
    return batch.Commit();
}

int OwnedItems::ModelIndex(int id, int count, const char* what) {
    // With 5 models, ids 0 to 4 pass unchanged; 5 and -1 both become 0.
    if (id >= 0 && id < count) return id;
    LogWarn("%s %d is not one of the %d models; showing model 0", what, id, count);
    return 0;
}

}  // namespace lumo
