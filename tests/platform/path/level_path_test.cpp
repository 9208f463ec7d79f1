/*
 * Tests how level descriptions become a path and how a follower travels along it. LevelCollection
 * parses and checks the JSON, LevelGenerator lays the chosen level as segments through the hooks,
 * and PathFollower moves along them, waking segments ahead while old ones behind are removed. The
 * fixture wires these together before the first frame, because that frame lays the first level.
 * Laying a level sends the follower to its start at once, while the ready event waits for a later
 * frame. Distances in the tests rest on segments of about 20 units.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/main_loop.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/path/level_collection.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_follower.h"
#include "platform/path/path_segment.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

// Level numbers start at 1, so repeatFrom 2 means "b". Number 3 is "c", the one level here with a
// turn, and the generator tests begin on it.
const char* kThreeLevels = R"({
  "repeatFrom": 2,
  "levels": [
    {"name": "a", "segments": [{"kind": "start"}, {"kind": "finish"}]},
    {"name": "b", "segments": [{"kind": "start"}, {"kind": "straight"}, {"kind": "finish"}]},
    {"name": "c", "segments": [{"kind": "start"}, {"kind": "turn"}, {"kind": "straight"}, {"kind": "finish"}]}
  ]})";

TEST(LevelCollection, RepeatsFromTheGivenLevelAfterTheLast) {
    LevelCollection c = LevelCollection::Parse(kThreeLevels, {});
    ASSERT_EQ(c.levels.size(), 3u);
    std::vector<std::string> order;
    // After the three levels the numbers cycle through the last two: 4 gives "b", 5 gives "c" and
    // 6 gives "b" again.
    for (int n = 1; n <= 8; ++n) order.push_back(c.ForNumber(n)->name);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "b", "c", "b", "c", "b"}));
    // A number below 1 gives the first level.
    EXPECT_EQ(c.ForNumber(0)->name, "a");
}

TEST(LevelCollection, StraightRunOutMayFollowTheFinish) {
    LevelCollection c = LevelCollection::Parse(
        R"({"levels": [{"segments": [{"kind": "start"}, {"kind": "finish"}, {"kind": "straight"}, {"kind": "straight"}]}]})",
        {});
    ASSERT_EQ(c.levels.size(), 1u);
    EXPECT_EQ(c.levels[0].segments.size(), 4u);
}

TEST(LevelCollection, BrokenLevelsAreReportedAndSkipped) {
    struct Case {
        std::string level;
        const char* message;
    };
    std::string manySegments = R"({"segments": [{"kind": "start"})";
    // One start, 63 straights and one finish make 65 segments, one over the limit of 64.
    for (int i = 0; i < 63; ++i) manySegments += R"(, {"kind": "straight"})";
    manySegments += R"(, {"kind": "finish"}]})";
    std::string manyItems = R"({"segments": [{"kind": "start", "items": [{"type": "fan"})";
    // The first fan and 32 more make 33 items, one over the limit of 32.
    for (int i = 0; i < 32; ++i) manyItems += R"(, {"type": "fan"})";
    manyItems += R"(]}, {"kind": "finish"}]})";
    std::vector<Case> cases = {
        {R"({"segments": [{"kind": "start"}, {"kind": "bridge"}, {"kind": "finish"}]})",
         "levels.json: level 2, segment 2: unknown kind \"bridge\""},
        {R"({"segments": [{"kind": "straight"}, {"kind": "finish"}]})",
         "levels.json: level 2, segment 1: the first segment must be a start"},
        {R"({"segments": [{"kind": "start"}, {"kind": "straight"}]})",
         "levels.json: level 2, segment 2: the last segment must be a finish"},
        {R"({"segments": [{"kind": "start"}, {"kind": "finish"}, {"kind": "turn"}]})",
         "levels.json: level 2, segment 3: only straight segments may follow the finish"},
        {R"({"segments": [{"kind": "start"}, {"kind": "finish"}, {"kind": "finish"}]})",
         "levels.json: level 2, segment 3: a level has only one finish segment"},
        {R"({"segments": [{"kind": "start", "items": [{"type": "fan", "at": "far"}]}, {"kind": "finish"}]})",
         "levels.json: level 2, segment 1: item 1: at is not a number"},
        {R"({"segments": [{"kind": "start", "items": [{"type": "fan", "at": 500}]}, {"kind": "finish"}]})",
         "levels.json: level 2, segment 1: item 1: at 500"},
        {R"({"segments": [{"kind": "start", "items": [{"type": "teapot"}]}, {"kind": "finish"}]})",
         "levels.json: level 2, segment 1: item 1: unknown type \"teapot\""},
        {R"({"segments": 7})", "levels.json: level 2: no segments list"},
        {R"({"segments": [{"kind": "start", "items": [{"type": "fan", "x": 1e300}]}, {"kind": "finish"}]})",
         "levels.json: level 2, segment 1: item 1: x is not a number"},
        {manySegments, "levels.json: level 2: 65 segments, more than the 64 a level may have"},
        {manyItems, "levels.json: level 2, segment 1: 33 items, more than the 32 a segment may hold"},
        {R"({"name": ")" + std::string(65, 'n') +
             R"(", "segments": [{"kind": "start"}, {"kind": "finish"}]})",
         "levels.json: level 2: the name is longer than 64 bytes"},
    };
    for (const Case& c : cases) {
        // The broken level sits between two good ones, so messages must name level 2 and reading
        // must carry on to "after".
        std::string text =
            std::string(
                R"({"levels": [{"name": "good", "segments": [{"kind": "start"}, {"kind": "finish"}]}, )") +
            c.level + R"(, {"name": "after", "segments": [{"kind": "start"}, {"kind": "finish"}]}]})";
        LevelCollection::Options o;
        // With "fan" as the one known item type, "teapot" is refused.
        o.itemTypes = {"fan"};
        std::vector<std::string> lines;
        // The sink captures the local list by reference, so it is taken off again before the list
        // goes out of scope.
        SetLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
        LevelCollection col = LevelCollection::Parse(text, o);
        SetLogSink(nullptr);
        ASSERT_EQ(col.levels.size(), 2u) << c.level;
        EXPECT_EQ(col.levels[1].name, "after");
        // Each broken level gives exactly one line, with its first-found problem and not a chain
        // of follow-up errors.
        ASSERT_EQ(lines.size(), 1u) << c.level;
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
    }
}

TEST(LevelCollection, AFileOfTooManyLevelsIsReadUpToTheBound) {
    std::string text = R"({"levels": [)";
    // All 2000 levels are valid, so the bound is the one thing there is to report.
    for (int i = 0; i < 2000; ++i)
        text += std::string(i ? ", " : "") + R"({"segments": [{"kind": "start"}, {"kind": "finish"}]})";
    text += "]}";
    std::vector<std::string> lines;
    SetLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    LevelCollection col = LevelCollection::Parse(text, {});
    SetLogSink(nullptr);
    EXPECT_EQ(col.levels.size(), 500u);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(
        lines[0].find("levels.json: 2000 levels, more than the 500 a file may hold; the first 500 are read"),
        std::string::npos)
        << lines[0];
}

TEST(LevelCollection, UnreadableFileGivesNoLevels) {
    EXPECT_TRUE(LevelCollection::Parse("{ not json", {}).empty());
    EXPECT_TRUE(LevelCollection::Parse(R"({"levels": 3})", {}).empty());
}

// A generator that turns every "turn" segment by 90 degrees over its points.
struct QuarterTurns : PathHooks {
    // BeforeSegment sets these flags once per segment, and OnPoint reads them for each point of
    // that segment.
    bool turning = false, atStart = false;
    void BeforeSegment(LevelGenerator&, GameObject& seg) override {
        // The tags come from the fixture's segment templates; a turn laid without its template
        // would run straight.
        turning = seg.tag == "LevelTurn";
        atStart = seg.tag == "LevelStart";
    }
    void OnPoint(LevelGenerator& g, PathPoint& p, int i) override {
        PathHooks::OnPoint(g, p, i);
        // Four points share the quarter turn, 22.5 degrees each. The heading changes before the
        // step is taken, so the turn's first point already bends.
        if (turning) g.heading.y += 90.0f / g.controlPointsPerSegment;
        // The very first point of a level is pinned to the origin, and the others continue from
        // where the path stands. The base hook has run by then, so this position is the one that
        // stays.
        p.position = atStart ? Vec3(0) : g.StepAhead();
        atStart = false;
    }
};

// Builds a generator and a follower in one scene, with the settings in place before a frame runs.
// The main loop takes the scene by reference, so scene is declared first. The hooks object is a
// member because the generator keeps a pointer to it.
struct GeneratorFixture : ::testing::Test {
    Scene scene;
    MainLoop loop{scene};
    LevelGenerator* gen = nullptr;
    PathFollower* follower = nullptr;
    QuarterTurns hooks;
    int readyCount = 0;
    std::vector<int> activations;

    void SetUp() override {
        gen = scene.CreateGameObject("Generator")->AddComponent<LevelGenerator>();
        gen->levels = LevelCollection::Parse(kThreeLevels, {});
        gen->segmentTemplates["turn"] = {"LevelTurn", nullptr};
        gen->segmentTemplates["start"] = {"LevelStart", [this](GameObject& root, PathSegment& seg) {
                                              // Registered for the start segment only; it notes
                                              // the index of the segment that was activated.
                                              seg.AddActivationListener(
                                                  &root, [this](int i) { activations.push_back(i); });
                                          }};
        gen->hooks = &hooks;
        gen->controlPointsPerSegment = 4;
        // Four points 5 units apart give a segment of about 20 units, so the four segments of "c"
        // begin near 0, 20, 40 and 60.
        gen->pointSpacing = 5;
        // From the start, 25 units reach into the second segment but not the third.
        gen->activationDistance = 25;
        // The generator starts at number 3, which is "c".
        gen->firstLevelNumber = [] { return 3; };
        LevelGenerator::LevelReady.Add(nullptr, [this] { ++readyCount; });
        follower = scene.CreateGameObject("Runner")->AddComponent<PathFollower>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Frame(1.0f / 60);
    }
};

TEST_F(GeneratorFixture, LaysTheFirstLevelAfterStartAndReportsReadyOnce) {
    // Setting up the components lays nothing yet; the first frame does.
    EXPECT_EQ(readyCount, 0);
    Frames(1);
    EXPECT_TRUE(gen->ready);
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(gen->levelNumber, 3);
    ASSERT_EQ(gen->segments.size(), 4u);
    EXPECT_EQ(gen->segments[0].tag, "LevelStart");
    EXPECT_EQ(gen->segments[1].tag, "LevelTurn");
    EXPECT_NEAR(glm::length(gen->segments[0].position), 0.0f, 1e-4f);
    // Every segment is laid as long as its points say, near enough for a smooth curve.
    for (auto& s : gen->segments) EXPECT_NEAR(s.pathLength, 20.0f, 1.0f);
    // After the quarter turn the path heads right (+x).
    Vec3 dir = gen->segments[3].rotation * kForward;
    EXPECT_NEAR(dir.x, 1.0f, 0.02f);
    // Other kinds of segment have no listener here, so their waking leaves no entry.
    EXPECT_EQ(activations, (std::vector<int>{0}));
    // Near segments are awake, far ones wait.
    EXPECT_TRUE(gen->Segment(1)->gameObject()->activeSelf());
    // The last segment begins near 60 units, well past the waking distance of 25.
    EXPECT_FALSE(gen->Segment(3)->gameObject()->activeSelf());
}

TEST_F(GeneratorFixture, FollowerMovesAtItsSpeedAlongTheArcAndWakesSegmentsAhead) {
    Frames(1);
    follower->TeleportToFirstSegment(true);
    follower->speed = 10;
    follower->advancing = true;
    float before = follower->levelDistance();
    // 60 frames are one second: 10 units at speed 10, half of a 20-unit segment.
    Frames(60);
    EXPECT_NEAR(follower->levelDistance() - before, 10.0f, 0.01f);
    EXPECT_EQ(follower->currentSegment, 0);
    EXPECT_NEAR(follower->fraction(), 0.5f, 0.05f);
    Frames(240);  // 50 units: into the third segment
    EXPECT_EQ(follower->currentSegment, 2);
    // At 50 units the last segment begins about 10 units ahead, inside the waking distance.
    EXPECT_TRUE(gen->Segment(3)->gameObject()->activeSelf());
    // Passed segments beyond the one just behind are removed.
    EXPECT_EQ(gen->Segment(0), nullptr);
    // The segment just behind the follower is kept, while the one before it is gone.
    EXPECT_NE(gen->Segment(1), nullptr);
    // Running off the end stops at the end.
    Frames(300);
    // Another 50 units would lead to 100, past the path's end near 80, so the follower is held at
    // the end of the last segment.
    EXPECT_EQ(follower->currentSegment, 3);
    EXPECT_NEAR(follower->fraction(), 1.0f, 1e-4f);
    follower->PlaceAtFraction(0.55f);
    EXPECT_NEAR(follower->fraction(), 0.55f, 1e-4f);
}

TEST_F(GeneratorFixture, NextAndRestartEachEndWithReady) {
    Frames(1);
    follower->TeleportToFirstSegment(true);
    follower->speed = 60;
    follower->advancing = true;
    Frames(60);
    // The follower has to be well into the level, or the reset checked below would prove nothing.
    ASSERT_GT(follower->currentSegment, 1);
    gen->NextLevel();
    EXPECT_EQ(readyCount, 1);  // not inside the call that asked
    // The follower is back at the start of the new level before anyone is told.
    EXPECT_EQ(follower->currentSegment, 0);
    EXPECT_FLOAT_EQ(follower->distance, 0.0f);
    Frames(1);
    EXPECT_EQ(readyCount, 2);
    EXPECT_EQ(gen->levelNumber, 4);
    EXPECT_EQ(gen->segments.size(), 3u);  // level 4 repeats from "b"
    gen->RestartLevel();
    Frames(1);
    // A restart keeps the level number but reports ready again, so listeners cannot take each
    // report for a new level.
    EXPECT_EQ(readyCount, 3);
    EXPECT_EQ(gen->levelNumber, 4);
    // The old level's object, named after its number and name, is gone once the next has been
    // laid.
    EXPECT_EQ(scene.Find("Level 3 c"), nullptr);
}

TEST_F(GeneratorFixture, TeleportIsAtOnceOrAShortGlideBack) {
    Frames(1);
    follower->TeleportToFirstSegment(true);
    follower->speed = 20;
    follower->advancing = true;
    Frames(60);
    follower->advancing = false;
    Vec3 away = follower->transform().position();
    // The start is noted while its segment still stands, for the distance checks below.
    Vec3 start = gen->segments[0].position;
    ASSERT_GT(glm::distance(away, start), 15.0f);

    follower->TeleportToFirstSegment(false);
    // The place on the path changes at once, and the visible position alone glides. Code that asks
    // for the segment or distance during the glide already gets the start.
    EXPECT_EQ(follower->currentSegment, 0);
    EXPECT_FLOAT_EQ(follower->distance, 0.0f);
    EXPECT_LT(glm::distance(follower->transform().position(), away), 0.5f);  // still where it was
    // Half the glide time, turned into frames at 60 a second.
    Frames(int(follower->glideTime * 60 / 2));
    float half = glm::distance(follower->transform().position(), start);
    // Halfway, the runner must be more than a unit from both ends, which rules out a jump as well
    // as a glide that has not begun.
    EXPECT_GT(half, 1.0f);
    EXPECT_LT(half, glm::distance(away, start) - 1.0f);
    // The two extra frames make up for the fraction lost when the frame count is cut to a whole
    // number.
    Frames(int(follower->glideTime * 60 / 2) + 2);
    EXPECT_LT(glm::distance(follower->transform().position(), start), 1e-3f);

    Frames(30);
    follower->advancing = true;
    // Half a second at speed 20 takes the runner about 10 units away again. The check then follows
    // the teleport with no frame between, so the move must happen inside the call.
    Frames(30);
    follower->TeleportToFirstSegment(true);
    EXPECT_LT(glm::distance(follower->transform().position(), start), 1e-3f);
}

TEST_F(GeneratorFixture, AnActivationListenerMayLayTheNextLevel) {
    int asked = 0;
    gen->segmentTemplates["straight"] = {"", [this, &asked](GameObject& root, PathSegment& seg) {
                                             seg.AddActivationListener(&root, [this, &asked](int) {
                                                 // Asks once only. The long level has straights with
                                                 // this same listener, and each of them would
                                                 // otherwise call for yet another level.
                                                 if (asked++ == 0) gen->NextLevel();
                                             });
                                         }};
    // The next level is longer, so its segment list cannot stay where the old one was.
    std::string next = R"({"name": "long", "segments": [{"kind": "start"})";
    for (int i = 0; i < 12; ++i) next += R"(, {"kind": "straight"})";
    next += R"(, {"kind": "finish"}]})";
    std::string text = kThreeLevels;
    // The last closing bracket ends the levels list, so the new level goes in as its fourth entry.
    text.insert(text.rfind(']'), ", " + next);
    gen->levels = LevelCollection::Parse(text, {});
    ASSERT_EQ(gen->levels.levels.size(), 4u);
    Frames(1);
    ASSERT_EQ(gen->levelNumber, 3);
    ASSERT_FALSE(gen->Segment(2)->activated);  // the straight lies beyond the waking distance
    follower->TeleportToFirstSegment(true);
    follower->speed = 30;
    follower->advancing = true;
    // At half a unit per frame, the straight near 40 comes within 25 units after about 30 frames.
    // NextLevel therefore runs in the middle of the follower's travel, while the old segments are
    // in use.
    Frames(60);
    EXPECT_GE(asked, 1);
    EXPECT_EQ(gen->levelNumber, 4);
    // One start, 12 straights and one finish. A leftover from the old level would change the
    // count.
    ASSERT_EQ(gen->segments.size(), 14u);
    // About 15 units remain to travel after the switch, less than one segment, so the follower is
    // still in the first.
    EXPECT_EQ(follower->currentSegment, 0);
    follower->advancing = false;
    Frames(2);
    EXPECT_TRUE(gen->Segment(0)->activated);
    // One report for the first level and one for the level laid from inside the listener.
    EXPECT_EQ(readyCount, 2);
}

TEST_F(GeneratorFixture, NoLevelsLaysAFallbackSoTheGameStillStarts) {
    // This text is not JSON, so the collection is empty and the generator has no level to pick.
    gen->levels = LevelCollection::Parse("broken", {});
    Frames(1);
    EXPECT_TRUE(gen->ready);
    // The fallback has at least two segments and is reported as ready like a normal level.
    EXPECT_GE(gen->segments.size(), 2u);
}

}  // namespace
