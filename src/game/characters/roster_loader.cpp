/*
 * Turns the roster's JSON text into Character records, or rejects it as a whole. LoadFile reads
 * the text and hands it to Parse, which walks the list, collects problems as lines of text and
 * leaves characters in the output only when there are none. LookChecker works inside Parse on the
 * skins' appearances: it repairs and warns instead of adding an error. When errors remain,
 * LoadFile logs them and returns BuiltIn, which goes through the same Parse.
 */
#include "game/characters/roster_loader.h"

#include <algorithm>
#include <set>

#include "game/characters/character_models.h"
#include "game/core/tuning.h"
#include "platform/core/assets.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/ui/rich_text.h"

namespace lumo {

namespace {
constexpr const char* kFile = "roster.json";

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte letter such as
// é counts as 1 and the name limits treat scripts alike.
int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// The look of a skin, with every missing or odd value replaced by a default, so a typo in one
// colour never costs the whole roster.
struct LookChecker {
    std::string where;
    void Warn(const std::string& what) { LogWarn("%s: %s: %s", kFile, where.c_str(), what.c_str()); }

    // A missing colour takes the fallback silently, as leaving it out is allowed; a value that is
    // present but not readable as a colour takes it with a warning.
    void Color(nlohmann::json& obj, const char* key, const char* fallback) {
        Vec4 c;
        auto it = obj.find(key);
        if (it == obj.end()) {
            obj[key] = fallback;
            return;
        }
        if (!it->is_string() || !ParseHexColor(it->get<std::string>(), c)) {
            Warn(std::string(key) + " is not a #RRGGBB colour");
            obj[key] = fallback;
        }
    }
    void Choice(nlohmann::json& obj, const char* key, std::initializer_list<const char*> allowed) {
        auto it = obj.find(key);
        // The first allowed style is the default, so the order of the lists in Check matters:
        // putting another name first changes the look of skins that leave the style out.
        const char* fallback = *allowed.begin();
        if (it == obj.end()) {
            obj[key] = fallback;
            return;
        }
        if (it->is_string())
            for (const char* a : allowed)
                if (it->get<std::string>() == a) return;
        Warn(std::string(key) + " is not one of the known styles");
        obj[key] = fallback;
    }
    // Returns the entry inside obj, not a copy, so what Color and Choice write through it ends up
    // in the look that Check returns.
    nlohmann::json& Object(nlohmann::json& obj, const char* key) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_object()) {
            if (it != obj.end()) Warn(std::string(key) + " is not an object");
            obj[key] = nlohmann::json::object();
        }
        return obj[key];
    }
    nlohmann::json Check(nlohmann::json a) {
        if (!a.is_object()) {
            // Null is what Parse passes for a skin without an appearance, so it gets the default
            // look without a warning.
            if (!a.is_null()) Warn("appearance is not an object");
            a = nlohmann::json::object();
        }
        Color(a, "skinTone", "#F2C7A5");
        auto& hair = Object(a, "hair");
        Choice(hair, "style", {"short", "bob", "long", "ponytail", "buns", "spiky", "curly", "bald", "cap"});
        Color(hair, "color", "#4A3020");
        Color(a, "eyes", "#3A2A1C");
        auto& top = Object(a, "top");
        Choice(top, "style", {"tshirt", "hoodie", "dress", "jacket", "pyjama", "suit", "tank"});
        Color(top, "color", "#6FA8DC");
        Choice(top, "pattern", {"none", "stripes", "dots"});
        auto& bottom = Object(a, "bottom");
        Choice(bottom, "style", {"trousers", "shorts", "skirt", "pyjama"});
        Color(bottom, "color", "#40465A");
        Color(a, "shoes", "#FFFFFF");
        Choice(a, "accessory", {"none", "glasses", "bow", "hat", "headphones", "scarf"});
        return a;
    }
};
}  // namespace

std::string RosterLoader::SocialPage(const std::string& handle) {
    return Tuning::String("characters.socialPageBase", "https://example.org/lumo/") + handle;
}

