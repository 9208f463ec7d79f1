/*
 * Checks how the runner steers, leans, jumps, speeds up, stops, takes hits, changes model and
 * finds its multiplier. Input enters at three depths: raw pointer events, the touch surface, or
 * the controller's fields set directly. Results are read from the physics body, the path follower
 * and the game state. Where one step's arithmetic matters the test calls FixedUpdate itself, and
 * where timers or easing matter it lets game time pass. Tests that need a run in progress call
 * Play or drag first, since the state decides whether a step steers at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/characters_manager.h"
#include "game/run/mover_collider.h"
#include "platform/app/console_registry.h"
#include "platform/input/input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/services/fakes.h"
#include "platform/services/services.h"
#include "run_fixture.h"

namespace lumo {
namespace {

class RunnerTest : public ::testing::Test, public RunFixture {};

TEST_F(RunnerTest, DragReportsSetTheSteeringInputWhichIsClampedNextFrame) {
    ASSERT_EQ(GameManager::gameState, GameState::LevelStart);
    touch().OnBeginDrag();
    touch().OnDrag(30);
    // The first movement at the start starts the run and steers at once.
    EXPECT_EQ(GameManager::gameState, GameState::LevelPlaying);
    // 30 / 100 = 0.3 is stored as it comes. The limit of 0.2 either way is applied when the next
    // frame runs, so a reader between the two can see a larger value.
    EXPECT_FLOAT_EQ(ctrl().dragValue, 0.3f);
    game.Frame();
    EXPECT_FLOAT_EQ(ctrl().dragValue, 0.2f);
    // This would be -1 unclamped; the limit holds on the left side too.
    touch().OnDrag(-100);
    game.Frame();
    EXPECT_FLOAT_EQ(ctrl().dragValue, -0.2f);
}

TEST_F(RunnerTest, DragWhileLoadingChangesNothing) {
    // Set directly, so that the drag meets a level that is not ready: it must neither start the
    // run nor leave steering behind for later.
    GameManager::gameState = GameState::LevelLoading;
    int started = 0;
    GameManager::LevelStarted.Add(nullptr, [&] { ++started; });
    touch().OnDrag(30);
    EXPECT_EQ(started, 0);
    EXPECT_FLOAT_EQ(ctrl().dragValue, 0.0f);
}

TEST_F(RunnerTest, EachStepAddsFiveUnitsPerSecondAtFullSteer) {
    Play();
    // Damping would take a share of the speed at each step and spoil the exact sums below.
    body().drag = 0;
    body().velocity = Vec3(0);
    ctrl().dragValue = 0.2f;
    // Called by hand so that no physics step comes between the push and the check. Each call adds
    // 5 at full steer, and the calls add up.
    ctrl().FixedUpdate();
    EXPECT_NEAR(body().velocity.x, 5.0f, 1e-4f);
    ctrl().FixedUpdate();
    EXPECT_NEAR(body().velocity.x, 10.0f, 1e-4f);
    // A side push blocks steering but pushes by 50 at once.
    ctrl().MoveToSide(false);
    // 10 - 50 = -40. The step that follows adds nothing, because steering is blocked until
    // canMoveToSide is true again, within 0.55 s.
    EXPECT_NEAR(body().velocity.x, -40.0f, 1e-4f);
    ctrl().FixedUpdate();
    EXPECT_NEAR(body().velocity.x, -40.0f, 1e-4f);
    game.Seconds(0.55f);
    EXPECT_TRUE(ctrl().canMoveToSide);
}

TEST_F(RunnerTest, LeanFollowsTheDragButNotAtTheEdge) {
    Play();
    GameObject* model = game.scene.CreateGameObject("model", ctrl().gameObject());
    ctrl().characterModel = model;
    // Position, speed and steering are set again before each step, so the runner cannot drift away
    // from the place being tried and only the lean builds up.
    auto yawAfterSteps = [&](float x, int steps) {
        // Starting at 20 degrees makes both end results, 0 at the edge and 50 in the middle, need
        // a real turn.
        model->transform().SetLocalRotation(QuatFromEuler({0, 20, 0}));
        for (int i = 0; i < steps; ++i) {
            body().transform().SetLocalPosition({x, 0, 0});
            body().velocity = Vec3(0);
            ctrl().dragValue = 0.2f;
            ctrl().FixedUpdate();
        }
        return model->transform().localEulerAngles().y;
    };
    float clampX = ctrl().ClampX;
    // The edge begins a little inside the limit: 0.05 short of ClampX already counts.
    EXPECT_NEAR(yawAfterSteps(clampX - 0.05f, 200), 0.0f, 0.5f);  // at the edge: upright
    EXPECT_NEAR(yawAfterSteps(-clampX + 0.05f, 200), 0.0f, 0.5f);
    EXPECT_NEAR(yawAfterSteps(0.0f, 200), 50.0f, 0.5f);  // 0.05 x 1000, at most 50
    // One step moves a tenth... of the way (10 x 0.02 s).
    EXPECT_NEAR(yawAfterSteps(0.0f, 1), 20.0f + 30.0f * 0.2f, 1.0f);
}

TEST_F(RunnerTest, LiftingTheFingerStopsUnlessRunningOrAutoWalkingAndFreezeStopsAll) {
    Play();
    touch().OnBeginDrag();
    touch().OnDrag(10);
    // Advancing is settled in the physics step. Three frames at 60 a second last 50 ms, enough for
    // at least two steps of 20 ms.
    game.Frames(3);
    EXPECT_TRUE(follower().advancing);
    touch().OnEndDrag();
    EXPECT_FLOAT_EQ(ctrl().dragValue, 0.0f);
    game.Frames(3);
    EXPECT_FALSE(follower().advancing);

    // The finger is still up here, so it is the running phase alone that makes the follower
    // advance.
    ctrl().RunningStart();
    game.Frames(3);
    EXPECT_TRUE(follower().advancing);
    EXPECT_FLOAT_EQ(follower().speed, 40.0f);
    EXPECT_EQ(game.scene.System<ConsoleRegistry>().Key("camera")["live"], "camRunning");

    ctrl().Freeze(true);
    // With the speed cleared and full steer set, any sideways speed found afterwards would have
    // come from steering during the freeze. Running has not ended yet, so this also shows that the
    // freeze outranks it.
    body().velocity = Vec3(0);
    ctrl().dragValue = 0.2f;
    game.Frames(3);
    EXPECT_FALSE(follower().advancing);
    EXPECT_FLOAT_EQ(body().velocity.x, 0.0f);
    ctrl().Freeze(false);
    ctrl().RunningEnd();
    EXPECT_FLOAT_EQ(follower().speed, float(ctrl().moveSpeed));

    ctrl().autoWalk = true;
    game.Frames(3);
    EXPECT_TRUE(follower().advancing);
}

// What one physics step does to steering and to the path follower in each game state.
TEST_F(RunnerTest, EachGameStateSteersAndAdvancesAsItShould) {
    // Untouched means the step leaves the follower's flag as it found it, which is not the same as
    // switching it off.
    enum Advance { Untouched, Off, On };
    struct Case {
        GameState state;
        bool steers;
        Advance advance;
    };
    const Case cases[] = {
        {GameState::LevelLoading, false, Untouched}, {GameState::LevelStart, false, Untouched},
        {GameState::ShowingAnims, false, Untouched}, {GameState::LevelPlaying, true, Off},
        {GameState::BallonInflating, true, Off},     {GameState::LevelEnding, false, Untouched},
        {GameState::BallonPop, false, Untouched},    {GameState::BallonMoving, true, On},
        {GameState::LevelFinished, false, Off},      {GameState::LevelGameOver, false, Untouched},
    };
    for (const Case& c : cases) {
        // Both starting values are needed: from false, Untouched looks just like Off, and from
        // true it looks just like On.
        for (bool before : {false, true}) {
            GameManager::gameState = c.state;
            ctrl().charMoving = false;  // no finger on the screen
            ctrl().dragValue = 0.2f;
            body().velocity = Vec3(0);
            follower().advancing = before;
            ctrl().FixedUpdate();
            const char* name = GameStateName(c.state);
            EXPECT_NEAR(body().velocity.x, c.steers ? 5.0f : 0.0f, 1e-4f) << name;
            bool expected = c.advance == Untouched ? before : c.advance == On;
            EXPECT_EQ(follower().advancing, expected) << name << " from " << before;
        }
    }
}

TEST_F(RunnerTest, JumpsBelowTenMoveAtOnceAndFifteenTakesFourTenthsUpSixTenthsDown) {
    Play();
    // A small jump leaves the height at 0 with no rise to wait for, yet jumpPower still records
    // it.
    ctrl().Jump(5);
    EXPECT_FLOAT_EQ(ctrl().JumperHeight(), 0.0f);
    EXPECT_EQ(ctrl().jumpPower, 5);

    ctrl().Jump(15);
    game.Seconds(0.2f);
    // Half of the 0.4 s rise has passed: 15 x (1 - 0.5 x 0.5) = 11.25, well above the 7.5 a steady
    // climb would give.
    float rising = ctrl().JumperHeight();
    EXPECT_GT(rising, 7.5f);  // out-quad: past half way at half time
    EXPECT_LT(rising, 15.0f);
    game.Seconds(0.2f);
    EXPECT_NEAR(ctrl().JumperHeight(), 15.0f, 0.05f);
    game.Seconds(0.3f);
    // 0.7 s in, half of the 0.6 s fall has passed: 15 x (1 - 0.5 x 0.5) = 11.25 again.
    float falling = ctrl().JumperHeight();
    EXPECT_GT(falling, 7.5f);  // in-quad: still high at half time
    // Brings the total to 1.02 s, just past the end of the fall.
    game.Seconds(0.32f);
    EXPECT_NEAR(ctrl().JumperHeight(), 0.0f, 1e-3f);
}

TEST_F(RunnerTest, FanSpeedsUpByThirtyAndEasesBackInFiveSeconds) {
    Play();
    ctrl().Speedup();
    EXPECT_FLOAT_EQ(follower().speed, float(ctrl().moveSpeed + 30));
    // Half way, only the bounds are checked, so the shape of the easing stays free to change. The
    // exact speed must be back after 5.1 s.
    game.Seconds(2.5f);
    EXPECT_LT(follower().speed, float(ctrl().moveSpeed + 30));
    EXPECT_GT(follower().speed, float(ctrl().moveSpeed));
    game.Seconds(2.6f);
    EXPECT_FLOAT_EQ(follower().speed, float(ctrl().moveSpeed));
}

TEST_F(RunnerTest, ObstacleCostsOneHeartPerSecondAtMost) {
    Play();
    std::vector<int> changes;
    GameManager::ChangeHearts.Add(nullptr, [&](int v) { changes.push_back(v); });
    auto* mc = body().GetComponent<MoverCollider>();
    ASSERT_NE(mc, nullptr);
    GameObject* wall = game.scene.CreateGameObject("wall");
    wall->tag = "Obstacle";
    GameObject* plain = game.scene.CreateGameObject("bench");
    Collision hit;
    hit.gameObject = wall;
    Collision other;
    other.gameObject = plain;
    // The untagged object goes first: if it cost a heart or started the waiting time, the list
    // below would come out different.
    mc->OnCollisionEnter(other);
    mc->OnCollisionEnter(hit);
    game.Seconds(0.5f);
    mc->OnCollisionEnter(hit);
    EXPECT_EQ(changes, std::vector<int>{-1});
    // 1.05 s after the hit that counted but only 0.55 s after the ignored one, so an ignored hit
    // must not start the wait anew.
    game.Seconds(0.55f);
    mc->OnCollisionEnter(hit);
    EXPECT_EQ(changes, (std::vector<int>{-1, -1}));
}

// What the camera sees of the runner's sideways motion, frame by frame at 60 frames a second while
// the physics steps at 50 Hz.
TEST_F(RunnerTest, SteadySteeringIsDrawnMovingInEveryFrameAndADragShowsInItsOwnFrame) {
    Input::PointerDown({540, 900});
    game.Frame();
    std::vector<float> drawn;
    std::vector<float> speed;
    for (int i = 0; i < 120; ++i) {  // 2 s, one pixel to the right each frame
        // The input frame is opened before the move, so that the move counts as input of the frame
        // run right after it.
        Input::BeginFrame();
        Input::PointerMove(Input::PointerPosition() + Vec2(1, 0));
        game.loop.Frame(GameFixture::kFrame);
        drawn.push_back(X());
        speed.push_back(glm::length(body().velocity));
    }
    ASSERT_EQ(GameManager::gameState, GameState::LevelPlaying);
    // Without real movement the loop below would pass with nothing to compare.
    ASSERT_GT(drawn.back(), 0.5f);
    ASSERT_LT(drawn.back(), ctrl().ClampX - 0.1f) << "the test wants the runner clear of the edge";
    for (size_t i = 1; i < drawn.size(); ++i) {
        // Sixty frames share fifty steps, so about ten frames a second have no step of their own.
        // While the body moves, those frames too must draw it in a new place.
        if (speed[i] > 1e-3f) {
            EXPECT_GT(std::abs(drawn[i] - drawn[i - 1]), 1e-4f) << "frame " << i;
        }
    }

    // From rest, a drag shows in the frame it arrives whenever that frame has a physics step (five
    // frames in six); in a frame without one the next step is still ahead of the frame, and the
    // next frame shows it. Each of the six places in the 60/50 cycle is tried.
    for (int phase = 0; phase < 6; ++phase) {
        SCOPED_TRACE("phase " + std::to_string(phase));
        // The finger rests (no reports) with no steering left, in the middle of the path.
        ctrl().dragValue = 0;
        body().velocity = Vec3(0);
        body().transform().SetLocalPosition(Vec3(0));
        // At least six frames, one whole 60/50 cycle, pass at rest before the position is read.
        game.Frames(phase + 6);
        float before = X();
        Input::BeginFrame();
        Input::PointerMove(Input::PointerPosition() + Vec2(-20, 0));
        game.loop.Frame(GameFixture::kFrame);
        if (game.loop.fixedStepsLastFrame() > 0) {
            EXPECT_LT(X(), before - 1e-3f);
        } else {
            // Two frames in a row without a step cannot occur at these rates, so one more frame is
            // enough.
            game.Frame();
            EXPECT_LT(X(), before - 1e-3f);
        }
    }
}

TEST_F(RunnerTest, ChangingToTheModelAlreadyShownDoesNothing) {
    ASSERT_NE(CharactersManager::Characters, nullptr);
    ASSERT_FALSE(CharactersManager::Characters->empty());
    ctrl().ChangeCharacter(0);
    game.Frame();
    // A Ref turns false once its object is destroyed, which is how the end of this test tells that
    // the old model is gone.
    Ref<GameObject> first = ctrl().characterModel;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, (*CharactersManager::Characters)[0].getModel(-1)->name);
    // Put there as a witness: a real change of character drops the end group, so its survival
    // shows that the call returned early.
    GameObject* group = game.scene.CreateGameObject("EndGroup");
    ctrl().endGroup = group;
    size_t objects = game.scene.ObjectCount();
    ctrl().ChangeCharacter(0);
    game.Frame();
    EXPECT_EQ(ctrl().characterModel.Get(), first.Get());
    EXPECT_TRUE(ctrl().endGroup);
    EXPECT_EQ(game.scene.ObjectCount(), objects);  // no poof either
    // A different character replaces the model and drops the end group.
    if (CharactersManager::Characters->size() > 1) {
        ctrl().ChangeCharacter(1);
        game.Frame();
        EXPECT_FALSE(first);
        EXPECT_FALSE(ctrl().endGroup);
        EXPECT_TRUE(ctrl().characterModel);
    }
    ctrl().DeleteCurrentChar();
    ctrl().DeleteCurrentChar();  // twice is harmless
    game.Frame();
    EXPECT_FALSE(ctrl().characterModel);
}

TEST(RunnerFeedback, LosingHeartsIsFeltAndGainingIsNot) {
    ServiceFakes fakes;
    // The fakes must be in place while the scene is being set up, so they go in through the
    // fixture's callback. RunFixture has no place for one, hence a plain TEST.
    GameFixture game([&](Scene& s) { fakes = s.System<Services>().UseFakes(); });
    GameManager::LevelStarted.Invoke();
    // Starting the level may give feedback of its own, so only the difference from here on counts.
    int before = fakes.haptics->Count("Medium");
    GameManager::ChangeHearts.Invoke(5);
    EXPECT_EQ(fakes.haptics->Count("Medium"), before);
    GameManager::ChangeHearts.Invoke(-1);
    EXPECT_EQ(fakes.haptics->Count("Medium"), before + 1);
}

struct MultiplierCase {
    const char* blockName;
    int expectedMultiplier;
};

// Each name runs as a test of its own, with a newly built scene.
class MultiplierTest : public ::testing::TestWithParam<MultiplierCase>, public RunFixture {};

TEST_P(MultiplierTest, FoundOnceAndOnlyANumberNameSetsIt) {
    // A block under the rig's end group, as a finish would lay it.
    static Template group{"EndGroup", nullptr};
    ctrl().endGroupTemplate = &group;
    GameObject* block = game.scene.CreateGameObject(GetParam().blockName);
    block->tag = "Multiplier";
    // Centred 3 below the body and 1 thick, the block has its top 2.5 below; that is the height
    // the runner must come down to at the end.
    block->transform().SetPosition(body().transform().position() - Vec3(0, 3, 0));
    block->AddComponent<BoxCollider>(Vec3(4, 1, 4));
    int finished = 0;
    GameManager::LevelFinished.Add(nullptr, [&] { ++finished; });
    GameManager::CurrentHeartsMultiplier = 1;

    Play();
    // The pop creates the end group, and the search for a multiplier does nothing until there is
    // one.
    GameManager::BallonPop.Invoke();
    ASSERT_TRUE(ctrl().endGroup);
    game.Frames(2);
    // Finding a block and reading its number are separate: "x5" ends the search too, but leaves
    // the multiplier at 1.
    EXPECT_TRUE(ctrl().foundMultiplier);
    EXPECT_EQ(GameManager::CurrentHeartsMultiplier, GetParam().expectedMultiplier);
    // Put back to 1 so that a second reading of the same block would show up.
    GameManager::CurrentHeartsMultiplier = 1;
    game.Seconds(1.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(GameManager::CurrentHeartsMultiplier, 1);  // not read a second time
    EXPECT_NEAR(ctrl().JumperHeight() + body().transform().position().y, -2.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Names, MultiplierTest,
                         ::testing::Values(MultiplierCase{"5", 5}, MultiplierCase{"x5", 1},
                                           MultiplierCase{"12", 12}));

TEST_F(RunnerTest, NoEndGroupOrNoMultiplierUnderItKeepsLooking) {
    Play();
    ctrl().CheckMultiplier();  // no end group: nothing
    EXPECT_FALSE(ctrl().foundMultiplier);
    static Template group{"EndGroup", nullptr};
    ctrl().endGroupTemplate = &group;
    GameObject* floor = game.scene.CreateGameObject("3");
    // In the right place and named like a number, but without the tag it must not count.
    floor->transform().SetPosition(body().transform().position() - Vec3(0, 3, 0));
    floor->AddComponent<BoxCollider>(Vec3(4, 1, 4));
    GameManager::BallonPop.Invoke();
    game.Frames(3);
    EXPECT_FALSE(ctrl().foundMultiplier);
    // Tagging the same block is enough, since the search goes on frame after frame until it
    // succeeds.
    floor->tag = "Multiplier";
    game.Frames(2);
    EXPECT_TRUE(ctrl().foundMultiplier);
}

}  // namespace
}  // namespace lumo
