#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "game/core/game_manager.h"
#include "game/presentation/particles_manager.h"
#include "platform/anim/spring_bone.h"

using namespace lumo;
using lumo::test::ModelFixture;

TEST(CharacterAnimations, WalkSendsATriggerOnlyWhenTheWalkStateChanges) {
    ModelFixture f;
    f.ClearTriggers();
    f.drv().Walk(true);
    EXPECT_TRUE(f.Fired("Walking"));
    f.drv().Walk(true);
    EXPECT_FALSE(f.Fired("Walking"));
    f.drv().Walk(false);
    EXPECT_TRUE(f.Fired("Idle"));
    EXPECT_FALSE(f.Fired("Walking"));
}

TEST(CharacterAnimations, NoWalkingDuringARunningStretch) {
    ModelFixture f;
    f.ClearTriggers();
    f.drv().running = true;
    f.drv().Walk(true);
    f.drv().Walk(false);
    EXPECT_FALSE(f.Fired("Walking"));
    EXPECT_FALSE(f.Fired("Idle"));
    EXPECT_FALSE(f.drv().walking);
}

TEST(CharacterAnimations, RunStartsAndEndsTheRunningStretch) {
    ModelFixture f;
    f.ClearTriggers();
    f.drv().Run(true);
    EXPECT_TRUE(f.Fired("Running"));
    f.drv().Run(true);
    f.drv().Run(false);
    EXPECT_FALSE(f.Fired("Running"));  // a pending start is taken back
    EXPECT_TRUE(f.Fired("Idle"));
}

TEST(CharacterAnimations, FallingFiresOnceAndLandingLocksWalkingForHalfASecond) {
    ModelFixture f;
    f.ClearTriggers();
    f.drv().walking = true;
    for (int i = 0; i < 5; ++i) f.drv().Fall();
    EXPECT_TRUE(f.Fired("Falling"));
    EXPECT_FALSE(f.drv().canWalk);
    EXPECT_FALSE(f.drv().walking);
    f.drv().Fall();
    EXPECT_FALSE(f.Fired("Falling"));

    f.drv().FallingEnd();
    EXPECT_TRUE(f.Fired("FallingEnd"));
    EXPECT_FALSE(f.animator().IsTriggerSet("Falling"));
    f.drv().Walk(true);
    EXPECT_FALSE(f.Fired("Walking"));
    f.Seconds(0.4f);
    f.drv().Walk(true);
    EXPECT_FALSE(f.Fired("Walking"));
    f.Seconds(0.15f);
    f.drv().Walk(true);
    EXPECT_TRUE(f.Fired("Walking"));
}

TEST(CharacterAnimations, ASecondLandingRestartsTheWait) {
    ModelFixture f;
    f.drv().Fall();
    f.drv().FallingEnd();
    f.Seconds(0.3f);
    f.drv().FallingEnd();
    f.Seconds(0.3f);  // 0.6 s after the first landing, 0.3 s after the second
    EXPECT_FALSE(f.drv().canWalk);
    f.Seconds(0.25f);
    EXPECT_TRUE(f.drv().canWalk);
}

TEST(CharacterAnimations, GenderedActionsPickTheirTrigger) {
    struct Case {
        void (CharacterAnimations::*action)(Gender);
        Gender gender;
        const char* trigger;
    };
    const Case cases[] = {
        {&CharacterAnimations::ShakeHands, Gender::Male, "ShakingHandsGuy"},
        {&CharacterAnimations::ShakeHands, Gender::Female, "ShakingHandsGirl"},
        {&CharacterAnimations::Kiss, Gender::Female, "KissingGirl"},
        {&CharacterAnimations::Kiss, Gender::Male, "KissingGuy"},
        {&CharacterAnimations::HighFive, Gender::Female, "HighFiveGirl"},
        {&CharacterAnimations::HighFive, Gender::Male, "HighFiveGuy"},
    };
    ModelFixture f;
    for (const Case& c : cases) {
        f.ClearTriggers();
        (f.drv().*c.action)(c.gender);
        EXPECT_TRUE(f.Fired(c.trigger)) << c.trigger;
    }
}

