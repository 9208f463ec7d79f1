#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/game_manager.h"
#include "game/core/random_array.h"
#include "game/gates/gates_catalogue.h"
#include "game/gates/gift_models.h"
#include "game/run/character_controller.h"
#include "game/screens/relationship_card.h"
#include "gates_fixture.h"
#include "platform/core/rng.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

using test::GatesWorld;

// Built by appending: GCC 12 at -O3 reports a false overflow for "r" + std::to_string(i).
std::string RecordType(int i) {
    std::string type = "r";
    type += std::to_string(i);
    return type;
}

std::vector<Gate> Records(int n) {
    std::vector<Gate> v;
    for (int i = 0; i < n; ++i) {
        Gate g;
        g.type = RecordType(i);
        g.id = i % 3;
        g.props = {"apple"};
        v.push_back(g);
    }
    return v;
}

// The picks are distinct, come in the order the shared draw gives them, and never ask more of a
// list than it holds.
TEST(GatePicks, DistinctInDrawOrderAndBounded) {
    struct Case {
        int listSize, howMany, expected;
        bool warns;
    };
    for (Case c : {Case{3, 2, 2, false}, Case{3, 3, 3, false}, Case{6, 3, 3, false}, Case{2, 3, 2, true},
                   Case{1, 3, 1, true}, Case{0, 2, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.listSize) + " records, " + std::to_string(c.howMany) + " asked");
        Scene scene;
        auto* gm = scene.CreateGameObject("gm")->AddComponent<GatesManager>();
        gm->typeGates = Records(c.listSize);
        gm->musicGates = Records(c.listSize);
        Rng::Game().Seed(42);
        std::vector<int> order = RandomArray::NonRepeating(std::min(c.howMany, c.listSize), c.listSize);
        Rng::Game().Seed(42);
        LogCapture log;
        std::vector<Gate> picked = gm->RandomTypeGates(c.howMany);
        ASSERT_EQ(int(picked.size()), c.expected);
        std::set<std::string> seen;
        for (size_t i = 0; i < picked.size(); ++i) {
            EXPECT_EQ(picked[i].type, RecordType(order[i]));
            seen.insert(picked[i].type);
        }
        EXPECT_EQ(seen.size(), picked.size());
        EXPECT_EQ(log.Contains("fewer than the"), c.warns);
        // Said once per list, not at every group.
        gm->RandomTypeGates(c.howMany);
        int lines = 0;
        for (const auto& l : log.lines) lines += l.find("typeGates holds") != std::string::npos;
        EXPECT_EQ(lines, c.warns ? 1 : 0);
        // The action lists follow the category id.
        EXPECT_EQ(gm->RandomActionGatesById(2, c.howMany).size(), size_t(c.expected));
        EXPECT_TRUE(gm->RandomActionGatesById(1, 2).empty());
    }
}

// Group after group: companions until one is taken, then categories and gifts by turns, driven by
// what was collected; a group passed by changes nothing.
TEST(GateAlternation, FollowsWhatWasCollected) {
    GatesWorld w;
    GatesNode& g = w.Group(1);
    EXPECT_EQ(w.Setup(g).front()->gateType, GateType::CharacterGate) << "no companion yet";
    w.TakeCompanion();
    ASSERT_NE(CharFollower::Instance, nullptr);
    struct Step {
        GateType shows;
        bool takeWished;
        bool passBy;
        float hearts;
    };
    const Step steps[] = {
        {GateType::TypeGate, true, false, 5},   {GateType::ObjectGate, false, false, 2},
        {GateType::TypeGate, false, true, 2},   {GateType::TypeGate, false, false, 0},
        {GateType::ObjectGate, true, false, 5}, {GateType::TypeGate, true, false, 10},
    };
    int category = -1;
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("group " + std::to_string(i));
        const Step& s = steps[i];
        std::vector<GateScript*> shown = w.Setup(g);
        ASSERT_GE(shown.size(), 2u);
        ASSERT_LE(shown.size(), 3u);
        std::set<const Template*> gifts;
        for (GateScript* gate : shown) {
            EXPECT_EQ(gate->gateType, s.shows);
            ASSERT_NE(gate->gateObject, nullptr);
            gifts.insert(gate->gateObject);
            if (s.shows == GateType::ObjectGate) {
                EXPECT_EQ(gate->gateInfo.id, category);
            }
        }
        EXPECT_EQ(gifts.size(), shown.size()) << "the same gift twice in a group";
        ASSERT_NE(w.Wished(shown, true), nullptr) << "the wish is one of the gifts shown";
        if (!s.passBy) {
            GateScript* pick = w.Wished(shown, s.takeWished);
            ASSERT_NE(pick, nullptr);
            if (pick->gateType == GateType::TypeGate) category = pick->typeGateId;
            w.Pass(*pick);
        }
        EXPECT_FLOAT_EQ(GameManager::CurrentHearts, s.hearts);
    }
    // The flags outlive the level: the next level's first action group goes on from here.
    EXPECT_FALSE(GatesManager::generateTypeGates);
    GameManager::LevelLoadNext.Invoke();
    w.game.Frames(3);
    EXPECT_EQ(CharFollower::Instance, nullptr) << "the companion goes with its level";
    EXPECT_FALSE(GatesManager::generateTypeGates);
    EXPECT_EQ(GatesManager::currentGatesId, category);
}