// Expects errors to arrive empty, because the result is judged by errors.empty(): an old entry
// would make a good roster fail. A text that is not JSON, a missing list or too many characters
// stops at once; other problems are collected so that one run reports them together.
bool RosterLoader::Parse(const std::string& text, std::vector<Character>& out,
                         std::vector<std::string>& errors) {
    out.clear();
    std::string why;
    nlohmann::json doc = ParseJson(text, why);
    if (doc.is_discarded()) {
        errors.push_back(why);
        return false;
    }
    const nlohmann::json* list = doc.is_object() && doc.contains("characters") ? &doc["characters"] : nullptr;
    if (!list || !list->is_array()) {
        errors.push_back("\"characters\" is missing or not a list");
        return false;
    }
    if (list->empty()) errors.push_back("the roster has no characters");
    // Checked before the loop, because each accepted skin builds a model template there.
    if (list->size() > size_t(kMaxCharacters)) {
        errors.push_back(std::to_string(list->size()) + " characters, more than the " +
                         std::to_string(kMaxCharacters) + " a roster may hold");
        return false;
    }
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& e = (*list)[i];
        std::string where = "character " + std::to_string(i);
        if (!e.is_object()) {
            errors.push_back(where + " is not an object");
            continue;
        }
        Character c;
        // The id is the position in the list, which CharactersManager relies on when it uses an id
        // as an index into the roster. Skipped entries cannot break this, because a skip also
        // leaves an error and the whole list is dropped.
        c.id = int(i);
        auto name = e.find("name");
        if (name == e.end() || !name->is_string()) {
            errors.push_back(where + " has no name");
        } else {
            c.characterName = name->get<std::string>();
            // Only a name within the limit goes into the later messages; a longer one is reported
            // by its number alone, so log lines stay short.
            if (CodePoints(c.characterName) <= kMaxNameLength) where += " \"" + c.characterName + "\"";
            if (CodePoints(c.characterName) < kMinNameLength)
                errors.push_back(where + ": name shorter than " + std::to_string(kMinNameLength) +
                                 " characters");
            if (CodePoints(c.characterName) > kMaxNameLength)
                errors.push_back("character " + std::to_string(i) + ": name longer than " +
                                 std::to_string(kMaxNameLength) + " characters");
            // Relationships are found by character name, so two characters of one name could not
            // be told apart. insert reports false in second when the name is already there.
            if (!names.insert(c.characterName).second) errors.push_back(where + ": name used twice");
        }
        auto gender = e.find("gender");
        if (gender != e.end() && gender->is_string() && gender->get<std::string>() == "Female")
            c.gender = Gender::Female;
        else if (gender != e.end() && gender->is_string() && gender->get<std::string>() == "Male")
            c.gender = Gender::Male;
        else
            errors.push_back(where + ": gender must be \"Male\" or \"Female\"");
        if (auto nk = e.find("noKiss"); nk != e.end()) {
            if (nk->is_boolean())
                c.noKiss = nk->get<bool>();
            else
                errors.push_back(where + ": noKiss must be true or false");
        }
        // Measured in bytes, unlike the names. A value that is not a string passes here and is
        // replaced by a default made from the character's name below.
        for (const char* key : {"icon", "socialHandle"})
            if (auto t = e.find(key); t != e.end() && t->is_string() &&
                                      t->get_ref<const std::string&>().size() > size_t(kMaxTextBytes))
                errors.push_back(where + ": " + key + " longer than " + std::to_string(kMaxTextBytes) +
                                 " bytes");
        if (auto icon = e.find("icon"); icon != e.end() && icon->is_string())
            c.CharacterIcon = icon->get<std::string>();
        else
            c.CharacterIcon = "portrait_" + c.characterName;
        std::string handle = c.characterName;
        if (auto h = e.find("socialHandle"); h != e.end() && h->is_string()) handle = h->get<std::string>();
        c.instagramLink = SocialPage(handle);

        auto skins = e.find("skins");
        if (skins == e.end() || !skins->is_array() || int(skins->size()) < kMinSkins) {
            errors.push_back(where + ": needs at least " + std::to_string(kMinSkins) + " skins");
        } else if (skins->size() > size_t(kMaxSkins)) {
            errors.push_back(where + ": " + std::to_string(skins->size()) + " skins, more than the " +
                             std::to_string(kMaxSkins) + " a character may have");
        } else {
            for (size_t s = 0; s < skins->size(); ++s) {
                const nlohmann::json& sk = (*skins)[s];
                // Default names count from 1, while the messages count from 0: the first skin is
                // "Skin 1" but is reported as skin 0.
                std::string skinName = "Skin " + std::to_string(s + 1);
                nlohmann::json look;
                if (sk.is_object()) {
                    if (auto n = sk.find("name"); n != sk.end() && n->is_string())
                        skinName = n->get<std::string>();
                    if (CodePoints(skinName) > kMaxNameLength) {
                        errors.push_back(where + " skin " + std::to_string(s) + ": name longer than " +
                                         std::to_string(kMaxNameLength) + " characters");
                        // Skips all three pushes below, so the name, look and model of a skin keep
                        // the same index.
                        continue;
                    }
                    if (auto a = sk.find("appearance"); a != sk.end()) look = *a;
                }
                LookChecker check{where + " skin " + std::to_string(s)};
                if (!sk.is_object()) check.Warn("skin is not an object");
                look = check.Check(look);
                c.skinNames.push_back(skinName);
                c.skinAppearances.push_back(look);
                c.characterModels.push_back(CharacterModels::MakeTemplate(c.characterName, skinName, look));
            }
        }
        out.push_back(std::move(c));
    }
    // Characters with errors were added too, so one bad entry empties the list: callers get a full
    // roster or nothing.
    if (!errors.empty()) out.clear();
    return errors.empty();
}

