/*
 * Drives tweens through the real main loop in fixed 0.05 s frames and compares the properties they
 * write with values worked out by hand. Nearly every test uses the fixture's scene and box: it
 * starts a tween through a static factory, chains its settings, runs some frames and then reads
 * the transform, widget or captured variable. The count of running tweens shows whether finished
 * or killed ones have left the system. Time scale, the game's random generator and the log sink
 * outlive a scene, so tests that change them have to keep other tests in mind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/app/main_loop.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

using namespace lumo;

namespace {

constexpr float kFrame = 0.05f;

// Members are built in the order they are declared, so the scene has to come first and go has to
// come before t, which refers to its transform.
struct TweenFixture : ::testing::Test {
    Scene scene;
    MainLoop loop{scene};
    GameObject* go = scene.CreateGameObject("box");
    Transform& t = go->transform();

    void Run(float seconds) {
        // Rounding matters because 0.05 has no exact float form: 0.65 / 0.05 may come out just
        // under 13, and a plain cast would then drop a frame.
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) loop.Frame(kFrame);
    }
    int Running() { return scene.System<TweenSystem>().Count(); }
};

void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(TweenFixture, MoveFollowsTheEaseAndEndsExactlyOnTheEndValue) {
    bool done = false;
    Tween::Move(t, Vec3(10, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    Run(0.5f);
    EXPECT_NEAR(t.position().x, 5.0f, 1e-3f);
    EXPECT_FALSE(done);
    // Twelve more frames carry the clock to 1.1 s, past the end, so an overrun would show up as an
    // x above 10.
    Run(0.6f);
    ExpectVec(t.position(), Vec3(10, 0, 0));
    EXPECT_TRUE(done);
    EXPECT_EQ(Running(), 0);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
    Tween::LocalMoveY(t, 4.0f, 1.0f);
    Run(0.5f);
    // OutQuad at half time is 0.75, and 0.75 * 4 = 3; a linear default would give 2.
    EXPECT_NEAR(t.localPosition().y, 3.0f, 1e-3f);
}

TEST_F(TweenFixture, DelayHoldsTheStartValueUntilItRunsOut) {
    t.SetPosition(Vec3(1, 0, 0));
    Tween::MoveX(t, 3.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    // Moved after the tween was made but before its delay ran out: the tween starts from here.
    t.SetPosition(Vec3(2, 5, 0));
    Run(0.5f);
    EXPECT_NEAR(t.position().x, 2.0f, 1e-4f);
    Run(0.5f);
    // Halfway from 2 to 3 is 2.5. Had the start been taken when the tween was made, at x = 1, this
    // would read 2.
    EXPECT_NEAR(t.position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(t.position().y, 5.0f, 1e-4f);  // other axes stay free
}

TEST_F(TweenFixture, WorldHeightWorksUnderAMovedParent) {
    GameObject* parent = scene.CreateGameObject("parent");
    parent->transform().SetPosition(Vec3(0, 10, 0));
    // Passing false keeps the local position, so the box moves up to world height 10 and needs a
    // local y of -10 to reach world 0.
    go->SetParent(parent, false);
    Tween::MoveY(t, 0.0f, 0.5f);
    Run(0.6f);
    EXPECT_NEAR(t.position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(t.localPosition().y, -10.0f, 1e-4f);
}

TEST_F(TweenFixture, ZeroDurationAppliesOnTheNextStep) {
    bool done = false;
    Tween::Scale(t, 3.0f, 0.0f).OnComplete([&] { done = true; });
    // One frame is enough: with no duration there is no progress to divide out, so the end value
    // and the completion both come on the first step.
    loop.Frame(kFrame);
    ExpectVec(t.localScale(), Vec3(3));
    EXPECT_TRUE(done);
}

TEST_F(TweenFixture, LoopsRestartYoyoAndIncremental) {
    // Four linear plays of 0.2 s from 0 to 1; 0.65 s is a quarter into the fourth play.
    struct Case {
        LoopType type;
        float inFourthPlay;
        float final;
    };
    const Case cases[] = {
        {LoopType::Restart, 0.25f, 1.0f},
        {LoopType::Yoyo, 0.75f, 0.0f},  // the fourth play runs backwards
        {LoopType::Incremental, 3.25f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        t.SetLocalPosition(Vec3(0));
        Tween::LocalMoveX(t, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(4, c.type);
        Run(0.65f);
        EXPECT_NEAR(t.localPosition().x, c.inFourthPlay, 1e-3f);
        // This brings the clock to 0.85 s, past the 0.8 s that four plays take. An even number of
        // yoyo plays ends back at the start, hence the 0, while incremental plays add up to 4.
        Run(0.2f);
        EXPECT_NEAR(t.localPosition().x, c.final, 1e-4f);
        EXPECT_EQ(Running(), 0);
    }
}

TEST_F(TweenFixture, CompleteOfALoopingTweenLandsOnItsLastPlay) {
    Tween::LocalMoveX(t, 1.0f, 0.2f).SetLoops(5, LoopType::Incremental);
    Run(0.1f);
    // Only half of the first play has run. Each incremental play starts where the last one ended,
    // so the fifth ends at 5, not at 1.
    Tween::Complete(t);
    EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenFixture, YoyoBackwardsPlaysTheEaseInReverse) {
    Tween::LocalMoveX(t, 1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Run(1.25f);  // a quarter into the way back: the mirror of 0.75 forwards
    // InQuad of 0.75 is 0.5625. Easing the way back as a play of its own would give 1 - 0.25^2 =
    // 0.9375 instead.
    EXPECT_NEAR(t.localPosition().x, 0.5625f, 1e-3f);
}

TEST_F(TweenFixture, ForeverLoopsUntilKilled) {
    Tween h = Tween::LocalMoveX(t, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(-1);
    // Ten seconds is about fifty plays, so a negative count can't have been taken as none or as
    // one.
    Run(10.0f);
    EXPECT_TRUE(h.IsActive());
    h.Kill();
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Running(), 0);
}

TEST_F(TweenFixture, KillStopsWhereItIsAndCompleteJumpsToTheEnd) {
    struct Case {
        bool complete;
        float expectedX;
        int completions;
    };
    for (const Case& c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
        SCOPED_TRACE(c.complete);
        t.SetPosition(Vec3(0));
        // The callback holds a reference to this counter, which is fresh for each case; both
        // tweens are killed before it goes out of scope.
        int completions = 0;
        Tween::MoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Tween::ScaleAxis(t, 1, 2.0f, 1.0f).SetDelay(5.0f);  // not started yet: completes from its start
        Run(0.5f);
        // The tweens were made on the transform but are found through its game object. The count
        // of 2 includes the one still waiting out its delay.
        EXPECT_EQ(Tween::Kill(go, c.complete), 2);
        EXPECT_NEAR(t.position().x, c.expectedX, 1e-3f);
        EXPECT_NEAR(t.localScale().y, c.complete ? 2.0f : 1.0f, 1e-4f);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(Tween::IsTweening(go));
        // Another second would show a tween that was still writing, or a completion reported
        // twice.
        Run(1.0f);
        EXPECT_NEAR(t.position().x, c.expectedX, 1e-3f);
        EXPECT_EQ(completions, c.completions);
        // The completing case leaves y at 2, so the scale is put back for whichever case follows.
        t.SetLocalScale(Vec3(1));
    }
}

TEST_F(TweenFixture, KillOnlyTouchesTheGivenTarget) {
    GameObject* other = scene.CreateGameObject("other");
    Tween::MoveX(t, 1.0f, 1.0f);
    Tween::MoveX(other->transform(), 1.0f, 1.0f);
    EXPECT_TRUE(Tween::IsTweening(t));
    EXPECT_EQ(Tween::Kill(t), 1);
    EXPECT_FALSE(Tween::IsTweening(t));
    // Asking by game object also finds a tween made on that object's transform.
    EXPECT_TRUE(Tween::IsTweening(other));
    EXPECT_EQ(Tween::KillAll(), 1);
    EXPECT_FALSE(Tween::IsTweening(other));
}

TEST_F(TweenFixture, CompleteInsideOnCompleteAndChainsStartNextFrame) {
    // The jump-and-fall pattern: the fall is started from the rise's completion.
    float fallStartedAt = -1;
    Tween::MoveY(t, 4.0f, 0.2f).SetEase(Ease::OutQuad).OnComplete([&] {
        fallStartedAt = Time::time;
        Tween::MoveY(t, 0.0f, 0.3f).SetEase(Ease::InQuad);
    });
    // The rise completes on the fourth frame and y still reads 4, so the fall made inside that
    // callback doesn't advance in the same pass.
    Run(0.2f);
    EXPECT_NEAR(t.position().y, 4.0f, 1e-4f);
    EXPECT_GE(fallStartedAt, 0.0f);
    // Seven frames cover the six of the fall plus one to spare.
    Run(0.35f);
    EXPECT_NEAR(t.position().y, 0.0f, 1e-4f);
    EXPECT_EQ(Running(), 0);
}

TEST_F(TweenFixture, KillingTheTargetsTweensFromTheirOwnCallbackIsSafe) {
    int updates = 0;
    Tween::MoveX(t, 1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        // This ends the tween whose callback is still running, so neither the callback nor the
        // list being walked may be pulled away under it. A second update would mean that the kill
        // was ignored.
        Tween::Kill(go);
        Tween::MoveZ(t, 1.0f, 1.0f);  // a fresh one made while the pass runs
    });
    Run(0.1f);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Tween::IsTweening(go));  // the fresh MoveZ survives
}

TEST_F(TweenFixture, DestroyedTargetEndsItsTweensQuietly) {
    int completions = 0;
    float value = 0;
    Tween::Move(t, Vec3(5), 1.0f).OnComplete([&] { ++completions; });
    // The value lives in a local variable; go is passed only as the owner, which ties the tween's
    // life to the object.
    Tween::Float(
        go, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
        .OnComplete([&] { ++completions; });
    Run(0.2f);
    // From here on neither go nor t may be used, so the checks look only at the counters and the
    // system.
    scene.Destroy(go);
    Run(2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Running(), 0);
    EXPECT_EQ(Tween::Kill(static_cast<const Object*>(nullptr)), 0);
}

TEST_F(TweenFixture, TimeScaleSlowsTweensButUnscaledOnesIgnoreIt) {
    float scaled = 0, unscaled = 0;
    Tween::Float(
        nullptr, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    Tween::Float(
        nullptr, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::timeScale = 0.5f;
    Run(0.5f);
    // Half a second at half speed is 0.25 s of scaled time. With the scale at zero below, the
    // scaled tween stands still while the unscaled one reaches its end.
    EXPECT_NEAR(scaled, 0.25f, 1e-3f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
    Time::timeScale = 0.0f;
    Run(0.5f);
    EXPECT_NEAR(scaled, 0.25f, 1e-3f);
    EXPECT_NEAR(unscaled, 1.0f, 1e-3f);
    // The time scale is static and would otherwise slow or stop the tests that run after this one.
    Time::timeScale = 1.0f;
}

TEST_F(TweenFixture, RotationShortestPathVersusEulerSpin) {
    // Shortest: from 80 to -80 about z passes through 0, never through 180.
    t.SetLocalEulerAngles(Vec3(0, 0, 80));
    Tween::LocalRotate(t, Vec3(0, 0, -80), 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(std::fabs(DeltaAngle(0.0f, t.localEulerAngles().z)), 0.0f, 0.05f);
    Run(0.6f);
    // Angles are compared through their difference because -80 may be read back as 280.
    EXPECT_NEAR(DeltaAngle(t.localEulerAngles().z, -80.0f), 0.0f, 0.01f);

    // Euler and relative: a full turn every loop, half way is upside down.
    t.SetLocalEulerAngles(Vec3(0));
    // A full turn has the same start and end orientation, so a shortest path would not move at
    // all. After 2.5 s the spin has covered 900 degrees, which is two turns and a half.
    Tween::LocalRotate(t, Vec3(0, 0, 360), 1.0f, RotateMode::Euler)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Run(2.5f);
    EXPECT_NEAR(std::fabs(DeltaAngle(0.0f, t.localEulerAngles().z)), 180.0f, 0.05f);
}

TEST_F(TweenFixture, PunchSwingsOutAndReturnsToItsStart) {
    struct Case {
        int vibrato;
        float elasticity;
    };
    for (const Case& c : {Case{1, 1.0f}, Case{1, 0.0f}, Case{10, 0.5f}}) {
        SCOPED_TRACE(c.vibrato);
        t.SetLocalPosition(Vec3(1, 2, 3));
        // Vibrato and elasticity vary by case, but each must go out by more than half the punch:
        // from y = 2 to below 1.5.
        Tween::PunchPosition(t, Vec3(0, -1, 0), 0.3f, c.vibrato, c.elasticity).SetEase(Ease::Linear);
        float lowest = 10, highest = -10;
        for (int i = 0; i < 6; ++i) {
            loop.Frame(kFrame);
            lowest = std::min(lowest, t.localPosition().y);
            highest = std::max(highest, t.localPosition().y);
        }
        // Six float steps of 0.05 may add up to just under 0.3, so one more frame makes sure the
        // punch is over.
        loop.Frame(kFrame);
        ExpectVec(t.localPosition(), Vec3(1, 2, 3));
        EXPECT_LT(lowest, 1.5f);  // it went a good way towards the punch
        if (c.elasticity == 0.0f) {
            EXPECT_LE(highest, 2.0f + 1e-4f);  // never past the start
        }
        EXPECT_EQ(Running(), 0);
    }
}

TEST_F(TweenFixture, ForeverPunchOfScaleKeepsComingBackToOne) {
    Tween::PunchScale(t, Vec3(0.05f), 1.0f, 1, 0.1f).SetLoops(-1);
    // Three whole loops bring the scale back to its start; the quarter loop after them shows that
    // the punch is still playing.
    Run(3.0f);
    ExpectVec(t.localScale(), Vec3(1), 1e-3f);
    Run(0.25f);
    EXPECT_GT(t.localScale().x, 1.01f);
}

TEST_F(TweenFixture, ShakeStaysWithinStrengthAndEndsAtStart) {
    t.SetLocalPosition(Vec3(5, 0, 0));
    Tween::ShakePosition(t, 0.5f, Vec3(2, 2, 0), 20, 50.0f, true).SetEase(Ease::Linear);
    // Without this flag a shake that never moved would pass the bounds below.
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        loop.Frame(kFrame);
        Vec3 off = t.localPosition() - Vec3(5, 0, 0);
        EXPECT_LE(std::fabs(off.x), 2.0f + 1e-4f);
        // A zero strength on an axis must leave that axis alone.
        EXPECT_NEAR(off.z, 0.0f, 1e-5f);
        if (glm::length(off) > 0.1f) moved = true;
    }
    loop.Frame(kFrame);
    EXPECT_TRUE(moved);
    ExpectVec(t.localPosition(), Vec3(5, 0, 0));
}

TEST_F(TweenFixture, ShakeIsTheSameForTheSameSeed) {
    auto trace = [&] {
        Rng::Game().Seed(7);
        t.SetLocalPosition(Vec3(0));
        Tween::ShakePosition(t, 0.3f, 1.0f);
        std::vector<float> xs;
        for (int i = 0; i < 5; ++i) {
            loop.Frame(kFrame);
            xs.push_back(t.localPosition().x);
        }
        // Five frames are 0.25 s of a 0.3 s shake, so it is still running; left alive, it would
        // write to the same position during the second trace.
        Tween::Kill(t);
        return xs;
    };
    // The floats are compared exactly, since equal seeds and equal steps must repeat every bit.
    EXPECT_EQ(trace(), trace());
}

TEST_F(TweenFixture, GenericValuesCarryEveryComponent) {
    Vec4 colour(1, 0, 0, 1);
    Tween::Vector4(
        go, [&] { return colour; }, [&](const Vec4& c) { colour = c; }, Vec4(0, 1, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Vec2 anchored(3000, 0);
    Tween::Vector2(
        go, [&] { return anchored; }, [&](const Vec2& v) { anchored = v; }, Vec2(0), 1.0f)
        .SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.g, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    EXPECT_NEAR(anchored.x, 1500.0f, 0.5f);
    // Both tweens share go as their owner, so one call finishes the two of them.
    EXPECT_EQ(Tween::Complete(go), 2);
    EXPECT_NEAR(colour.a, 0.0f, 1e-5f);
    EXPECT_NEAR(anchored.x, 0.0f, 1e-4f);
}

TEST_F(TweenFixture, DelayedCallRunsOnceAfterItsDelay) {
    int calls = 0;
    Tween::Call(go, 0.3f, [&] { ++calls; });
    Run(0.25f);
    EXPECT_EQ(calls, 0);
    // The seventh frame ends at 0.35 s, past the delay; the long run after it would expose a call
    // that repeats.
    Run(0.1f);
    EXPECT_EQ(calls, 1);
    Run(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenFixture, BadInputIsLoggedAndHarmless) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one has to be put back before this test
    // returns.
    LogSink old = SetLogSink([&](LogLevel, const std::string& s) { lines.push_back(s); });
    const float nan = std::nanf("");
    bool done = false;
    Tween::Move(t, Vec3(nan, 0, 0), 1.0f).OnComplete([&] { done = true; });
    Tween::Scale(t, 2.0f, nan);
    Tween::MoveAxis(t, 7, 1.0f, 0.1f);
    Tween::LocalMove(t, Vec3(1), 1.0f).SetDelay(-3).SetEase("NoSuchEase");
    // A wild vibrato on a long shake: a bounded set of points, not an allocation of gigabytes.
    GameObject* shaken = scene.CreateGameObject("shaken");
    Tween::ShakeRotation(shaken->transform(), 1e6f, Vec3(5), std::numeric_limits<int>::max());
    Run(1.1f);
    // The shake is meant to last 1e6 seconds, so it is still running here and only completing it
    // brings the rotation back to its start.
    EXPECT_EQ(Tween::Complete(shaken), 1);
    ExpectVec(shaken->transform().localEulerAngles(), Vec3(0));
    SetLogSink(old);
    EXPECT_TRUE(done);
    EXPECT_TRUE(std::isfinite(t.position().x));
    ExpectVec(t.localScale(), Vec3(2));
    EXPECT_GE(lines.size(), 4u);
    // Chaining on a handle of a finished tween does nothing.
    Tween stale = Tween::Move(t, Vec3(0), 0.0f);
    Run(0.1f);
    // On a live tween Kill(true) would fire the completion, so FAIL reveals a stale handle that
    // still reaches something.
    stale.SetDelay(1).SetLoops(3).OnComplete([] { FAIL(); }).Kill(true);
    // A handle built without a factory refers to no tween, and its chain has to be just as
    // harmless.
    Tween().SetDelay(1).Kill();
}

TEST_F(TweenFixture, HugeStepsOnTinyLoopsStayFiniteAndBounded) {
    Tween forever = Tween::LocalMoveX(t, 1.0f, 1e-6f).SetLoops(-1, LoopType::Incremental);
    Tween counted = Tween::LocalMoveY(t, 1.0f, 1e-6f).SetLoops(5, LoopType::Yoyo);
    TweenSystem& sys = scene.System<TweenSystem>();
    // A step of 1e30 s over plays of 1e-6 s is 1e36 plays: too many to walk one by one and too
    // many for an integer counter.
    sys.Advance(1e30f, 1e30f);
    // NaN and negative steps must neither end the endless tween nor spoil the values already
    // written.
    sys.Advance(std::nanf(""), -1.0f);
    EXPECT_TRUE(forever.IsActive());
    EXPECT_FALSE(counted.IsActive());
    EXPECT_TRUE(std::isfinite(t.localPosition().x));
    EXPECT_NEAR(t.localPosition().y, 1.0f, 1e-5f);  // five plays of a yoyo end forwards
}

TEST(TweenNoScene, FactoriesWithoutASceneReturnDeadHandles) {
    // This is a plain TEST because the fixture would create a scene. The assertion also stops the
    // test if an earlier scene is still current.
    ASSERT_EQ(Scene::Current(), nullptr);
    float v = 0;
    Tween h = Tween::Float(
        nullptr, [&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(Tween::KillAll(), 0);
}

TEST_F(TweenFixture, WidgetTweensEaseTheirPropertyAndDieWithTheWidget) {
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    image->color = Vec4(0.2f, 0.4f, 0.6f, 1.0f);
    image->fillAmount = 0.0f;
    // Setting the value silently keeps the listener's count to changes made by the tween.
    slider->SetValueWithoutNotify(0.0f);
    int heard = 0;
    slider->onValueChanged.Add(nullptr, [&](float) { ++heard; });
    Tween::Fade(*group, 0.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Fade(*image, 0.5f, 1.0f).SetEase(Ease::Linear);
    Tween::FillAmount(*image, 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween::Value(*slider, 1.0f, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    EXPECT_NEAR(image->color.a, 0.75f, 1e-3f);
    EXPECT_NEAR(image->color.r, 0.2f, 1e-6f);  // the tint stays
    EXPECT_NEAR(image->fillAmount, 0.5f, 1e-3f);
    EXPECT_NEAR(slider->value(), 0.5f, 1e-3f);
    EXPECT_EQ(heard, 10);  // one change a frame, as a drag would report it
    // Each widget owns its own tweens.
    EXPECT_EQ(Tween::Complete(slider), 1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_FALSE(Tween::IsTweening(go));  // the object's transform has none
    // Only the component goes; the object and its other widgets stay, and so must their tweens.
    scene.Destroy(group);
    Run(0.1f);
    float fillBefore = image->fillAmount;
    EXPECT_GT(fillBefore, 0.5f);
    Tween::Color(*image, Vec4(1), 1.0f);
    EXPECT_EQ(Running(), 3);  // the image's fade, fill and colour; the group's fade died with it
    Tween::Kill(image);
    Run(0.2f);
    EXPECT_FLOAT_EQ(image->fillAmount, fillBefore);
}
