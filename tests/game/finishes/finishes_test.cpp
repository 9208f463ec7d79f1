#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "finish_fixture.h"
#include "game/finishes/finish_assembly.h"
#include "game/finishes/finish_feedback.h"
#include "game/finishes/finish_node.h"
#include "game/finishes/score_multipliers.h"
#include "game/run/level_content.h"
#include "platform/core/time.h"
#include "platform/path/level_collection.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

// The blocks of the gun's row by their names.
std::vector<std::string> BlockNames() {
    std::vector<std::string> names;
    if (GunFinish* g = GunFinish::Instance)
        for (auto& b : g->multipliers)
            if (GameObject* go = b.Get()) names.push_back(go->name);
    return names;
}

struct GunCase {
    float hearts, multiplier;
    int block;     // list index the gun aims at
    int number;    // what that block multiplies by
    float heart;   // the heart's size when it fires
    float flight;  // seconds in the air
};

class GunFinishTest : public ::testing::TestWithParam<GunCase> {};

// The whole gun finish on the real first level: loaded at the finish line, the heart grown for
// three seconds, the arc onto the block the hearts chose, the multiplier read and the level over.
TEST_P(GunFinishTest, TheHeartsChooseTheBlockThePairLandsOn) {
    const GunCase c = GetParam();
    FinishFixture f(1);
    GameManager::heartsMultiplier = c.multiplier;
    f.RunToFinish(c.hearts);
    std::vector<std::string> phases;
    float loadStart = -1, fired = -1, landed = -1;
    ASSERT_TRUE(f.game.RunUntil(
        [&] {
            std::string p = f.Key("finish")["phase"];
            if (phases.empty() || phases.back() != p) {
                phases.push_back(p);
                if (p == "loading") loadStart = Time::time;
                if (p == "flying") fired = Time::time;
                if (p == "landed") landed = Time::time;
            }
            return GameManager::gameState == GameState::LevelFinished;
        },
        30));
    EXPECT_EQ(phases, (std::vector<std::string>{"none", "loading", "flying", "landed"}));
    EXPECT_NEAR(fired - loadStart, 3.0f, 0.05f);
    EXPECT_NEAR(landed - fired, c.flight, 0.05f);
    GunFinish& gun = *GunFinish::Instance;
    EXPECT_EQ(gun.chosenBlock, c.block);
    EXPECT_NEAR(gun.heart->transform().localScale().x, c.heart, 1e-3f);
    EXPECT_EQ(GameManager::CurrentHeartsMultiplier, c.number);
    auto finish = f.Key("finish");
    EXPECT_EQ(finish["block"], c.block);
    EXPECT_EQ(finish["number"], c.number);
    // About thirty hearts poured into the gun while it loaded, one every 0.1 s.
    EXPECT_GE(gun.heartsSent, 29);
    EXPECT_LE(gun.heartsSent, 32);
    // The pair, hugging in the gun, came down on the block.
    auto group = f.Key("endGroup");
    EXPECT_EQ(group["names"], (nlohmann::json{"Mila", "Bruno"}));
    EXPECT_EQ(group["models"], 2);
    EXPECT_EQ(group["pose"], "Huglong");
    f.game.Seconds(1.2f);
    EXPECT_EQ(f.Key("endGroup")["pose"], "Wave");  // DoStatusAnims: the pair's status, Strangers
}

INSTANTIATE_TEST_SUITE_P(Hearts, GunFinishTest,
                         ::testing::Values(GunCase{0, 1, 1, 2, 1, 2},      // nothing earned: block 1 (x2)
                                           GunCase{45, 1, 4, 5, 4.5f, 2},  // 4.5: block 4 (x5)
                                           GunCase{95, 1.5f, 6, 7, 6, 2},  // 6.33 truncated
                                           GunCase{200, 2, 9, 10, 6, 3},   // clamped: the last aim, x10
                                           GunCase{5000, 1, 9, 10, 6, 3}));

TEST(GunFinish, BlocksAreNumberedOnesThenTensAndTheRowHasTen) {
    FinishFixture f(1);
    f.RunToFinish(0);
    ASSERT_TRUE(f.game.RunUntil([] { return GunFinish::Instance != nullptr; }, 5));
    EXPECT_EQ(BlockNames(),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "20", "30"}));
}