// +5 for the wished gift and -3 for another, through the hearts multiplier like every change.
TEST(GateHearts, WishedAndUnwishedThroughTheMultiplier) {
    struct Case {
        float multiplier;
        bool wished;
        float change;
    };
    for (Case c : {Case{1, true, 5}, Case{1, false, -3}, Case{2, true, 10}, Case{2, false, -6},
                   Case{1.5f, true, 7.5f}}) {
        SCOPED_TRACE(std::to_string(c.multiplier) + (c.wished ? " wished" : " not wished"));
        GatesWorld w;
        w.TakeCompanion();
        GameManager::CurrentHearts = 20;
        GameManager::heartsMultiplier = c.multiplier;
        std::vector<GateScript*> shown = w.Setup(w.Group(1));
        w.Pass(*w.Wished(shown, c.wished));
        EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 20 + c.change);
        // Entering another gate of the same group changes nothing more.
        for (GateScript* g : shown) w.Pass(*g);
        EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 20 + c.change);
        EXPECT_EQ(w.Group(1).entries, int(shown.size()) + 1);
    }
}

// The companion answers a gift with friendship when the two share a gender, with love otherwise.
TEST(GateReactions, FriendsOrLoveByGender) {
    struct Case {
        Gender player, companion;
        bool wished;
        const char* played;
    };
    for (Case c : {Case{Gender::Female, Gender::Female, true, "feedbacksFriends"},
                   Case{Gender::Female, Gender::Female, false, "feedbacksFriendsBreak"},
                   Case{Gender::Male, Gender::Male, true, "feedbacksFriends"},
                   Case{Gender::Female, Gender::Male, true, "feedbacksLove"},
                   Case{Gender::Male, Gender::Female, false, "feedbacksLoveBreak"}}) {
        SCOPED_TRACE(c.played);
        GatesWorld w;
        w.TakeCompanion();
        ASSERT_NE(CharFollower::npcEffects, nullptr);
        CharactersManager::currentCharacter.gender = c.player;
        CharactersManager::currentNpc.gender = c.companion;
        std::vector<GateScript*> shown = w.Setup(w.Group(1));
        w.Pass(*w.Wished(shown, c.wished));
        EXPECT_EQ(CharFollower::npcEffects->lastPlayed, c.played);
    }
}

// Passing the companions by and collecting a gift anyway: the hearts move, nobody reacts.
TEST(GateReactions, AGiftWithoutACompanionOnlyMovesTheHearts) {
    GatesWorld w;
    GatesManager::generateTypeGates = true;
    std::vector<GateScript*> shown = w.Setup(w.Group(1));
    ASSERT_EQ(shown.front()->gateType, GateType::CharacterGate);
    // A group set up as action gates while no companion follows (as a restart leaves one).
    for (GateScript* g : shown) {
        g->gateType = GateType::TypeGate;
        g->gateInfo = w.gm().typeGates.front();
        g->ActivateGate();
    }
    CharactersManager::currentNpc = Character{};
    GameManager::CurrentHearts = 10;
    w.Pass(*shown.front());
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 7);
    EXPECT_EQ(CharFollower::npcEffects, nullptr);
    EXPECT_FALSE(GatesManager::generateTypeGates);
}

// A character gate shows its companion standing in it facing the runner, with the card above;
// the first gate passed gives the companion, the other one stays where it stands.
TEST(CharacterGates, TheFirstPassedGivesItsCompanion) {
    GatesWorld w;
    std::vector<GateScript*> shown = w.Setup(w.Group(0));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0]->charFollower.characterName, shown[1]->charFollower.characterName);
    for (GateScript* g : shown) {
        EXPECT_NE(g->charFollower.characterName, CharactersManager::currentCharacter.characterName);
        EXPECT_EQ(g->caption(), g->charFollower.characterName);
        ASSERT_NE(g->_charFollower.Get(), nullptr);
        EXPECT_NE(g->_charFollower->npc.Get(), nullptr) << "the companion stands on its gate";
        ASSERT_NE(g->card.Get(), nullptr);
        EXPECT_TRUE(g->card->gameObject()->activeSelf());
        EXPECT_EQ(g->card->currentRelationship.id, g->currentRelationship.id);
    }
    w.Pass(*shown[1]);
    w.Pass(*shown[0]);
    EXPECT_EQ(CharFollower::Instance, shown[1]->_charFollower.Get());
    EXPECT_EQ(CharactersManager::currentNpc.characterName, shown[1]->charFollower.characterName);
    EXPECT_FALSE(shown[0]->_charFollower->follorChar);
    // Once the runner is three units on, the companion leaves the gate and goes along.
    GameManager::LevelStarted.Invoke();
    CharFollower* f = CharFollower::Instance;
    f->transform().SetPosition(CharacterController::Instance->transform().position() + Vec3(0, 0, -4));
    w.game.Frames(2);
    EXPECT_TRUE(f->follorChar);
}

