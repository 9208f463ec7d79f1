// What the scenario console sees of the roster and relationships, and the shop steps it can take
// while the shop screen is not there to press.
#include <cstdlib>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "platform/app/console_registry.h"
#include "platform/core/number_parse.h"

namespace lumo {

namespace {
nlohmann::json CharacterJson(const Character& c) {
    return {{"name", c.characterName},
            {"gender", c.gender == Gender::Female ? "Female" : "Male"},
            {"discovered", c.info.discovered},
            {"purchased", c.info.purchased},
            {"currentSkinId", c.info.currentSkinId},
            {"purchasedSkinIds", c.info.purchasedSkinIds}};
}

bool ReadsAsInt(const std::string& s, int& out) {
    return ParseInt(s, out, -std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
}
}  // namespace

void CharactersManager::RegisterConsole() {
    ConsoleRegistry& reg = scene().System<ConsoleRegistry>();
    reg.AddKey(
        "currentCharacter", [] { return nlohmann::json(currentCharacter.characterName); }, this);
    reg.AddKey(
        "currentNpc", [] { return nlohmann::json(currentNpc.characterName); }, this);
    reg.AddKey(
        "characters",
        [this] {
            nlohmann::json list = nlohmann::json::array();
            for (const Character& c : _characters) list.push_back(CharacterJson(c));
            return list;
        },
        this);
    reg.AddKey(
        "relationships",
        [this] {
            nlohmann::json list = nlohmann::json::array();
            for (const auto& r : _allRelationships)
                list.push_back({{"id", r.id},
                                {"charName1", r.charName1},
                                {"charName2", r.charName2},
                                {"status", RelationshipStatusName(r.status)},
                                {"exp", r.exp},
                                {"activated", r.activated},
                                {"noKiss", r.noKiss}});
            return list;
        },
        this);

    // buySkin NAME SKIN [PRICE]: the skin panel's Buy for that character (made current first).
    reg.AddCommand(
        "buySkin",
        [this](const std::vector<std::string>& args, const std::string&) -> std::string {
            int skin = 0, price = 0;
            if (args.size() < 2 || args.size() > 3 || !ReadsAsInt(args[1], skin) ||
                (args.size() == 3 && !ReadsAsInt(args[2], price)))
                return "buySkin wants NAME SKIN [PRICE]";
            Character c = GetCharByName(args[0]);
            if (c.characterName != args[0]) return "no character named " + args[0];
            ChangeCharacter(c.id);
            if (currentCharacter.characterName != c.characterName) return args[0] + " is not purchased";
            if (!BuyNewSkin(skin, price)) return "could not buy skin " + args[1] + " of " + args[0];
            return "";
        },
        this);
    // freeSkin SKIN: the skin panel's free-skin button of the current character: the page visit,
    // then the offer of a rewarded video for that skin.
    reg.AddCommand(
        "freeSkin",
        [this](const std::vector<std::string>& args, const std::string&) -> std::string {
            int skin = 0;
            if (args.size() != 1 || !ReadsAsInt(args[0], skin)) return "freeSkin wants SKIN";
            OpenInstagramLink(skin);
            return "";
        },
        this);
    // companion NAME: the companion a character gate would give, for scripts that need a pair
    // before the gates are on the path.
    reg.AddCommand(
        "companion",
        [](const std::vector<std::string>& args, const std::string&) -> std::string {
            if (args.size() != 1) return "companion wants NAME";
            Character c = GetCharByName(args[0]);
            if (c.characterName != args[0]) return "no character named " + args[0];
            currentNpc = c;
            GameManager::NPCSelected.Invoke();
            return "";
        },
        this);
    // buyCharacter NAME: a character bought in the shop or won in the prize pool.
    reg.AddCommand(
        "buyCharacter",
        [this](const std::vector<std::string>& args, const std::string&) -> std::string {
            if (args.size() != 1) return "buyCharacter wants NAME";
            Character c = GetCharByName(args[0]);
            if (c.characterName != args[0]) return "no character named " + args[0];
            PurchaseChar(c.id);
            return "";
        },
        this);
}

}  // namespace lumo
