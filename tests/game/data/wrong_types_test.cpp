// Every data file the game reads, with one value at a time swapped for a value of another kind: a
// loader may refuse the entry and say so, but must never throw. The browser build aborts on any
// exception, so a type check missed anywhere here would end the game for a player there.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/characters/character_types.h"
#include "game/characters/roster_loader.h"
#include "game/gates/gates_catalogue.h"
#include "game/run/level_content.h"
#include "game/ui/ui_layout.h"
#include "platform/audio/audio.h"
#include "platform/feedback/feedbacks.h"
#include "platform/scene/scene.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

using nlohmann::json;

std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(LUMO_ASSETS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Values of every kind, so each node meets at least one that is not its own.
const std::vector<json> kStrangers = {json("text"), json(-1),      json(1e308),    json(nullptr),
                                      json(true),   json::array(), json::object(), json(0.5)};

// Every path into the document, parents before children.
void Paths(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) Paths(it.value(), at / it.key(), out);
    else if (j.is_array())
        for (size_t i = 0; i < j.size(); ++i) Paths(j[i], at / i, out);
}

// Calls `load` with variants of `doc`, each with one node replaced by a stranger. Large files take
// every few nodes so the test stays quick; the stranger rotates with the node, so across a file
// every kind of value meets every sort of node.
int EachVariant(const json& doc, size_t most, const std::function<void(const json&)>& load) {
    std::vector<json::json_pointer> paths;
    Paths(doc, json::json_pointer(), paths);
    size_t stride = paths.size() > most ? paths.size() / most : 1;
    int tried = 0;
    for (size_t i = 0; i < paths.size(); i += stride) {
        json variant = doc;
        variant[paths[i]] = kStrangers[(i / stride) % kStrangers.size()];
        load(variant);
        ++tried;
    }
    return tried;
}

struct DataFile {
    const char* file;
    size_t most;  // how many nodes to try at most
    std::function<void(const json&)> load;
};

TEST(WrongTypes, NoDataFileLoaderThrowsOnAValueOfTheWrongKind) {
    Scene scene;
    Audio& audio = scene.System<Audio>();
    audio.UseFake();
    Feedbacks& feedbacks = scene.System<Feedbacks>();
    GameObject* uiRoot = scene.CreateGameObject("LayoutRoot");
    const std::vector<DataFile> files = {
        {"levels.json", 500, [](const json& d) { LevelContent::ParseLevels(d.dump(), 30.0f, 2.4f); }},
        {"roster.json", 500,
         [](const json& d) {
             std::vector<Character> out;
             std::vector<std::string> errors;
             RosterLoader::Parse(d.dump(), out, errors);
         }},
        {"gates.json", 1000, [](const json& d) { GatesCatalogue::Parse(d.dump()); }},
        {"feedbacks.json", 2000, [&](const json& d) { feedbacks.Load(d, "feedbacks.json"); }},
        // Each load synthesises every effect and track, so these take a sample of their nodes.
        {"sounds.json", 40, [&](const json& d) { audio.LoadEffects(d, "sounds.json"); }},
        {"music.json", 100, [&](const json& d) { audio.LoadMusic(d, "music.json"); }},
        {"ui/start.json", 2000, [&](const json& d) { UiLayout::Build(*uiRoot, d, "ui/start.json"); }},
        {"ui/playing.json", 2000, [&](const json& d) { UiLayout::Build(*uiRoot, d, "ui/playing.json"); }},
    };
    for (const DataFile& f : files) {
        SCOPED_TRACE(f.file);
        json doc = json::parse(ReadAsset(f.file), nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << f.file << " is not JSON";
        LogCapture quiet;
        int tried = 0;
        EXPECT_NO_THROW(tried = EachVariant(doc, f.most, f.load));
        EXPECT_GT(tried, 0);
    }
}

// Stored records come back from a file the player's phone may have damaged.
TEST(WrongTypes, StoredRecordsOfTheWrongKindAreRefusedWithoutThrowing) {
    const json info = {{"id", 3},
                       {"discovered", true},
                       {"purchased", true},
                       {"currentSkinId", 1},
                       {"purchasedSkinIds", {0, 1}}};
    const json relationship = {{"id", 0},     {"charName1", "Mila"}, {"charName2", "Bruno"}, {"exp", 120},
                               {"status", 1}, {"activated", true},   {"noKiss", false}};
    LogCapture quiet;
    EXPECT_NO_THROW(EachVariant(info, 1000, [](const json& d) {
        CharacterInfo out;
        FromJson(d, out);
    }));
    EXPECT_NO_THROW(EachVariant(relationship, 1000, [](const json& d) {
        CharacterRelationship out;
        FromJson(d, out);
    }));
}

}  // namespace
}  // namespace lumo