TEST(GatesCatalogue, ShippedFileLoadsWhole) {
    LogCapture log;
    GatesCatalogue c = GatesCatalogue::Load();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    ASSERT_EQ(c.typeGates.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.typeGates[size_t(i)].id, i);
    for (const auto* list : {&c.foodGates, &c.sportsGates, &c.musicGates}) {
        EXPECT_GE(list->size(), 4u);
        for (const Gate& g : *list)
            for (const std::string& p : g.props) EXPECT_NE(GiftModels::Find(p), nullptr) << p;
    }
}

// Damaged entries are reported by list and record and left out; a list left too short, or a file
// that is not a catalogue, gives the built-in one.
TEST(GatesCatalogue, BadEntriesAreReportedAndFallBack) {
    const std::string ok = R"({"type": "A", "id": 0, "props": ["apple"]})";
    auto list = [&](const std::string& extra) { return "[" + ok + "," + ok + "," + ok + extra + "]"; };
    auto file = [&](const std::string& types, const std::string& food) {
        return R"({"typeGates": )" + types + R"(, "foodGates": )" + food + R"(, "sportsGates": )" + list("") +
               R"(, "musicGates": )" + list("") + "}";
    };
    const std::string types =
        R"([{"id": 0, "props": ["burger"]}, {"id": 1, "props": ["ball"]}, {"id": 2, "props": ["drum"]}])";
    struct Case {
        std::string text;
        std::string message;
        size_t foodRecords;
        size_t typeRecords;
    };
    GatesCatalogue builtIn = GatesCatalogue::BuiltIn();
    const Case cases[] = {
        {file(types, list(R"(, {"props": ["tuba"]})")),
         "gates.json: foodGates record 4: unknown gift model \"tuba\"", 3, 3},
        {file(types, "[" + ok + "," + ok + "]"), "gates.json: foodGates needs at least 3 records",
         builtIn.foodGates.size(), 3},
        {file(
             R"([{"id": 0, "props": ["burger"]}, {"id": 5, "props": ["ball"]}, {"id": 2, "props": ["drum"]}])",
             list("")),
         "gates.json: typeGates record 2: id 5 is outside 0..2", 3, builtIn.typeGates.size()},
        {file(types, list(R"(, {"props": []})")), "foodGates record 4: props must list 1 to 3 gift models", 3,
         3},
        {file(types, list(R"(, 7)")), "foodGates record 4: is not a record", 3, 3},
        {"{ broken", "gates.json: not a JSON object; using the built-in catalogue", builtIn.foodGates.size(),
         builtIn.typeGates.size()},
        {R"({"typeGates": []})", "gates.json: foodGates is missing or not a list", builtIn.foodGates.size(),
         builtIn.typeGates.size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LogCapture log;
        GatesCatalogue got = GatesCatalogue::Parse(c.text);
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_EQ(got.foodGates.size(), c.foodRecords);
        EXPECT_EQ(got.typeGates.size(), c.typeRecords);
        EXPECT_GE(got.sportsGates.size(), 3u);
    }
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// A reset gate folds away, even in the middle of opening; a gift gate gets its gift holder back,
// a character gate a fresh companion whose card shows that pair.
TEST(GateReset, FoldsAwayAndRestocks) {
    test::GatesWorld w;
    std::vector<GateScript*> chars = w.Setup(w.Group(0));
    GateScript& c = *chars.at(0);
    CharFollower* before = c._charFollower.Get();
    c.ResetGate();
    w.game.Frame();
    EXPECT_EQ(c.transform().localScale(), Vec3(0));
    ASSERT_NE(c._charFollower.Get(), nullptr);
    EXPECT_TRUE(c.card->gameObject()->activeSelf());
    EXPECT_EQ(c.card->currentRelationship.id, c.currentRelationship.id);
    EXPECT_NE(c._charFollower.Get(), before);
    EXPECT_NE(c._charFollower->npc.Get(), nullptr);

    w.Pass(*chars.at(1));
    std::vector<GateScript*> gifts = w.Setup(w.Group(1));
    GateScript& g = *gifts.at(0);
    w.Pass(g);
    EXPECT_FALSE(g.objectInserter->gameObject()->activeSelf()) << "the gift went to the companion";
    g.ResetGate();
    EXPECT_TRUE(g.objectInserter->gameObject()->activeSelf());
    EXPECT_EQ(g.transform().localScale(), Vec3(0));
}

}  // namespace
}  // namespace lumo
