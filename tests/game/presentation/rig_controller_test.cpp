/*
 * Checks the hand rig laid over an animated character: what exists with and without it, which
 * bones it is tied to, and how its weight decides between the animated hand and the target. The
 * fixture supplies the model, its animator and the rig; tests change these and then step frames so
 * the pose and state catch up.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "game/presentation/npc_character_animations.h"
#include "platform/anim/chain_ik_constraint.h"

using namespace lumo;
using lumo::test::ModelFixture;

TEST(RigController, WithoutRigBuildOnlyTheAnimatorIsThere) {
    ModelFixture f(/*rigBuild=*/false);
    EXPECT_EQ(f.rig().animator(), &f.animator());
    EXPECT_FALSE(f.rig().rightHandIK);
    EXPECT_FALSE(f.rig().leftHandIK);
    EXPECT_FALSE(f.rig().rightHandController);
    EXPECT_FALSE(f.rig().leftHandController);
    EXPECT_EQ(f.model->FindDeep("Rig"), nullptr);
    EXPECT_EQ(f.model->FindDeep("Right Hand Controller"), nullptr);
    // The driver still finds its animator through the rig.
    f.drv().Wave();
    f.Frames(1);
    EXPECT_EQ(f.animator().CurrentStateName(), "Waving");
}

TEST(RigController, BuildsTheFramesUnderTheModel) {
    ModelFixture f;
    GameObject* rig = f.model->Find("Rig");
    ASSERT_NE(rig, nullptr);
    // Find is given a path from the rig down, so this also pins which object each controller hangs
    // under.
    EXPECT_NE(rig->Find("Right Hand/Right Hand Controller"), nullptr);
    EXPECT_NE(rig->Find("Left Hand/Left Hand Controller"), nullptr);
    EXPECT_EQ(f.rig().rightHandIK->root.Get(), f.skeleton().GetBone(HumanBone::RightShoulder));
    EXPECT_EQ(f.rig().leftHandIK->tip.Get(), f.skeleton().GetBone(HumanBone::LeftHand));
    // Both weights start at zero, which leaves the hands to the animation until something raises
    // them.
    EXPECT_FLOAT_EQ(f.rig().rightHandIK->weight, 0.0f);
    EXPECT_FLOAT_EQ(f.rig().leftHandIK->weight, 0.0f);
}

TEST(RigController, AHandTargetMattersOnlyOnceItsWeightIsRaised) {
    ModelFixture f;
    f.Frames(2);
    Transform* hand = f.skeleton().GetBoneTransform(HumanBone::RightHand);
    // Idle breathes; compare at the same clip time by restarting the state each time.
    auto handAt = [&] {
        f.animator().Play("Idle");
        f.Frames(1);
        return hand->position();
    };
    Vec3 animated = handAt();
    // Given in the model's own space and turned into a world point, since the controller is placed
    // by world position.
    Vec3 goal = f.model->transform().TransformPoint({0.6f, 2.4f, 0.5f});
    f.rig().rightHandController->transform().SetPosition(goal);
    // The controller has already moved to the goal here, yet at weight 0 the hand stays where the
    // clip puts it.
    EXPECT_LT(glm::length(handAt() - animated), 1e-5f);
    f.rig().rightHandIK->weight = 1.0f;
    EXPECT_LT(glm::length(handAt() - goal), 0.01f);
}

TEST(NpcCharacterAnimations, PlaysItsSportOnEachEnable) {
    // A new model for each sport, so a flag set on the animator by the previous one cannot carry
    // over.
    for (auto sport : {SportsAnimations::Boxing, SportsAnimations::Baseball, SportsAnimations::Karate}) {
        ModelFixture f;
        GameObject* m = f.model;
        // Switched off before the component is added, so the sport is already chosen when the
        // component is first enabled.
        m->SetActive(false);
        auto* npc = m->AddComponent<NpcCharacterAnimations>();
        npc->sportsAnims = sport;
        m->SetActive(true);
        f.Frames(2);
        EXPECT_TRUE(f.animator().GetBool(SportsAnimationsName(sport)));
        EXPECT_EQ(f.animator().CurrentStateName(), SportsAnimationsName(sport));
    }
}