TEST(CharacterAnimations, EveryTriggerReachesItsState) {
    ModelFixture f;
    for (int i = 0; i < kCharAnimCount; ++i) {
        auto a = static_cast<CharAnim>(i);
        f.drv().AnimOn(a);
        f.Frames(1);
        EXPECT_EQ(f.animator().CurrentStateName(), CharAnimName(a));
        EXPECT_FALSE(f.animator().IsTriggerSet(CharAnimName(a)));
    }
}

TEST(CharacterAnimations, LooseLegsGoStiffOnTheNextTrigger) {
    ModelFixture f;
    f.drv().Hang();
    EXPECT_TRUE(f.drv().flexyLegs);
    auto springsOn = [&] {
        int on = 0;
        for (HumanBone b : {HumanBone::LeftUpperLeg, HumanBone::RightUpperLeg})
            if (auto* s = f.skeleton().GetBone(b)->GetComponent<SpringBone>()) on += s->enabled() ? 1 : 0;
        return on;
    };
    EXPECT_EQ(springsOn(), 2);
    f.Frames(30);
    f.drv().Wave();
    EXPECT_FALSE(f.drv().flexyLegs);
    EXPECT_EQ(springsOn(), 0);
    f.Frames(1);
    EXPECT_EQ(f.animator().CurrentStateName(), "Waving");
}

TEST(CharacterAnimations, PunchesFireAfterTheirDelays) {
    ModelFixture f;
    f.ClearTriggers();
    f.drv().Punch(0.5f);
    f.drv().RecivePunch(1.1f);
    f.Seconds(0.45f);
    EXPECT_EQ(f.animator().CurrentStateName(), "Idle");
    f.Seconds(0.1f);
    EXPECT_EQ(f.animator().CurrentStateName(), "DropKick");
    f.Seconds(0.6f);
    EXPECT_EQ(f.animator().CurrentStateName(), "DropKickFall");
}

TEST(CharacterAnimations, ClipKeyFramesSpawnTheirEffects) {
    ModelFixture f;
    GameObject* pmGo = f.scene.CreateGameObject("ParticlesManager");
    pmGo->AddComponent<ParticlesManager>();
    f.Frames(1);
    Transform* hand = f.skeleton().GetBoneTransform(HumanBone::LeftHand);
    size_t before = hand->gameObject()->children().size();
    f.drv().HighFive(Gender::Female);
    f.Seconds(0.6f);
    EXPECT_GT(hand->gameObject()->children().size(), before);

    Transform* chest = f.skeleton().GetBoneTransform(HumanBone::Chest);
    before = chest->gameObject()->children().size();
    f.drv().Hug();
    f.Seconds(0.5f);
    EXPECT_GT(chest->gameObject()->children().size(), before);
}

TEST(CharacterAnimations, CreatingTheEndGroupRemovesEveryLiveModel) {
    ModelFixture f;
    Ref<GameObject> model(f.model);
    GameManager::CreateEndGroup.Invoke();
    f.Frames(1);
    EXPECT_FALSE(model);
}

TEST(CharacterAnimations, BalloonHangsOnlyActiveCharacters) {
    ModelFixture f;
    f.drv().isActive = false;
    GameManager::BallonInflate.Invoke();
    EXPECT_FALSE(f.drv().flexyLegs);
    f.drv().isActive = true;
    GameManager::BallonInflate.Invoke();
    EXPECT_TRUE(f.drv().flexyLegs);
    EXPECT_TRUE(f.Fired("Hanging"));
}

TEST(CharacterAnimations, PlayerNeverGetsATrailAndLowLoveRemovesOne) {
    ModelFixture f;
    f.scene.CreateGameObject("ParticlesManager")->AddComponent<ParticlesManager>();
    f.drv().isActive = true;
    f.drv().isPlayer = true;
    GameManager::CurrentLoveLevel = 3;
    f.drv().CheckTrail();
    EXPECT_FALSE(f.drv().currentTrail);

    f.drv().isPlayer = false;
    GameObject* fake = f.scene.CreateGameObject("Trail", f.model);
    f.drv().currentTrail = fake;
    GameManager::CurrentLoveLevel = 1;
    GameManager::LoveLevelChanged.Invoke(1);
    EXPECT_FALSE(f.drv().currentTrail);
    EXPECT_TRUE(fake->IsDestroyed());
}
