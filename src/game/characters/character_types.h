#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/scene.h"

namespace lumo {

enum class Gender : int32_t { Male = 0, Female = 1 };

// Saved progress of one roster character; stored as a list in roster order under "CharactersInfo".
// purchasedSkinIds is a plain value here: every change to a copy is written back into the roster
// at the character's id, so sharing the list between copies is not needed.
struct CharacterInfo {
    bool discovered = false;
    bool purchased = false;
    int currentSkinId = 0;
    std::vector<int> purchasedSkinIds;
    int playedGames = 0;
    int collectedHearts = 0;
    int collectedCoins = 0;
};

// A roster entry. Copied by value; a change is written back into the roster at `id`.
struct Character {
    std::string characterName;
    std::string instagramLink;
    Gender gender = Gender::Male;
    std::vector<Template> characterModels;  // one model per skin; the skin id is the index
    std::string CharacterIcon;              // name of the portrait picture
    bool noKiss = false;
    int id = 0;
    CharacterInfo info;

    // Per skin (same index as characterModels): its display name and the look the model is built
    // from (the appearance object of roster.json).
    std::vector<std::string> skinNames;
    std::vector<nlohmann::json> skinAppearances;

    bool SkinPurchased(int skinId) const {
        for (int s : info.purchasedSkinIds)
            if (s == skinId) return true;
        return false;
    }
    // The model of the chosen skin. A skin id outside the list (an old save, a shorter roster)
    // gives skin 0 instead of reading past the end; null only when there are no models at all.
    const Template* currentModel() const { return getModel(-1); }
    const Template* getModel(int skinId) const;
    const Template* randomModel() const;
};

enum class RelationshipStatus : int32_t { Strangers = 0, Friends, BestFriends, Lovers, Married };

// One unordered pair of roster characters; stored as a list in id order under "CharacterRelationships".
struct CharacterRelationship {
    int id = 0;
    std::string charName1;
    std::string charName2;
    bool activated = false;
    RelationshipStatus status = RelationshipStatus::Strangers;
    bool noKiss = false;
    float exp = 0;

    // The two named roster characters have the same gender (false when either is not found).
    bool SameGender() const;
};

const char* RelationshipStatusName(RelationshipStatus status);
bool ParseRelationshipStatus(const std::string& text, RelationshipStatus& out);

// Stored form. A record read back from a damaged store may miss fields or hold the wrong types:
// FromJson fills what it can read, leaves the rest at the record's defaults, and returns false
// only when the value is not a record at all (the caller then treats the entry as missing).
nlohmann::json ToJson(const CharacterInfo& info);
bool FromJson(const nlohmann::json& j, CharacterInfo& out);
nlohmann::json ToJson(const CharacterRelationship& rel);
bool FromJson(const nlohmann::json& j, CharacterRelationship& out);

nlohmann::json CharacterInfoListToJson(const std::vector<CharacterInfo>& list);
nlohmann::json RelationshipListToJson(const std::vector<CharacterRelationship>& list);

}  // namespace lumo
