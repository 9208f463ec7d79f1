/*
 * Checks two solvers that run inside the animation step: chain IK, which bends an arm to a target,
 * and the spring bone, which lets a leg lag and swing. The tests place a target or move the model,
 * evaluate the animation system, then measure the bones in world space. No animator is present to
 * rewrite the pose between steps, so a test that needs a fresh pose calls ResetToBind before
 * evaluating.
 */
#include <gtest/gtest.h>

#include "platform/anim/animation_system.h"
#include "platform/anim/chain_ik_constraint.h"
#include "platform/anim/rig.h"
#include "platform/anim/rig_builder.h"
#include "platform/anim/skeleton.h"
#include "platform/anim/spring_bone.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

// The rig hangs under the model, the constraint under the rig and the target under the constraint.
// The model is moved and turned so that mixing up local and world space shows as a missed target.
struct Arm {
    Scene scene;
    GameObject* model;
    Skeleton* skeleton;
    GameObject* target;
    ChainIKConstraint* ik;
    explicit Arm(float weight = 1.0f) {
        model = scene.CreateGameObject("model");
        model->transform().SetLocalPosition({3, 0, -2});
        model->transform().SetLocalEulerAngles({0, 40, 0});
        skeleton = Skeleton::Build(*model);
        GameObject* rig = scene.CreateGameObject("Rig", model);
        rig->AddComponent<Rig>();
        GameObject* holder = scene.CreateGameObject("Right Hand", rig);
        target = scene.CreateGameObject("Right Hand Controller", holder);
        ik = holder->AddComponent<ChainIKConstraint>();
        ik->root = skeleton->GetBone(HumanBone::RightShoulder);
        ik->tip = skeleton->GetBone(HumanBone::RightHand);
        ik->target = target;
        ik->weight = weight;
        auto* builder = model->AddComponent<RigBuilder>();
        builder->layers.push_back({rig->GetComponent<Rig>(), true});
        // Toggled last, once the constraint's fields and the layer list are filled in, so that
        // enabling the builder sees the finished setup.
        builder->SetEnabled(false);
        builder->SetEnabled(true);
    }
    Vec3 Hand() const { return skeleton->GetBoneTransform(HumanBone::RightHand)->position(); }
    Vec3 Shoulder() const { return skeleton->GetBoneTransform(HumanBone::RightUpperArm)->position(); }
    void Evaluate() { scene.System<AnimationSystem>().Evaluate(1.0f / 60); }
};

}  // namespace

TEST(ChainIK, TipReachesReachableTargetsWithinACentimetre) {
    // Offsets from the shoulder joint, in the model's frame: ahead, up, across the chest, behind.
    const Vec3 offsets[] = {{0, -0.3f, 0.6f},
                            {0.2f, 0.5f, 0.3f},
                            {-0.5f, -0.2f, 0.4f},
                            {0.3f, -0.6f, -0.3f},
                            {0.1f, -0.9f, 0.1f}};
    for (const Vec3& off : offsets) {
        Arm arm;
        // The offset turns with the model before it is added to the world position. The longest,
        // {0.1, -0.9, 0.1}, is about 0.91, still inside the straight arm's reach of 0.96.
        Vec3 goal = arm.Shoulder() + arm.model->transform().TransformDirection(off);
        arm.target->transform().SetPosition(goal);
        arm.Evaluate();
        EXPECT_LT(glm::length(arm.Hand() - goal), 0.01f) << off.x << "," << off.y << "," << off.z;
        // The arm keeps its length (nothing is stretched).
        Vec3 elbow = arm.skeleton->GetBoneTransform(HumanBone::RightLowerArm)->position();
        EXPECT_NEAR(glm::length(elbow - arm.Shoulder()), 0.5f, 1e-3f);
    }
}

