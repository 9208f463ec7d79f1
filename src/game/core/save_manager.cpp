/*
 * Brings saved progress into a running scene, from the local store at start-up or from the cloud
 * slot on a console command. Start raises GameCanBeLoaded, then copies the stored pet and heart
 * choices into the fields that the game reads, then warns if storage cannot be written. The cloud
 * path opens the slot, reads and parses it, replaces the local progress in one transaction, and
 * then repeats the announcement and the handing out. PackProgress and RestoreProgress share one
 * record format, in which each value carries its kind.
 */
#include "game/core/save_manager.h"

#include <cmath>
#include <limits>
#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/pets/pet_script.h"
#include "game/pickups/collect_heart.h"
#include "game/shop/owned_items.h"
#include "game/ui/popup.h"

#include "platform/app/console_registry.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/i18n/localization.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"

namespace lumo {

SaveManager* SaveManager::Instance = nullptr;

LUMO_STATIC_RESET(SaveManager) {
    SaveManager::Instance = nullptr;
}

void SaveManager::Awake() {
    Instance = this;
    // Stays empty until HandOutChoices fills it from the store in Start.
    purchasedPets.clear();
    scene().System<ConsoleRegistry>().AddCommand(
        "openSavedGame",
        [this](const std::vector<std::string>&, const std::string&) -> std::string {
            // The command answers with an empty text whatever happens; how the opening and reading
            // went is told only in the log.
            OpenSavedGame();
            return "";
        },
        this);
}

// Start, not Awake: by the first frame every component of the scene has added its listeners.
void SaveManager::Start() {
    InvokeLoaded();
    // Comes after the raise, so the stored choices have the last word over anything a
    // GameCanBeLoaded listener put into the same fields.
    HandOutChoices();
    TellIfProgressCannotBeSaved();
}

// The heart and pet ids are statics, so they can be set before any pickup or pet exists. Nothing
// already on screen is refreshed here; OpenSavedGame does that itself afterwards.
void SaveManager::HandOutChoices() {
    const KeyValueStore& store = scene().System<Storage>().values();
    CollectHeart::currentHeartId = OwnedItems::CurrentHeartId(store);
    purchasedPets = OwnedItems::PurchasedPets(store);
    PetScript::currentPetId = OwnedItems::CurrentPetId(store);
}

// A player who is not told would play for hours and find it all gone at the next start.
void SaveManager::TellIfProgressCannotBeSaved() {
    const std::string& problem = scene().System<Storage>().saveProblem();
    if (problem.empty()) return;
    LogWarn("progress cannot be saved: %s", problem.c_str());
    // After the toasts of the first moments (the game-services login), so it is not hidden by them.
    Invoke("TellCannotSave", kCannotSaveToastDelay, [this] {
        // The popup and the translated text are looked up when the delay ends, since the popup may
        // come or go in the meantime. Without one, the log line above is the only notice.
        if (Popup::Instance)
            Popup::Instance->Toast(scene().System<Localization>().Get(kCannotSaveTerm), false);
    });
}

void SaveManager::OnDestroy() {
    // A newer SaveManager may already have taken Instance in its Awake; only the current holder
    // clears it.
    if (Instance == this) Instance = nullptr;
}

void SaveManager::InvokeLoaded() {
    GameManager::GameCanBeLoaded.Invoke();
    LogInfo("LOADED");
}

void SaveManager::SaveCharactersInfo() {
    // Static, so a caller needs no SaveManager; with no CharactersManager in place nothing is
    // written.
    if (CharactersManager::Instance) CharactersManager::Instance->SaveCharactersInfo();
}

std::vector<int> SaveManager::StoredIdList(const KeyValueStore& store, const char* key) {
    return OwnedItems::IdList(store, key);
}

int SaveManager::StoredCurrentPetId(const KeyValueStore& store) {
    return OwnedItems::CurrentPetId(store);
}

int SaveManager::StoredCurrentHeartId(const KeyValueStore& store) {
    return OwnedItems::CurrentHeartId(store);
}

}  // namespace lumo

