/*
 * Looks up a character's models and converts its saved state to and from JSON. Reading merges into
 * the object passed in: a field that is missing or has the wrong type keeps the value it had, so
 * older or damaged saves still load. The writers use the same keys that the readers look for, and
 * a key must be changed on both sides at once.
 */
#include "game/characters/character_types.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/core/rng.h"

namespace lumo {
namespace {
// Indexed by the numeric value of RelationshipStatus, so the order must match the enum.
constexpr const char* kStatusNames[] = {"Strangers", "Friends", "BestFriends", "Lovers", "Married"};

void ReadBool(const nlohmann::json& j, const char* key, bool& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_boolean()) out = it->get<bool>();
}

void ReadInt(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return;
    // Going through double lets one range check cover all JSON number types. Fractions are cut
    // towards zero: 2.9 gives 2.
    double v = it->get<double>();
    if (!std::isfinite(v)) return;
    // Out-of-range integers saturate rather than wrap.
    if (v >= double(std::numeric_limits<int>::max()))
        out = std::numeric_limits<int>::max();
    else if (v <= double(std::numeric_limits<int>::min()))
        out = std::numeric_limits<int>::min();
    else
        out = int(v);
}

void ReadString(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

const Template* Character::getModel(int skinId) const {
    if (characterModels.empty()) return nullptr;
    // -1 stands for the skin being worn. That index comes from saved data and may not fit the
    // roster, so it is range-checked like any other, and a bad one shows skin 0.
    int id = skinId == -1 ? info.currentSkinId : skinId;
    if (id < 0 || id >= int(characterModels.size())) {
        LogWarn("%s has no skin %d; showing skin 0", characterName.c_str(), id);
        id = 0;
    }
    // Points into the character's own vector, so it holds only as long as that vector isn't
    // changed or destroyed.
    return &characterModels[size_t(id)];
}

// Draws from all the skins, whether purchased or not.
const Template* Character::randomModel() const {
    if (characterModels.empty()) return nullptr;
    return &characterModels[size_t(Rng::Game().Range(0, int(characterModels.size())))];
}

const char* RelationshipStatusName(RelationshipStatus status) {
    int i = int(status);
    return i >= 0 && i < int(std::size(kStatusNames)) ? kStatusNames[i] : "?";
}

bool ParseRelationshipStatus(const std::string& text, RelationshipStatus& out) {
    // An exact, case-sensitive name is tried first, then a number from 0 to 4: "Lovers" and "3"
    // give the same status. On failure `out` is left alone.
    for (size_t i = 0; i < std::size(kStatusNames); ++i)
        if (text == kStatusNames[i]) {
            out = RelationshipStatus(i);
            return true;
        }
    int v = 0;
    if (!ParseInt(text, v, 0, int(std::size(kStatusNames)) - 1)) return false;
    out = RelationshipStatus(v);
    return true;
}

nlohmann::json ToJson(const CharacterInfo& info) {
    return {{"discovered", info.discovered},        {"purchased", info.purchased},
            {"currentSkinId", info.currentSkinId},  {"purchasedSkinIds", info.purchasedSkinIds},
            {"playedGames", info.playedGames},      {"collectedHearts", info.collectedHearts},
            {"collectedCoins", info.collectedCoins}};
}

// False means only that `j` isn't an object, in which case nothing was changed. Missing or
// mistyped fields still give true.
bool FromJson(const nlohmann::json& j, CharacterInfo& out) {
    if (!j.is_object()) return false;
    ReadBool(j, "discovered", out.discovered);
    ReadBool(j, "purchased", out.purchased);
    ReadInt(j, "currentSkinId", out.currentSkinId);
    auto it = j.find("purchasedSkinIds");
    if (it != j.end() && it->is_array()) {
        // Cleared only once an array has been found, so a save without the key keeps the current
        // skins. Entries that aren't integers are dropped.
        out.purchasedSkinIds.clear();
        for (const auto& s : *it)
            if (s.is_number_integer()) out.purchasedSkinIds.push_back(s.get<int>());
    }
    ReadInt(j, "playedGames", out.playedGames);
    ReadInt(j, "collectedHearts", out.collectedHearts);
    ReadInt(j, "collectedCoins", out.collectedCoins);
    return true;
}

nlohmann::json ToJson(const CharacterRelationship& rel) {
    return {{"id", rel.id},
            {"charName1", rel.charName1},
            {"charName2", rel.charName2},
            {"activated", rel.activated},
            {"status", int(rel.status)},
            {"noKiss", rel.noKiss},
            {"exp", rel.exp}};
}

bool FromJson(const nlohmann::json& j, CharacterRelationship& out) {
    if (!j.is_object()) return false;
    ReadInt(j, "id", out.id);
    ReadString(j, "charName1", out.charName1);
    ReadString(j, "charName2", out.charName2);
    ReadBool(j, "activated", out.activated);
    // Seeded with the current status so that a missing key keeps it. The value is clamped before
    // the cast, so the enum can't hold an unnamed status: 9 becomes Married, -2 becomes Strangers.
    int status = int(out.status);
    ReadInt(j, "status", status);
    if (status < 0) status = 0;
    if (status > int(RelationshipStatus::Married)) status = int(RelationshipStatus::Married);
    out.status = RelationshipStatus(status);
    ReadBool(j, "noKiss", out.noKiss);
    auto it = j.find("exp");
    if (it != j.end() && it->is_number()) {
        double e = it->get<double>();
        if (std::isfinite(e)) out.exp = float(e);
    }
    return true;
}

nlohmann::json CharacterInfoListToJson(const std::vector<CharacterInfo>& list) {
    // Created as an array explicitly, so that an empty list is written as [] and not as null.
    nlohmann::json a = nlohmann::json::array();
    for (const auto& i : list) a.push_back(ToJson(i));
    return a;
}

nlohmann::json RelationshipListToJson(const std::vector<CharacterRelationship>& list) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& r : list) a.push_back(ToJson(r));
    return a;
}

}  // namespace lumo