// A row shorter than the hearts reach lands the pair on its last block, with a line in the log;
// no block past the end of the list is read.
TEST(GunFinish, AShortRowLandsOnItsLastBlock) {
    FinishFixture f(1);
    f.RunToFinish(500);
    ASSERT_TRUE(f.game.RunUntil([] { return GunFinish::Instance != nullptr; }, 5));
    GunFinish& gun = *GunFinish::Instance;
    ASSERT_GE(gun.multipliers.size(), 4u);
    gun.multipliers.resize(4);
    LogCapture log;
    ASSERT_TRUE(f.UntilFinished());
    EXPECT_EQ(gun.chosenBlock, 9);
    EXPECT_EQ(GameManager::CurrentHeartsMultiplier, 4);
    EXPECT_TRUE(log.Contains("landing on the last"));
}

// Back and forth over the finish line, or a second raise: one finish.
TEST(GunFinish, CrossingTheLineAgainRunsTheFinishOnce) {
    FinishFixture f(1);
    f.RunToFinish(30);
    int endings = 0, loads = 0;
    GameManager::LevelEnding.Add(nullptr, [&] { ++endings; });
    GameManager::GunLoad.Add(nullptr, [&] { ++loads; });
    ASSERT_TRUE(f.game.RunUntil([&] { return endings > 0; }, 10));
    FinishNode* line = FinishNode::Instance;
    ASSERT_TRUE(line);
    // The runner crosses it again; someone raises the ending once more.
    Collider* runner = f.ctrl().transform().parent()->gameObject()->GetComponent<Collider>();
    ASSERT_TRUE(runner);
    line->OnTriggerEnter(*runner);
    GameManager::LevelEnding.Invoke();
    GameManager::GunLoad.Invoke();
    EXPECT_EQ(loads, 2);  // the raise itself went out...
    ASSERT_TRUE(f.UntilFinished());
    // ...but the finish ran once: one pair in the gun, one shot.
    EXPECT_EQ(f.Key("endGroup")["models"], 2);
    std::vector<GameObject*> kids = EndGroupController::Instance->gameObject()->children();
    int models = int(std::count_if(kids.begin(), kids.end(),
                                   [](GameObject* k) { return k->name.find('/') != std::string::npos; }));
    EXPECT_EQ(models, 2);
    EXPECT_EQ(GunFinish::Instance->chosenBlock, 3);
}

struct BalloonCase {
    float hearts, multiplier;
    float size, flight;
    bool inflates;
};

class BalloonFinishTest : public ::testing::TestWithParam<BalloonCase> {};