// The text must satisfy Parse's own rules (4 letters in "Remy", 2 skins each): its errors are
// dropped here, so a mistake in it would give an empty roster. Skins without an appearance get the
// default look.
std::vector<Character> RosterLoader::BuiltIn() {
    // The first four characters of the shipped roster, so saved progress of the first entries
    // still lines up while the file is being mended.
    const char* text = R"({"characters": [
        {"name": "Mila", "gender": "Female", "skins": [{"name": "Everyday"}, {"name": "Pyjama",
            "appearance": {"top": {"style": "pyjama"}, "bottom": {"style": "pyjama"}}}]},
        {"name": "Bruno", "gender": "Male", "skins": [{"name": "Everyday"}, {"name": "Pyjama",
            "appearance": {"top": {"style": "pyjama"}, "bottom": {"style": "pyjama"}}}]},
        {"name": "Tessa", "gender": "Female", "skins": [{"name": "Everyday"}, {"name": "Pyjama",
            "appearance": {"top": {"style": "pyjama"}, "bottom": {"style": "pyjama"}}}]},
        {"name": "Remy", "gender": "Male", "skins": [{"name": "Everyday"}, {"name": "Pyjama",
            "appearance": {"top": {"style": "pyjama"}, "bottom": {"style": "pyjama"}}}]}
    ]})";
    std::vector<Character> out;
    std::vector<std::string> errors;
    Parse(text, out, errors);
    return out;
}

std::vector<Character> RosterLoader::LoadFile(const std::string& path) {
    std::string text;
    std::vector<Character> out;
    std::vector<std::string> errors;
    if (!ReadTextFile(path, text))
        errors.push_back("cannot read " + path);
    else
        Parse(text, out, errors);
    if (errors.empty()) return out;
    for (const std::string& e : errors) LogError("%s: %s", kFile, e.c_str());
    LogError("%s: using the built-in roster of 4 characters", kFile);
    return BuiltIn();
}

std::vector<Character> RosterLoader::Load() {
    return LoadFile(AssetPath(kFile));
}

}  // namespace lumo
