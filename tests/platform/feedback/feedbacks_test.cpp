/*
 * Runs feedback sequences against fake audio and haptics and checks when each step fires, when a
 * sequence ends early and how broken definitions are reported. The fixture loads two sequences and
 * records particle and shake calls together with the game time. Tests start a sequence with Play
 * and then step the main loop at 60 frames a second, since delayed steps need frames to pass. A
 * last test loads the game's own sequence file and expects no log lines.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/main_loop.h"
#include "platform/audio/audio.h"
#include "platform/core/assets.h"
#include "platform/core/time.h"
#include "platform/feedback/feedbacks.h"
#include "platform/scene/game_object.h"
#include "platform/services/fakes.h"
#include "platform/services/services.h"
#include "support/log_capture.h"

using namespace lumo;

namespace {
struct FeedbacksTest : ::testing::Test {
    Scene scene;
    MainLoop loop{scene};
    // Members are built in declaration order, so the fakes are in place before audio and feedbacks
    // are fetched and before a test plays something.
    ServiceFakes fakes = scene.System<Services>().UseFakes();
    Audio& audio = scene.System<Audio>();
    Feedbacks& feedbacks = scene.System<Feedbacks>();
    GameObject* box = scene.CreateGameObject("Box");
    std::vector<std::pair<float, std::string>> particles, shakes;

    void SetUp() override {
        audio.AddClip("ding", SoundClip{"", std::vector<float>(100, 0.1f), 48000});
        feedbacks.particles = [this](GameObject& at, const std::string& e) {
            particles.emplace_back(Time::time, at.name + ":" + e);
        };
        feedbacks.cameraShake = [this](float strength, float duration, int) {
            shakes.emplace_back(Time::time, std::to_string(strength));
        };
        // Delays add up from step to step. The sound fires at 0 s, the pulse at 0.2, both particle
        // effects at 0.5, and the punch and shake at 1.0.
        auto doc = nlohmann::json::parse(R"({"sequences": {
            "collect": [{"sound": "ding", "pitch": 1.5}, {"delay": 0.2, "haptic": "Light"},
                        {"delay": 0.3, "particles": "sparks"}, {"particles": "more"},
                        {"delay": 0.5, "punch": 0.5, "duration": 0.2}, {"shake": 0.3}],
            "empty": []}})");
        // The count includes "empty": a sequence without steps is valid.
        ASSERT_EQ(feedbacks.Load(doc, "test"), 2);
    }
    void Frame() { loop.Frame(1.0f / 60.0f); }
    void Seconds(float s) {
        // The small margin keeps rounding in the sum from adding a frame. Seconds(0.15f) runs 9
        // frames and Seconds(0.1f) runs 6.
        for (float t = 0; t + 1e-4f < s; t += 1.0f / 60.0f) Frame();
    }
    int Sounds() const { return int(audio.fake()->Sounds().size()); }
};
}  // namespace

TEST_F(FeedbacksTest, StepsFireInOrderEachAfterItsDelay) {
    float t0 = Time::time;
    ASSERT_TRUE(feedbacks.Play(box, "collect"));
    // The first step needs no wait.
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(audio.recent().back().pitch, 1.5f);
    EXPECT_EQ(fakes.haptics->calls.size(), 0u);
    Seconds(0.15f);
    EXPECT_EQ(fakes.haptics->calls.size(), 0u);
    Seconds(0.1f);  // 0.25 s: the pulse at 0.2
    EXPECT_EQ(fakes.haptics->Names(), (std::vector<std::string>{"Light"}));
    EXPECT_TRUE(particles.empty());
    Seconds(0.3f);  // 0.55 s: both effects at 0.5, in order
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].second, "Box:sparks");
    EXPECT_EQ(particles[1].second, "Box:more");
    // A step can fire only on a frame, so it may be up to one frame away from its nominal time.
    EXPECT_NEAR(particles[0].first - t0, 0.5f, 1.0f / 60 + 1e-4f);
    EXPECT_EQ(feedbacks.playing(), 1);
    Seconds(0.5f);  // 1.05 s: punch and shake
    ASSERT_EQ(shakes.size(), 1u);
    EXPECT_NEAR(shakes[0].first - t0, 1.0f, 1.0f / 60 + 1e-4f);
    EXPECT_GT(std::fabs(box->transform().localScale().x - 1.0f), 0.01f);  // mid-punch
    // A sequence stops counting as playing once its last step has fired, even though the 0.2 s
    // punch it started is still moving the box.
    EXPECT_EQ(feedbacks.playing(), 0);
    Seconds(0.3f);
    EXPECT_NEAR(box->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(feedbacks.fired().front(), "collect:sound ding");
    EXPECT_EQ(feedbacks.fired().back(), "collect:shake");
}

TEST_F(FeedbacksTest, ASequenceStopsWhenItsObjectDies) {
    feedbacks.Play(box, "collect");
    // At 0.25 s the pulse has fired and the particles, due at 0.5 s, have not. The object's death
    // must therefore leave one haptic call and nothing after it.
    Seconds(0.25f);
    scene.Destroy(box);
    Seconds(1.5f);
    EXPECT_EQ(fakes.haptics->calls.size(), 1u);
    EXPECT_TRUE(particles.empty());
    EXPECT_TRUE(shakes.empty());
    EXPECT_EQ(feedbacks.playing(), 0);
}

TEST_F(FeedbacksTest, StopEndsOneObjectsSequencesAndLeavesTheOthers) {
    GameObject* other = scene.CreateGameObject("Other");
    feedbacks.Play(box, "collect");
    feedbacks.Play(other, "collect");
    feedbacks.Play(box, "collect");  // twice at once is fine
    EXPECT_EQ(feedbacks.playing(), 3);
    feedbacks.Stop(box);
    Seconds(0.6f);
    // Both of the box's runs are stopped, so the two effects at 0.5 s come from the other object's
    // single run.
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[0].second, "Other:sparks");
}

TEST_F(FeedbacksTest, NothingPlaysWithoutAnObjectOrAName) {
    LogCapture log;
    EXPECT_FALSE(feedbacks.Play(nullptr, "collect"));
    EXPECT_FALSE(feedbacks.Play(box, "nope"));
    EXPECT_FALSE(feedbacks.Play(box, "nope"));
    // The unknown name was asked for twice but logged once, and the null object added no line.
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.Contains("no sequence named 'nope'"));
    // An empty sequence plays successfully and is over at once, so nothing is left running.
    EXPECT_TRUE(feedbacks.Play(box, "empty"));
    EXPECT_EQ(feedbacks.playing(), 0);
    EXPECT_EQ(Sounds(), 0);
    // Hooks the game has not set leave their steps out.
    feedbacks.particles = nullptr;
    feedbacks.cameraShake = nullptr;
    feedbacks.Play(box, "collect");
    // 1.1 s takes the sequence past its last step at 1.0 s, so both unset hooks are reached.
    Seconds(1.1f);
    EXPECT_EQ(Sounds(), 1);
}

TEST_F(FeedbacksTest, BrokenSequencesAreReportedAndLeftOut) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"x": 1})", "is not a list of steps"},
        {R"([{"delay": 1}])", "step 0: needs exactly one of"},
        {R"([{"sound": "a", "haptic": "Light"}])", "step 0: needs exactly one of"},
        {R"([{"sound": "a"}, {"haptic": "Buzz"}])", "step 1: \"haptic\" is none of"},
        {R"([{"sound": "a", "delay": -1}])", "step 0: \"delay\" is not a number"},
        {R"([{"punch": [1, 2]}])", "\"punch\" is not a number or [x, y, z]"},
        {R"([{"shake": 99}])", "\"shake\" is not a strength"},
        {R"([{"sound": ""}])", "\"sound\" is not a name"},
        {R"([3])", "step 0: is not an object"},
    };
    for (const auto& c : cases) {
        FeedbackSequence s;
        std::string error;
        // ParseSequence returns false and puts the reason in error. Steps are numbered from 0, so
        // the bad second step of the "Buzz" case is reported as step 1.
        EXPECT_FALSE(Feedbacks::ParseSequence("s", nlohmann::json::parse(c.json), s, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " said: " << error;
    }
    LogCapture log;
    auto doc = nlohmann::json::parse(R"({"sequences": {"ok": [{"sound": "ding"}], "bad": [{"delay": 1}]}})");
    // One bad sequence does not reject the document: Load returns how many were accepted and logs
    // the rest under the given file name.
    EXPECT_EQ(feedbacks.Load(doc, "feedbacks.json"), 1);
    EXPECT_TRUE(log.Contains("feedbacks.json: bad: step 0: needs exactly one of"));
    EXPECT_TRUE(feedbacks.Has("ok"));
    EXPECT_FALSE(feedbacks.Has("bad"));
}

TEST(FeedbackContent, TheGamesSequencesAllLoad) {
    Scene scene;
    Feedbacks& feedbacks = scene.System<Feedbacks>();
    std::string text;
    ASSERT_TRUE(ReadTextFile(AssetPath("feedbacks.json"), text));
    auto doc = nlohmann::json::parse(text);
    LogCapture log;
    // Load's count falls short of the document's if even one sequence is refused.
    EXPECT_EQ(feedbacks.Load(doc, "feedbacks.json"), int(doc["sequences"].size()));
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}
