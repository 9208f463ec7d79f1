/*
 * Drives an animator from outside: attaches a small controller to a rigged model, sets parameters,
 * steps the animation system by hand, then reads back the state name, state time, blend weights or
 * the left upper arm's angle. The states of that controller hold the arm at four different fixed
 * angles, so the angle alone tells which state, or which mix of two, is showing. The last two
 * tests build their own clips, one to count clip events and one to sample poses without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

std::shared_ptr<AnimationClip> ArmClip(const std::string& name, float armZ, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    c->Key(HumanBone::LeftUpperArm, 0, {0, 0, armZ}).Key(HumanBone::LeftUpperArm, length, {0, 0, armZ});
    return c;
}

// Idle (arm down), Wave (arm at 90, one-shot back to idle), Walk (loop, bool), Jump (int == 3).
std::shared_ptr<AnimatorController> TestController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Waving", AnimatorParameterType::Trigger);
    c->AddParameter("Idle", AnimatorParameterType::Trigger);
    c->AddParameter("walk", AnimatorParameterType::Bool);
    c->AddParameter("animation", AnimatorParameterType::Int);
    int idle = c->AddState("Idle", ArmClip("idle", 0, 1, true));
    int wave = c->AddState("Waving", ArmClip("wave", 90, 0.5f, false));
    int walk = c->AddState("Walk", ArmClip("walk", 30, 1, true));
    int air = c->AddState("Air", ArmClip("air", 60, 1, true));
    // Self-transition is allowed here, so a trigger left set would restart the wave on each step.
    // That makes a rising state time proof that the trigger was used up.
    c->AddAnyStateTransition(wave, 0.2f).When("Waving").canTransitionToSelf = true;
    c->AddAnyStateTransition(idle, 0.2f).When("Idle");
    auto& back = c->AddTransition(wave, idle, 0.1f);
    // No condition is needed: the clip position alone starts the way back. Exit time counts clip
    // lengths, so 1.0 on the 0.5 s wave means 0.5 s.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    c->AddTransition(idle, walk, 0.1f).When("walk");
    c->AddTransition(walk, idle, 0.1f).When("walk", AnimatorConditionMode::IfNot);
    c->AddAnyStateTransition(air, 0.1f).When("animation", AnimatorConditionMode::Equals, 3);
    // Must stay the opposite of the entry condition above; if both could hold at once, the model
    // would bounce between Air and Idle.
    c->AddTransition(air, idle, 0.1f).When("animation", AnimatorConditionMode::NotEqual, 3);
    c->defaultState = idle;
    return c;
}

struct Rigged {
    Scene scene;
    GameObject* model;
    Animator* animator;
    Skeleton* skeleton;
    Rigged() {
        model = scene.CreateGameObject("model");
        skeleton = Skeleton::Build(*model);
        animator = model->AddComponent<Animator>(TestController());
    }
    // Steps the animation system alone, without the main loop, so the time that passes is dt times
    // frames.
    void Step(float dt = 1.0f / 60, int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.System<AnimationSystem>().Evaluate(dt);
    }
};

}  // namespace

TEST(Animator, TriggerIsUsedUpByTheTransitionThatTakesIt) {
    Rigged r;
    r.Step();
    r.animator->SetTrigger("Waving");
    EXPECT_TRUE(r.animator->IsTriggerSet("Waving"));
    r.Step();
    // The name switches when the fade begins, not when it ends: 1/60 s is far short of the 0.2 s
    // fade.
    EXPECT_EQ(r.animator->CurrentStateName(), "Waving");
    EXPECT_FALSE(r.animator->IsTriggerSet("Waving"));
    // No second start: the state time keeps running instead of going back to zero.
    float t = r.animator->StateTime();
    r.Step();
    EXPECT_GT(r.animator->StateTime(), t);
}

TEST(Animator, ResetTriggerCancelsAPendingTrigger) {
    Rigged r;
    r.animator->SetTrigger("Waving");
    r.animator->ResetTrigger("Waving");
    r.Step();
    EXPECT_EQ(r.animator->CurrentStateName(), "Idle");
}

TEST(Animator, TriggerIntoThePlayingStateIsSpentWithoutRestarting) {
    Rigged r;
    r.Step(1.0f / 60, 10);
    float t = r.animator->StateTime();
    r.animator->SetTrigger("Idle");
    r.Step();
    EXPECT_EQ(r.animator->CurrentStateName(), "Idle");
    EXPECT_GT(r.animator->StateTime(), t);
    EXPECT_FALSE(r.animator->IsTriggerSet("Idle"));
    // ...so it cannot fire later, after the model has moved on to another state.
    r.animator->SetBool("walk", true);
    // Twenty frames are 0.33 s, well past the 0.1 s fade. A leftover "Idle" trigger would pull the
    // model out of Walk through the any-state transition.
    r.Step(1.0f / 60, 20);
    EXPECT_EQ(r.animator->CurrentStateName(), "Walk");
}

TEST(Animator, CrossFadeWeightsSumToOneAndEndOnTheNewState) {
    Rigged r;
    r.Step();
    r.animator->SetTrigger("Waving");
    float lastCurrent = 0;
    for (int i = 0; i < 12; ++i) {
        r.Step(0.02f);
        float prev = r.animator->PreviousStateWeight(), cur = r.animator->CurrentStateWeight();
        EXPECT_NEAR(prev + cur, 1.0f, 1e-5f);
        EXPECT_GE(cur, lastCurrent);
        lastCurrent = cur;
        // The step that takes the trigger also advances the fade, so after the fifth step 5 x 0.02
        // = 0.1 s of the 0.2 s have passed and the weight is 0.5.
        if (i == 4) {
            EXPECT_TRUE(r.animator->IsInTransition());
            EXPECT_NEAR(cur, 0.5f, 1e-4f);
            // The arm is half-way between its idle (0) and waving (90) angle.
            Vec3 e = EulerFromQuat(r.skeleton->GetBoneTransform(HumanBone::LeftUpperArm)->localRotation());
            EXPECT_NEAR(e.z, 45.0f, 0.5f);
        }
    }
    EXPECT_FALSE(r.animator->IsInTransition());
    EXPECT_FLOAT_EQ(r.animator->CurrentStateWeight(), 1.0f);
}

TEST(Animator, InterruptedFadeContinuesFromTheBlendedPose) {
    Rigged r;
    r.Step();
    r.animator->SetTrigger("Waving");
    r.Step(0.02f, 5);  // half-way to the wave
    r.animator->SetInteger("animation", 3);
    // With zero time the new fade still shows its pure starting pose. That must be the 45 degrees
    // on display, not the 90 of the state being left.
    r.Step(0.0f);  // the interrupting transition starts; no time has passed yet
    Vec3 e = EulerFromQuat(r.skeleton->GetBoneTransform(HumanBone::LeftUpperArm)->localRotation());
    EXPECT_NEAR(e.z, 45.0f, 0.5f);  // no pop back to either end
    r.Step(0.02f, 10);
    e = EulerFromQuat(r.skeleton->GetBoneTransform(HumanBone::LeftUpperArm)->localRotation());
    EXPECT_NEAR(e.z, 60.0f, 0.5f);
}

TEST(Animator, ExitTimeReturnsAOneShotToIdle) {
    Rigged r;
    r.animator->SetTrigger("Waving");
    r.Step(0.05f, 9);  // 0.45 s into a 0.5 s clip
    EXPECT_EQ(r.animator->CurrentStateName(), "Waving");
    // Eleven steps make 0.55 s, clearly past the clip's end at 0.5 s, so rounding cannot decide
    // the result.
    r.Step(0.05f, 2);
    EXPECT_EQ(r.animator->CurrentStateName(), "Idle");
}

TEST(Animator, IntegerAndBoolParametersHoldTheirState) {
    Rigged r;
    r.animator->SetInteger("animation", 3);
    // Ten steps of 0.05 s bring the state time near 0.5; a restart on each step would hold it near
    // 0.05.
    r.Step(0.05f, 10);
    EXPECT_EQ(r.animator->CurrentStateName(), "Air");
    // The condition still holds, but the state is not restarted every frame.
    EXPECT_GT(r.animator->StateTime(), 0.4f);
    r.animator->SetInteger("animation", 0);
    r.animator->SetBool("walk", true);
    // Air has no direct transition to Walk, so the model passes through Idle; the 0.5 s stepped
    // leaves room for both 0.1 s fades.
    r.Step(0.05f, 10);
    EXPECT_EQ(r.animator->CurrentStateName(), "Walk");
    EXPECT_TRUE(r.animator->GetBool("walk"));
    EXPECT_EQ(r.animator->GetInteger("animation"), 0);
}

TEST(Animator, UnknownParametersAreIgnored) {
    Rigged r;
    r.animator->SetTrigger("NoSuchTrigger");
    r.animator->SetBool("Waving", true);  // a trigger used as a bool
    r.Step();
    EXPECT_EQ(r.animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(r.animator->IsTriggerSet("Waving"));
}

TEST(Animator, ClipEventsFireOncePerPass) {
    Scene scene;
    auto clip = std::make_shared<AnimationClip>("loop", 1.0f, true);
    clip->Key(HumanBone::Head, 0, {0, 0, 0}).Event(0.5f, "Clap");
    auto once = std::make_shared<AnimationClip>("once", 1.0f, false);
    once->Key(HumanBone::Head, 0, {0, 0, 0}).Event(0.0f, "Start").Event(0.9f, "Kick");
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("go", AnimatorParameterType::Trigger);
    // No defaultState is set here, so the test counts on the first state added being the one that
    // plays at the start.
    c->AddState("Loop", clip);
    int o = c->AddState("Once", once);
    c->AddAnyStateTransition(o, 0).When("go");

    GameObject* model = scene.CreateGameObject("m");
    Skeleton::Build(*model);
    auto* a = model->AddComponent<Animator>(c);
    std::vector<std::string> heard;
    a->clipEvent.Add(nullptr, [&](const std::string& f) { heard.push_back(f); });
    auto& sys = scene.System<AnimationSystem>();
    // The event at 0.5 s is passed at 0.5, 1.5 and 2.5 s, hence three claps.
    for (int i = 0; i < 27; ++i) sys.Evaluate(0.1f);  // 2.7 loops
    EXPECT_EQ(heard, (std::vector<std::string>{"Clap", "Clap", "Clap"}));
    heard.clear();
    a->SetTrigger("go");
    // An event at time 0 must fire on entry, and the 3 s stepped must not repeat either event once
    // the 1 s clip has ended.
    for (int i = 0; i < 30; ++i) sys.Evaluate(0.1f);  // past the end of the one-shot
    EXPECT_EQ(heard, (std::vector<std::string>{"Start", "Kick"}));
}

TEST(AnimationClip, SamplesKeysExactlyAndWrapsLoops) {
    AnimationClip c("c", 2.0f, true);
    c.Key(HumanBone::Spine, 0, {10, 0, 0})
        .Key(HumanBone::Spine, 1, {30, 0, 0})
        .Hips(0, {0, 0, 0})
        .Hips(1, {0, 0.2f, 0});
    Pose p;
    c.Sample(1.0f, p);
    EXPECT_NEAR(EulerFromQuat(p[HumanBone::Spine]).x, 30.0f, 1e-3f);
    EXPECT_NEAR(p.hipsOffset.y, 0.2f, 1e-5f);
    c.Sample(2.0f, p);  // a full loop comes back to the first key
    EXPECT_NEAR(EulerFromQuat(p[HumanBone::Spine]).x, 10.0f, 1e-3f);
    // Negative time wraps too: -1 in a 2 s loop is 1 s, where the second key lies.
    c.Sample(-1.0f, p);
    EXPECT_NEAR(EulerFromQuat(p[HumanBone::Spine]).x, 30.0f, 1e-3f);
    // A bone without keys stays in its bind rotation.
    EXPECT_NEAR(glm::angle(p[HumanBone::Head]), 0.0f, 1e-5f);

    AnimationClip once("o", 1.0f, false);
    once.Key(HumanBone::Spine, 0.2f, {0, 0, 0}).Key(HumanBone::Spine, 0.8f, {0, 0, 40});
    // Before the first key at 0.2 s that key's value holds. The pose is reused, so the 30 degrees
    // left by the other clip must be overwritten.
    once.Sample(0.0f, p);
    EXPECT_NEAR(glm::angle(p[HumanBone::Spine]), 0.0f, 1e-4f);
    once.Sample(5.0f, p);
    EXPECT_NEAR(EulerFromQuat(p[HumanBone::Spine]).z, 40.0f, 1e-3f);
    // Midway between 0.2 and 0.8 s, easing that is symmetric gives half of 40, just as a straight
    // line would.
    once.Sample(0.5f, p);  // eased, between the keys
    EXPECT_NEAR(EulerFromQuat(p[HumanBone::Spine]).z, 20.0f, 0.5f);
}
