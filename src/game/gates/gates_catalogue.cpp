/*
 * Turns the text of gates.json into four lists of gate records, with a catalogue written in code
 * standing behind it. Load reads the file and hands its text to Parse, which takes the lists one
 * at a time through ReadList, and that passes each element to ReadRecord. Trouble is contained at
 * the smallest level that works: a bad record is dropped, a list left too short is swapped for its
 * built-in twin, and unusable text gives the whole built-in catalogue.
 */
#include "game/gates/gates_catalogue.h"

#include <nlohmann/json.hpp>

#include "game/gates/gift_models.h"
#include "platform/core/assets.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"

namespace lumo {

namespace {

using json = nlohmann::json;

// Applies none of ReadRecord's checks, so names used with it must be kept in step with GiftModels
// by hand.
Gate Record(const char* label, int id, std::vector<std::string> props, bool dontSpin = false) {
    Gate g;
    g.type = label;
    g.id = id;
    g.dontSpin = dontSpin;
    g.props = std::move(props);
    return g;
}

// Reads one record; returns what is wrong with it, or "".
std::string ReadRecord(const json& j, bool typeList, Gate& out) {
    if (!j.is_object()) return "is not a record";
    // Starts from a fresh Gate, so a field the record leaves out keeps its default.
    out = Gate{};
    if (j.contains("type")) {
        if (!j["type"].is_string()) return "type must be a text";
        out.type = j["type"].get<std::string>();
        if (out.type.size() > size_t(GatesCatalogue::kMaxTypeBytes))
            return "type is longer than " + std::to_string(GatesCatalogue::kMaxTypeBytes) + " bytes";
    }
    if (j.contains("id")) {
        // 1.0 is refused as well, since the parser stores it as a float.
        if (!j["id"].is_number_integer() || !DoubleToInt(j["id"].get<double>(), out.id))
            return "id must be a whole number";
    } else if (typeList) {
        return "a type gate needs an id";
    }
    // RandomActionGatesById has a list for 0, 1 and 2; records of the gift lists are not held to
    // that range.
    if (typeList && (out.id < 0 || out.id > 2)) return "id " + std::to_string(out.id) + " is outside 0..2";
    if (j.contains("dontSpin")) {
        if (!j["dontSpin"].is_boolean()) return "dontSpin must be true or false";
        out.dontSpin = j["dontSpin"].get<bool>();
    }
    // contains must come first, because a const json object may not be indexed by a missing key.
    if (!j.contains("props") || !j["props"].is_array() || j["props"].empty() || j["props"].size() > 3)
        return "props must list 1 to 3 gift models";
    for (const json& p : j["props"]) {
        if (!p.is_string()) return "props must be model names";
        std::string name = p.get<std::string>();
        // One unknown name rejects the whole record. Case counts: "iceCream" passes, "icecream"
        // does not.
        if (!GiftModels::Find(name)) return "unknown gift model \"" + name + "\"";
        out.props.push_back(name);
    }
    return "";
}

void ReadList(const json& root, const char* key, std::vector<Gate>& list, const std::vector<Gate>& fallback) {
    // Compared as a string, since == on two char pointers would compare addresses.
    bool typeList = std::string(key) == "typeGates";
    std::vector<Gate> read;
    if (!root.contains(key) || !root[key].is_array()) {
        LogError("gates.json: %s is missing or not a list; using the built-in %s", key, key);
        list = fallback;
        return;
    }
    const json& arr = root[key];
    // An oversized list is refused whole, not cut: 100 records pass, 101 bring the built-in list.
    if (arr.size() > size_t(GatesCatalogue::kMaxRecords)) {
        LogError("gates.json: %s holds %zu records, more than the %d a list may hold; using the built-in %s",
                 key, arr.size(), GatesCatalogue::kMaxRecords, key);
        list = fallback;
        return;
    }
    for (size_t i = 0; i < arr.size(); ++i) {
        Gate g;
        std::string err = ReadRecord(arr[i], typeList, g);
        if (!err.empty()) {
            LogError("gates.json: %s record %zu: %s; record skipped", key, i + 1, err.c_str());
            continue;
        }
        read.push_back(std::move(g));
    }
    // Counts what survived: five records with three bad ones leave two, so those two are given up
    // for the built-in list.
    if (int(read.size()) < GatesCatalogue::kMinRecords) {
        LogError("gates.json: %s needs at least %d records; using the built-in %s", key,
                 GatesCatalogue::kMinRecords, key);
        list = fallback;
        return;
    }
    list = std::move(read);
}

}  // namespace

// The id of a type gate equals the id its category's gifts carry: 0 food, 1 sports, 2 music.
GatesCatalogue GatesCatalogue::BuiltIn() {
    GatesCatalogue c;
    c.typeGates = {Record("Food", 0, {"burger", "pizza", "iceCream"}),
                   Record("Sports", 1, {"ball", "trophy"}), Record("Music", 2, {"guitar", "microphone"})};
    c.foodGates = {Record("Apple", 0, {"apple"}),        Record("Burger", 0, {"burger"}),
                   Record("Pizza", 0, {"pizza"}),        Record("Donut", 0, {"donut"}),
                   Record("Ice cream", 0, {"iceCream"}), Record("Cake", 0, {"cake"}, true)};
    c.sportsGates = {Record("Ball", 1, {"ball"}),         Record("Racket", 1, {"racket"}),
                     Record("Dumbbell", 1, {"dumbbell"}), Record("Skateboard", 1, {"skateboard"}),
                     Record("Medal", 1, {"medal"}),       Record("Trophy", 1, {"trophy"}, true)};
    c.musicGates = {Record("Guitar", 2, {"guitar"}),         Record("Drum", 2, {"drum"}, true),
                    Record("Microphone", 2, {"microphone"}), Record("Headphones", 2, {"headphones"}),
                    Record("Trumpet", 2, {"trumpet"}),       Record("Keyboard", 2, {"keyboard"})};
    return c;
}

GatesCatalogue GatesCatalogue::Parse(const std::string& text) {
    GatesCatalogue builtIn = BuiltIn();
    std::string why;
    json root = ParseJson(text, why);
    if (root.is_discarded() || !root.is_object()) {
        // The parser's own message is logged only for too deep nesting; other failures share one
        // fixed wording.
        const bool tooDeep = root.is_discarded() && JsonNesting(text) > kMaxJsonDepth;
        LogError("gates.json: %s; using the built-in catalogue", tooDeep ? why.c_str() : "not a JSON object");
        return builtIn;
    }
    GatesCatalogue c;
    ReadList(root, "typeGates", c.typeGates, builtIn.typeGates);
    ReadList(root, "foodGates", c.foodGates, builtIn.foodGates);
    ReadList(root, "sportsGates", c.sportsGates, builtIn.sportsGates);
    ReadList(root, "musicGates", c.musicGates, builtIn.musicGates);
    return c;
}

GatesCatalogue GatesCatalogue::Load() {
    std::string text;
    if (!ReadTextFile(AssetPath("gates.json"), text)) {
        LogError("gates.json: cannot be read; using the built-in catalogue");
        return BuiltIn();
    }
    return Parse(text);
}

}  // namespace lumo