namespace lumo {

// Decides both what PackProgress puts into a record and what RestoreProgress deletes when the
// record lacks it. A progress key left off this list is not packed, and its old local value
// survives a restore.
const std::vector<std::string>& SaveManager::ProgressKeys() {
    static const std::vector<std::string> keys = {"Level",
                                                  "Coins",
                                                  "HeartsMultiplier",
                                                  "CoinsMultiplier",
                                                  "CharactersInfo",
                                                  "SelectedCharId",
                                                  "CharacterRelationships",
                                                  "PurchasedPets",
                                                  "CurrentPetId",
                                                  "PurchasedHeartModels",
                                                  "CurrentHeartId",
                                                  "PrizePoolStatus",
                                                  "PrizePoolImageId"};
    return keys;
}

// The store reads by kind and answers a fallback for any other kind, so a value's kind shows as
// the read whose fallback does not come back.
nlohmann::json SaveManager::PackProgress(const KeyValueStore& store) {
    nlohmann::json packed = nlohmann::json::object();
    const double nan = std::nan("");
    // Fallbacks that stand for "not this kind": the lowest int, NaN for both floating kinds, and a
    // text that begins with a control character. NaN is tested with isnan because it compares
    // unequal even to itself.
    const int intMark = std::numeric_limits<int>::min();
    const std::string textMark = "\x01none";
    for (const std::string& key : ProgressKeys()) {
        // An absent key is left out rather than packed as null; on restore its absence means that
        // the key is deleted.
        if (!store.HasKey(key)) continue;
        // A stored float 1.5 gives back intMark here and NaN from GetDouble, then 1.5 from
        // GetFloat, and is packed as {"float": 1.5}. A bool has no spare value to use as a mark,
        // so it is read with both fallbacks: only a stored bool answers the same twice.
        if (int v = store.GetInt(key, intMark); v != intMark)
            packed[key] = {{"int", v}};
        else if (double d = store.GetDouble(key, nan); !std::isnan(d))
            packed[key] = {{"double", d}};
        else if (float f = store.GetFloat(key, float(nan)); !std::isnan(f))
            packed[key] = {{"float", f}};
        else if (std::string t = store.GetString(key, textMark); t != textMark)
            packed[key] = {{"string", t}};
        else if (store.GetBool(key, true) == store.GetBool(key, false))
            packed[key] = {{"bool", store.GetBool(key)}};
        else if (nlohmann::json j = store.GetJson(key); !j.is_null())
            packed[key] = {{"json", j}};
    }
    return packed;
}

bool SaveManager::RestoreProgress(KeyValueStore& store, const nlohmann::json& packed) {
    if (!packed.is_object()) {
        LogWarn("saved game: the cloud copy is not a record; local progress kept");
        return false;
    }
    // Check everything before writing anything, so a damaged copy never half-replaces progress.
    for (const auto& [key, entry] : packed.items()) {
        // Exactly one pair, kind to value, is required; the size check also makes sure that
        // begin() below has something to point at.
        if (!entry.is_object() || entry.size() != 1) {
            LogWarn("saved game: entry %s cannot be read; local progress kept", key.c_str());
            return false;
        }
        const std::string& kind = entry.begin().key();
        const nlohmann::json& v = entry.begin().value();
        // The floating kinds take any JSON number, so {"float": 2} passes although 2 is written as
        // an integer. A kind outside these six fails.
        bool ok = (kind == "int" && v.is_number_integer()) ||
                  ((kind == "double" || kind == "float") && v.is_number()) ||
                  (kind == "string" && v.is_string()) || (kind == "bool" && v.is_boolean()) || kind == "json";
        if (!ok) {
            LogWarn("saved game: entry %s is not a readable %s value; local progress kept", key.c_str(),
                    kind.c_str());
            return false;
        }
    }
    // One transaction: an app killed halfway through keeps the old progress, never a mix of both.
    StoreBatch batch(store);
    // Progress must end up equal to the cloud copy: if the copy has no CurrentPetId, the local one
    // must not linger beside the restored values.
    for (const std::string& key : ProgressKeys())
        if (!packed.contains(key)) store.DeleteKey(key);
    for (const auto& [key, entry] : packed.items()) {
        const std::string& kind = entry.begin().key();
        const nlohmann::json& v = entry.begin().value();
        // The check above let only six kinds through, so the final else can only be "json".
        if (kind == "int")
            store.SetInt(key, v.get<int>());
        else if (kind == "double")
            store.SetDouble(key, v.get<double>());
        else if (kind == "float")
            store.SetFloat(key, v.get<float>());
        else if (kind == "string")
            store.SetString(key, v.get<std::string>());
        else if (kind == "bool")
            store.SetBool(key, v.get<bool>());
        else
            store.SetJson(key, v);
    }
    // On false OpenSavedGame raises nothing, and the running game keeps the values it has.
    if (!batch.Commit()) {
        LogWarn("saved game: the cloud copy could not be stored; local progress kept");
        return false;
    }
    return true;
}

void SaveManager::OpenSavedGame() {
    GameServices& gs = scene().System<Services>().gameServices();
    // The callbacks hold a Ref instead of a bare this, because the answer may come after the
    // component is gone. Each callback resolves it again, as the component can also disappear
    // between opening and reading.
    Ref<SaveManager> self(this);
    gs.OpenGameSlot(kSavedGameName, [self](const std::string& error) {
        SaveManager* sm = self.Get();
        if (!sm) return;
        if (!error.empty()) {
            LogInfo("Open saved game failed with error: %s", error.c_str());
            return;
        }
        LogInfo("Saved game opened successfully!");
        // Set as soon as the slot opens, so it stays set even when the read that follows fails or
        // finds no data.
        sm->mySavedGame = kSavedGameName;
        GameServices& services = sm->scene().System<Services>().gameServices();
        if (!services.IsGameSlotOpen()) {
            LogInfo("You must open the saved game before reading its data.");
            return;
        }
        services.ReadGameSlot([self](const std::string& readError, const GameServices::Bytes& data) {
            SaveManager* sm2 = self.Get();
            if (!sm2) return;
            if (!readError.empty()) {
                LogInfo("Reading saved game data failed with error: %s", readError.c_str());
                return;
            }
            LogInfo("Saved game data has been retrieved successfully!");
            if (data.empty()) {
                LogInfo("The saved game has no data!");
                return;
            }
            std::string why;
            nlohmann::json packed =
                ParseJson(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), why);
            if (packed.is_discarded()) {
                LogWarn("saved game: the cloud copy is not readable (%s); local progress kept", why.c_str());
                return;
            }
            // Same order as in Start: listeners reload from the replaced store first, then the
            // choices are handed out. The pet and heart refresh come last because the ids must be
            // in place by then.
            if (RestoreProgress(sm2->scene().System<Storage>().values(), packed)) {
                sm2->InvokeLoaded();
                sm2->HandOutChoices();
                // The restored pet and heart look show at once, not only from the next level.
                if (PetScript::Instance) PetScript::Instance->LoadPet();
                GameManager::ChangeHeartsModels.Invoke();
            }
        });
    });
}

}  // namespace lumo
