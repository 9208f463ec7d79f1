#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/app/main_loop.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

struct StepCounter : Component {
    int fixed = 0;
    int updates = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        lastFixedDelta = Time::deltaTime;
    }
    void Update() override { ++updates; }
};

// Phase order inside one frame, seen by a scene system and a component.
struct PhaseProbe : SceneSystem {
    std::vector<std::string>* out;
    explicit PhaseProbe(Scene&) {}
    void OnFixedStep(float) override { out->push_back("physics"); }
    void OnBeforeFixedSteps() override { out->push_back("before steps"); }
    void OnAfterFixedSteps(float alpha) override { out->push_back("after steps " + std::to_string(alpha)); }
    void OnTweens(float) override { out->push_back("tweens"); }
    void OnAnimate(float) override { out->push_back("animate"); }
    void OnCameras(float) override { out->push_back("cameras"); }
    void OnEndFrame() override { out->push_back("end"); }
};
struct PhaseComponent : Component {
    std::vector<std::string>* out = nullptr;
    void ReadInput() override { out->push_back("ReadInput"); }
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
    void Update() override {
        out->push_back("Update");
        Invoke("timed", 0.0f, [this] { out->push_back("timed call"); });
    }
    void LateUpdate() override { out->push_back("LateUpdate"); }
};

}  // namespace

TEST(MainLoop, FixedStepsForAFrameTimeSequence) {
    // A fixed step of 1/32 s and frame times in 1/64 s keep the arithmetic exact.
    struct Case {
        float frame;
        int steps;
    };
    const float nan = std::nanf("");
    const Case sequence[] = {
        {1.0f / 64, 0}, {1.0f / 64, 1}, {3.0f / 32, 3},
        {1.0f / 64, 0}, {0.25f, 5},  // eight and a half due: five run, whole steps beyond are dropped...
        {1.0f / 64, 1},              // ...but the half step carries on
        {10.0f, 5},                  // a stall counts as a quarter second
        {nan, 0},       {-1.0f, 0},     {1.0f / 32, 1},
    };
    Scene scene;
    MainLoop loop(scene);
    auto* c = scene.CreateGameObject("c")->AddComponent<StepCounter>();
    Time::fixedDeltaTime = 1.0f / 32;
    std::vector<std::string> lines;
    LogSink old = SetLogSink([&](LogLevel, const std::string& s) { lines.push_back(s); });
    int i = 0;
    for (const Case& f : sequence) {
        SCOPED_TRACE("frame " + std::to_string(i++));
        int before = c->fixed;
        loop.Frame(f.frame);
        EXPECT_EQ(loop.fixedStepsLastFrame(), f.steps);
        EXPECT_EQ(c->fixed - before, f.steps);
        EXPECT_TRUE(std::isfinite(Time::time));
    }
    SetLogSink(old);
    EXPECT_EQ(c->updates, int(std::size(sequence)));
    EXPECT_FLOAT_EQ(c->lastFixedDelta, 1.0f / 32);
    EXPECT_EQ(lines.size(), 2u);  // the NaN and the negative frame are reported
}

TEST(MainLoop, SixtyFramesMakeFiftyPhysicsStepsAndTimeScaleSlowsThem) {
    Scene scene;
    MainLoop loop(scene);
    auto* c = scene.CreateGameObject("c")->AddComponent<StepCounter>();
    for (int i = 0; i < 60; ++i) loop.Frame(1.0f / 60);
    EXPECT_NEAR(c->fixed, 50, 1);
    EXPECT_NEAR(Time::time, 1.0f, 1e-4f);
    EXPECT_EQ(Time::frameCount, 60);
    Time::timeScale = 0.5f;
    int before = c->fixed;
    for (int i = 0; i < 60; ++i) loop.Frame(1.0f / 60);
    EXPECT_NEAR(c->fixed - before, 25, 1);
    EXPECT_NEAR(Time::time, 1.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime, 2.0f, 1e-4f);
    Time::timeScale = std::nanf("");  // treated as a pause, not poison
    loop.Frame(1.0f / 60);
    EXPECT_NEAR(Time::time, 1.5f, 1e-4f);
}

TEST(MainLoop, PhasesRunInFrameOrder) {
    Scene scene;
    MainLoop loop(scene);
    std::vector<std::string> out;
    scene.System<PhaseProbe>().out = &out;
    auto* c = scene.CreateGameObject("c")->AddComponent<PhaseComponent>();
    c->out = &out;
    loop.onRender = [&] { out.push_back("render"); };
    loop.Frame(0.0f);  // Start happens here; no physics step yet
    out.clear();
    loop.Frame(0.02f);
    EXPECT_EQ(out, (std::vector<std::string>{"ReadInput", "before steps", "FixedUpdate", "physics",
                                             "after steps " + std::to_string(0.0f), "Update", "timed call",
                                             "tweens", "LateUpdate", "animate", "cameras", "render", "end"}));
    // A frame too short for a step still reads input and tells how far it lies past the last step.
    out.clear();
    loop.Frame(0.005f);
    EXPECT_EQ(out[0], "ReadInput");
    EXPECT_EQ(out[1], "before steps");
    EXPECT_EQ(out[2], "after steps " + std::to_string(0.25f));
}