// The whole balloon finish on the real second level: tied to the runner at the finish line,
// inflated, carried along and popped over a block, the pair falling onto it.
TEST_P(BalloonFinishTest, TheRideLastsLongerTheMoreHearts) {
    const BalloonCase c = GetParam();
    FinishFixture f(2);
    ASSERT_EQ(GameManager::Level, 2);
    GameManager::heartsMultiplier = c.multiplier;
    f.RunToFinish(c.hearts);
    std::vector<std::string> phases;
    float inflateAt = -1, moveAt = -1, popAt = -1;
    float grown = 0;
    ASSERT_TRUE(f.game.RunUntil(
        [&] {
            auto fin = f.Key("finish");
            std::string p = fin["phase"];
            if (p == "inflating" || p == "moving") grown = std::max(grown, fin["heartSize"].get<float>());
            if (phases.empty() || phases.back() != p) {
                phases.push_back(p);
                if (p == "inflating") inflateAt = Time::time;
                if (p == "moving") moveAt = Time::time;
                if (p == "popped") popAt = Time::time;
            }
            return GameManager::gameState == GameState::LevelFinished;
        },
        40));
    std::vector<std::string> expected = {"none", "inflating", "moving", "popped", "landed"};
    if (!c.inflates) expected.erase(expected.begin() + 1);  // no hearts: off at once
    if (!c.inflates) {
        ASSERT_FALSE(phases.empty());
        // The ride starts within the frame the finish line is crossed.
        phases.erase(std::remove(phases.begin(), phases.end(), std::string("inflating")), phases.end());
    }
    EXPECT_EQ(phases, expected);
    if (c.inflates) {
        EXPECT_NEAR(moveAt - inflateAt, 3.0f, 0.05f);
    }
    EXPECT_NEAR(popAt - moveAt, c.flight, 0.05f);
    EXPECT_NEAR(grown, c.size, 0.01f);  // read a frame into the shrinking
    BallonController& b = *BallonController::Instance;
    EXPECT_FLOAT_EQ(b.flightTime, c.flight);
    // The pair came down on a block, whose number is the run's multiplier now.
    auto finish = f.Key("finish");
    ASSERT_GE(finish["block"].get<int>(), 0);
    EXPECT_EQ(GameManager::CurrentHeartsMultiplier, finish["number"].get<int>());
    EXPECT_EQ(f.Key("endGroup")["pose"], "Fall");
    EXPECT_TRUE(f.game.scene.System<FinishFeedbackLog>().Has("feedback pop"));
    // The rig goes a second after the pop.
    f.game.Seconds(1.1f);
    EXPECT_EQ(f.game.scene.Find("BallonPositioner"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Hearts, BalloonFinishTest,
                         ::testing::Values(BalloonCase{0, 1, 1, 2, false},     // no hearts: no inflation, 2 s
                                           BalloonCase{45, 1, 4.5f, 3, true},  // 4.5 in 3 s, 3 s ride
                                           BalloonCase{90, 2, 4.5f, 3, true},
                                           BalloonCase{300, 1, 6, 9.5f, true}));  // both clamped

// The longer ride ends on a farther block.
TEST(BalloonFinish, MoreHeartsLandFarther) {
    int blocks[2];
    const float hearts[2] = {0, 300};
    for (int i = 0; i < 2; ++i) {
        FinishFixture f(2);
        f.RunToFinish(hearts[i]);
        ASSERT_TRUE(f.UntilFinished(40));
        blocks[i] = f.Key("finish")["block"];
    }
    EXPECT_LT(blocks[0] + 5, blocks[1]);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// The level file's finishes are checked when the game starts: a gun row too short for the aim
// and balloon blocks that miss a point where the ride can end are reported (the level still
// plays, landing on the last block).
TEST(FinishCheck, ShortRowsAndUncoveredRidesAreReported) {
    auto level = [](const char* finish, int count, float at, float spacing) {
        LevelDesc l;
        l.name = "check";
        l.segments.push_back({"start", {}});
        SegmentDesc f{"finish", {}};
        f.items.push_back({finish, 14, 0, nlohmann::json::object()});
        f.items.push_back({"multiplierBlocks", at, 0, {{"count", count}, {"spacing", spacing}}});
        l.segments.push_back(f);
        l.segments.push_back({"straight", {}});
        return l;
    };
    EXPECT_TRUE(FinishAssembly::CheckLevel(level("gunFinish", 12, 18, 2.5f), 24, 3.5f).empty());
    auto gun = FinishAssembly::CheckLevel(level("gunFinish", 6, 18, 2.5f), 24, 3.5f);
    ASSERT_EQ(gun.size(), 1u);
    EXPECT_NE(gun[0].find("6 multiplier blocks"), std::string::npos) << gun[0];
    EXPECT_TRUE(FinishAssembly::CheckLevel(level("balloonFinish", 12, 18, 2.5f), 24, 3.5f).empty());
    // Six blocks end at 33: a long ride pops past them.
    EXPECT_EQ(FinishAssembly::CheckLevel(level("balloonFinish", 6, 18, 2.5f), 24, 3.5f).size(), 1u);
    // The shipped levels all pass.
    LevelCollection shipped = LevelContent::LoadLevels(24.0f, 3.0f);
    ASSERT_FALSE(shipped.empty());
    for (const LevelDesc& l : shipped.levels)
        EXPECT_TRUE(FinishAssembly::CheckLevel(l, 24, 3.5f).empty()) << l.name;
}

}  // namespace
}  // namespace lumo
