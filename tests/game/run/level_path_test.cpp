/*
 * Checks how a level gets its shape and content, from single path points up to the level the game
 * starts on. The path hooks run against a bare generator, one point at a time, so each heading can
 * be compared exactly. The file and settings tests catch log lines in a sink, because bad data is
 * reported and then skipped or replaced, not fatal. The last tests build the full scene and read
 * the generator and follower there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/tuning.h"
#include "game/run/level_content.h"
#include "game/run/level_path.h"
#include "game/run/level_platform_color_change.h"
#include "game/run/turn_path.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/path/level_generator.h"
#include "platform/render/mesh_renderer.h"
#include "run_fixture.h"

namespace lumo {
namespace {

// A bare generator and the hook under test, driven by hand one point at a time.
struct HookBench {
    Scene scene;
    // Members are built in the order they are declared, so scene must stay above gen.
    LevelGenerator* gen = scene.CreateGameObject("gen")->AddComponent<LevelGenerator>();
    GameObject* Segment(const std::string& tag) {
        GameObject* s = scene.CreateGameObject("seg");
        s->tag = tag;
        return s;
    }
    // Runs one segment's points through the hooks as the generator does; returns the yaw after each.
    std::vector<float> Lay(PathHooks& h, GameObject& seg) {
        std::vector<float> yaws;
        h.BeforeSegment(*gen, seg);
        for (int i = 0; i < gen->controlPointsPerSegment; ++i) {
            // The hook changes a copy of the last point, and the result is written back so that
            // the next point carries on from it. Skipping the write would start every point from
            // the same place.
            PathPoint p = gen->lastPoint;
            h.OnPoint(*gen, p, i);
            gen->lastPoint = p;
            yaws.push_back(gen->heading.y);
        }
        return yaws;
    }
};

TEST(LevelPathShape, TurnSegmentsAlternateAndSplitTheAngleByWholeDegrees) {
    HookBench b;
    auto* path = b.scene.CreateGameObject("path")->AddComponent<LevelPath>();
    b.gen->controlPointsPerSegment = 5;
    // 90 / 5 = 18 degrees a point. The next turn bends back the other way, and the straight piece
    // between them keeps its heading without upsetting that alternation.
    EXPECT_EQ(b.Lay(*path, *b.Segment("LevelTurn")), (std::vector<float>{18, 36, 54, 72, 90}));
    EXPECT_EQ(b.Lay(*path, *b.Segment("")), (std::vector<float>{90, 90, 90, 90, 90}));
    EXPECT_EQ(b.Lay(*path, *b.Segment("LevelTurn")), (std::vector<float>{72, 54, 36, 18, 0}));
    // With 4 points each turns 22 degrees: 88 in all.
    b.gen->controlPointsPerSegment = 4;
    // 90 / 4 = 22.5 is cut to 22, so four points fall 2 degrees short of a right angle.
    EXPECT_EQ(b.Lay(*path, *b.Segment("LevelTurn")).back(), 88.0f);
}

TEST(LevelPathShape, StartSegmentBeginsAtTheOriginEvenAfterTurns) {
    HookBench b;
    auto* path = b.scene.CreateGameObject("path")->AddComponent<LevelPath>();
    b.Lay(*path, *b.Segment("LevelTurn"));
    b.Lay(*path, *b.Segment(""));
    ASSERT_GT(glm::length(b.gen->lastPoint.position), 1.0f);
    // A rotation that is not zero, so that the reset has something to clear.
    b.gen->lastPoint.rotation = {0, 45, 0};
    GameObject* start = b.Segment("LevelStart");
    // Called one by one instead of through Lay, to see resetPos set before the first point and
    // cleared by it.
    path->BeforeSegment(*b.gen, *start);
    EXPECT_TRUE(path->resetPos);
    PathPoint p = b.gen->lastPoint;
    path->OnPoint(*b.gen, p, 0);
    EXPECT_EQ(p.position, Vec3(0));
    EXPECT_EQ(p.rotation, Vec3(0));
    EXPECT_TRUE(p.autoRotation);
    EXPECT_FALSE(path->resetPos);
    // The next point steps on from there.
    b.gen->lastPoint = p;
    PathPoint q = p;
    path->OnPoint(*b.gen, q, 1);
    EXPECT_NEAR(glm::length(q.position), b.gen->pointSpacing, 1e-4f);
}

TEST(LevelPathShape, TurnPathTurnsEverySegmentByARealShare) {
    HookBench b;
    auto* path = b.scene.CreateGameObject("path")->AddComponent<TurnPath>();
    b.gen->controlPointsPerSegment = 7;
    // Either direction is accepted below; the seed only keeps the run repeatable.
    Rng::Game().Seed(3);
    for (int s = 0; s < 4; ++s) {
        float before = b.gen->heading.y;
        std::vector<float> yaws = b.Lay(*path, *b.Segment(""));
        EXPECT_NEAR(std::abs(yaws.back() - before), 90.0f, 1e-3f);
        // The share is a fraction here, about 12.86 degrees. Whole degrees would give 7 x 12 = 84
        // and miss the right angle.
        EXPECT_NEAR(std::abs(yaws[0] - before), 90.0f / 7.0f, 1e-4f);
    }
}

TEST(PlatformTiling, DecorIdsGiveTheirScalesAndTheCycleWraps) {
    Scene scene;
    GameObject* go = scene.CreateGameObject("platform");
    auto* rend = go->AddComponent<MeshRenderer>();
    auto* tiling = go->AddComponent<LevelPlatformColorChange>();
    // The tiling component finds the renderer on its own object, so the renderer is added first.
    ASSERT_EQ(tiling->rend, rend);
    struct Case {
        int id;
        float x;
    };
    // Ids from 0 to 5 pick a scale along x only. Those outside, such as 6 and -1, give the plain
    // scale of 1.
    for (Case c : {Case{0, 1.0f}, Case{1, 1.3f}, Case{2, 1.5f}, Case{3, 1.7f}, Case{4, 2.0f}, Case{5, 2.2f},
                   Case{6, 1.0f}, Case{-1, 1.0f}}) {
        tiling->NextColor(c.id);
        EXPECT_FLOAT_EQ(rend->material.tiling.x, c.x) << c.id;
        EXPECT_FLOAT_EQ(rend->material.tiling.y, 1.0f);
    }
    std::vector<float> seen;
    // Despite its name RndColor walks the scales in order. Eight calls pass all six and show the
    // first two again, and the NextColor calls above do not shift the start.
    for (int i = 0; i < 8; ++i) {
        tiling->RndColor();
        seen.push_back(rend->material.tiling.x);
    }
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 1.3f, 1.5f, 1.7f, 2.0f, 2.2f, 1.0f, 1.3f}));
}

TEST(LevelFile, ShippedLevelsAllLoadAndGrow) {
    std::vector<std::string> complaints;
    SetLogSink([&](LogLevel l, const std::string& line) {
        if (l >= LogLevel::Warn) complaints.push_back(line);
    });
    LevelCollection c = LevelContent::LoadLevels(24.0f, 3.0f);
    // Removed before the checks because the sink writes to a local vector.
    SetLogSink(nullptr);
    // The message is put together only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(complaints.empty()) << complaints.front();
    ASSERT_GE(c.levels.size(), 12u);
    EXPECT_LE(c.levels.front().segments.size(), c.levels.back().segments.size());
    // Every kind of thing a segment can hold shows up somewhere.
    std::vector<std::string> types = LevelContent::ItemTypes();
    // Each type found in a level is struck off; what is left at the end appears in no level.
    for (const LevelDesc& l : c.levels)
        for (const SegmentDesc& s : l.segments)
            for (const LevelItem& i : s.items)
                types.erase(std::remove(types.begin(), types.end(), i.type), types.end());
    std::string missing;
    for (auto& t : types) missing += t + " ";
    EXPECT_TRUE(types.empty()) << missing;
}

TEST(LevelFile, ADamagedEntryIsReportedAndThatLevelSkipped) {
    std::string text;
    ASSERT_TRUE(ReadTextFile(AssetPath("levels.json"), text));
    nlohmann::json j = nlohmann::json::parse(text);
    size_t count = j["levels"].size();
    // Indexes count from 0 and the report counts from 1, so [2], [4] and the first item come back
    // as level 3, segment 5, item 1.
    j["levels"][2]["segments"][4]["items"] = {{{"type", "spring"}, {"at", 3}, {"jump", "sideways"}}};
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    LevelCollection c = LevelContent::ParseLevels(j.dump(), 24.0f, 3.0f);
    SetLogSink(nullptr);
    // One bad item costs its whole level, but not the levels around it.
    EXPECT_EQ(c.levels.size(), count - 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("levels.json: level 3, segment 5: item 1: jump must be"), std::string::npos)
        << lines[0];
}

// Settings that would lay a level of nothing or stop the runner are reported and replaced.
TEST(RunSettings, OutOfRangeValuesFallBackAndTheGameStillStarts) {
    // Set before the fixture exists, since the scene takes these values while it is being built.
    Tuning::Override("run.pointSpacing", 0);
    Tuning::Override("run.controlPointsPerSegment", -3);
    Tuning::Override("run.moveSpeed", -5);
    Tuning::Override("run.ClampX", 0);
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel l, const std::string& line) {
        if (l >= LogLevel::Warn) lines.push_back(line);
    });
    {
        // The inner block ends the scene before the settings are reloaded.
        RunFixture run;
        SetLogSink(nullptr);
        EXPECT_EQ(GameManager::gameState, GameState::LevelStart);
        LevelGenerator* gen = LevelGenerator::Instance;
        ASSERT_NE(gen, nullptr);
        EXPECT_FLOAT_EQ(gen->pointSpacing, 6.0f);
        EXPECT_EQ(gen->controlPointsPerSegment, 4);
        EXPECT_GT(gen->LevelLength(), 100.0f);
        EXPECT_EQ(run.ctrl().moveSpeed, 10);
        EXPECT_FLOAT_EQ(run.ctrl().ClampX, 2.4f);
        // Held from the start, the runner gets going.
        run.Play();
        run.touch().OnBeginDrag();
        run.game.Seconds(1.0f);
        // One second at the replacement speed of 10 covers about 10 units.
        EXPECT_NEAR(run.follower().levelDistance(), 10.0f, 0.5f);
    }
    // The overrides are shared by the whole process and would otherwise reach later tests.
    Tuning::Reload();
    auto said = [&](const std::string& what) {
        for (const std::string& l : lines)
            if (l.find(what) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(said("tuning.json: run.pointSpacing = 0 lies outside"));
    EXPECT_TRUE(said("tuning.json: run.controlPointsPerSegment = -3 lies outside"));
    EXPECT_TRUE(said("tuning.json: run.moveSpeed = -5 lies outside"));
    EXPECT_TRUE(said("tuning.json: run.ClampX = 0 lies outside"));
}

class LevelInSceneTest : public ::testing::Test, public RunFixture {};

TEST_F(LevelInSceneTest, TheGameStartsOnLevelOneLaidFromTheFile) {
    LevelGenerator* gen = LevelGenerator::Instance;
    ASSERT_NE(gen, nullptr);
    EXPECT_TRUE(gen->ready);
    EXPECT_EQ(gen->levelNumber, 1);
    ASSERT_GE(gen->segments.size(), 3u);
    EXPECT_EQ(gen->segments.front().tag, "LevelStart");
    EXPECT_NEAR(glm::length(gen->segments.front().position), 0.0f, 1e-4f);
    // The runner waits on the first segment.
    EXPECT_EQ(follower().currentSegment, 0);
    EXPECT_FALSE(follower().advancing);
    // Next level: GameManager asks, the runner goes back to the start of the new one.
    GameManager::LevelLoadNext.Invoke();
    EXPECT_TRUE(game.StartLevel());
    // The generator and GameManager each hold a level number, and the two must agree.
    EXPECT_EQ(gen->levelNumber, 2);
    EXPECT_EQ(GameManager::Level, 2);
    EXPECT_EQ(follower().currentSegment, 0);
}

}  // namespace
}  // namespace lumo