TEST(ChainIK, TargetOutOfReachStretchesTheArmTowardsIt) {
    Arm arm;
    Vec3 goal = arm.Shoulder() + Vec3(0, 0, 5);
    arm.target->transform().SetPosition(goal);
    arm.Evaluate();
    Vec3 dir = glm::normalize(arm.Hand() - arm.Shoulder());
    EXPECT_GT(glm::dot(dir, Vec3(0, 0, 1)), 0.999f);
    // A straight arm is 0.5 from the shoulder joint to the elbow plus 0.46 on to the hand.
    EXPECT_NEAR(glm::length(arm.Hand() - arm.Shoulder()), 0.96f, 0.01f);
}

TEST(ChainIK, TipTakesTheTargetRotation) {
    Arm arm;
    arm.target->transform().SetPosition(arm.Shoulder() + Vec3(0.2f, -0.4f, 0.5f));
    Quat goal = QuatFromEuler({20, 70, -10});
    arm.target->transform().SetRotation(goal);
    arm.Evaluate();
    Quat hand = arm.skeleton->GetBoneTransform(HumanBone::RightHand)->rotation();
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped before comparing.
    EXPECT_GT(std::fabs(glm::dot(hand, goal)), 0.9999f);
}

TEST(ChainIK, WeightZeroLeavesTheAnimatedPose) {
    Arm arm(0.0f);
    arm.Evaluate();
    Vec3 before = arm.Hand();
    // This target is about 0.52 away and within reach, so a hand that stays put is due to the
    // weight, not the distance.
    arm.target->transform().SetPosition(arm.Shoulder() + Vec3(0.3f, 0.3f, 0.3f));
    arm.Evaluate();
    EXPECT_LT(glm::length(arm.Hand() - before), 1e-6f);
    // Half weight lands between the two.
    arm.ik->weight = 0.5f;
    arm.skeleton->ResetToBind();
    arm.Evaluate();
    Vec3 goal = arm.target->transform().position();
    EXPECT_GT(glm::length(arm.Hand() - before), 0.05f);
    EXPECT_GT(glm::length(arm.Hand() - goal), 0.05f);
}

TEST(SpringBone, SwingsWhenOnAndSettlesBack) {
    Scene scene;
    GameObject* model = scene.CreateGameObject("m");
    Skeleton* sk = Skeleton::Build(*model);
    GameObject* leg = sk->GetBone(HumanBone::LeftUpperLeg);
    auto* spring = leg->AddComponent<SpringBone>();
    spring->root = leg;
    auto& sys = scene.System<AnimationSystem>();
    Transform* foot = sk->GetBoneTransform(HumanBone::LeftFoot);

    auto restFoot = [&] {
        sk->ResetToBind();
        return foot->position();
    };
    Vec3 rest = restFoot();
    sys.Evaluate(1.0f / 60);
    // Jerk the body sideways: the loose leg lags behind, then comes back to hang straight.
    model->transform().SetLocalPosition({1.0f, 0, 0});
    // Puts back the plain pose, as an animator would each frame; otherwise the spring's own
    // rotation would feed into its next step.
    sk->ResetToBind();
    sys.Evaluate(1.0f / 60);
    EXPECT_LT(foot->position().x, rest.x + 1.0f - 0.05f);
    float maxSwing = 0;
    for (int i = 0; i < 600; ++i) {
        sk->ResetToBind();
        sys.Evaluate(1.0f / 60);
        maxSwing = std::max(maxSwing, std::fabs(foot->position().x - (rest.x + 1.0f)));
    }
    EXPECT_LT(std::fabs(foot->position().x - (rest.x + 1.0f)), 0.02f);  // damped: it settles
    // Catches a swing that grows before it dies down, which the check on the final position alone
    // would miss.
    EXPECT_LT(maxSwing, 1.3f);

    // Off: the bones show the plain pose at once.
    spring->SetEnabled(false);
    model->transform().SetLocalPosition({-2.0f, 0, 0});
    sk->ResetToBind();
    sys.Evaluate(1.0f / 60);
    // The rest position was taken with the model at x = 0, so a leg without lag is shifted by
    // exactly -2, even after this jump of 3 in one frame.
    EXPECT_NEAR(foot->position().x, rest.x - 2.0f, 1e-4f);
}
