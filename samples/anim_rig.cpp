// A humanoid skeleton with two keyed clips, an animator that cross-fades between them on a
// trigger, and a hand reaching for a target through a two-link chain: prints the blend weights,
// an arm angle and how far the hand is from its target, frame by frame.
#include <cstdio>
#include <memory>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/chain_ik_constraint.h"
#include "platform/anim/rig.h"
#include "platform/anim/rig_builder.h"
#include "platform/anim/skeleton.h"
#include "platform/scene/scene.h"

using namespace lumo;

int main() {
    Scene scene;
    GameObject* model = scene.CreateGameObject("model");
    Skeleton* skeleton = Skeleton::Build(*model);

    // Two clips: arms down, and the left arm raised sideways in a loop.
    auto rest = std::make_shared<AnimationClip>("Rest", 1.0f, true);
    rest->Key(HumanBone::LeftUpperArm, 0, {0, 0, -5});
    auto raise = std::make_shared<AnimationClip>("Raise", 1.0f, true);
    raise->Key(HumanBone::LeftUpperArm, 0, {0, 0, -80}).Key(HumanBone::LeftUpperArm, 0.5f, {0, 0, -100});

    auto controller = std::make_shared<AnimatorController>();
    controller->AddParameter("Raise", AnimatorParameterType::Trigger);
    controller->AddState("Rest", rest);
    int raised = controller->AddState("Raise", raise);
    controller->AddAnyStateTransition(raised, 0.25f).When("Raise");
    auto* animator = model->AddComponent<Animator>(controller);

    // The right hand reaches for a target in front of the chest once the rig's weight is up.
    GameObject* rigGo = scene.CreateGameObject("Rig", model);
    rigGo->AddComponent<Rig>();
    GameObject* target = scene.CreateGameObject("Target", rigGo);
    target->transform().SetPosition({0.3f, 2.1f, 0.6f});
    auto* ik = rigGo->AddComponent<ChainIKConstraint>();
    ik->root = skeleton->GetBone(HumanBone::RightShoulder);
    ik->tip = skeleton->GetBone(HumanBone::RightHand);
    ik->target = target;
    ik->weight = 0;
    auto* builder = model->AddComponent<RigBuilder>();
    builder->layers.push_back({rigGo->GetComponent<Rig>(), true});
    builder->Build();

    auto& system = scene.System<AnimationSystem>();
    std::printf("frame  state  prev  cur   left arm z   ik weight  hand-target\n");
    for (int frame = 0; frame <= 30; ++frame) {
        if (frame == 5) animator->SetTrigger("Raise");
        if (frame >= 10) ik->weight = Clamp01(float(frame - 10) / 10.0f);
        system.Evaluate(1.0f / 30);
        Vec3 e = EulerFromQuat(skeleton->GetBoneTransform(HumanBone::LeftUpperArm)->localRotation());
        float z = e.z > 180 ? e.z - 360 : e.z;
        float miss = glm::length(skeleton->GetBoneTransform(HumanBone::RightHand)->position() -
                                 target->transform().position());
        std::printf("%5d  %-5s  %.2f  %.2f  %8.1f     %.1f        %.3f\n", frame,
                    animator->CurrentStateName().c_str(), double(animator->PreviousStateWeight()),
                    double(animator->CurrentStateWeight()), double(z), double(ik->weight), double(miss));
    }
    return 0;
}
