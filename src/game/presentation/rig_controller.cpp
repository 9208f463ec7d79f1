/*
 * Builds a two-arm reaching rig under the character model and makes it the single layer of the
 * model's RigBuilder. Awake caches the Animator and creates the objects and constraints; Start
 * then restarts the builder and builds it. The refs filled on the way let other components move
 * the targets and raise the weights. With rigBuild off, the Animator ref is all it sets.
 */
#include "game/presentation/rig_controller.h"

#include "platform/anim/animator.h"
#include "platform/anim/chain_ik_constraint.h"
#include "platform/anim/rig.h"
#include "platform/anim/rig_builder.h"
#include "platform/anim/skeleton.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace lumo {

void RigController::Awake() {
    _animator = gameObject()->GetComponent<Animator>();
    if (!rigBuild) return;
    BuildRig();
}

void RigController::BuildRig() {
    GameObject& model = *gameObject();
    Scene& s = scene();
    Skeleton* skeleton = model.GetComponent<Skeleton>();
    // The model object's own skeleton wins over one found among its children.
    if (!skeleton) skeleton = model.GetComponentInChildren<Skeleton>(true);

    GameObject* rigGo = s.CreateGameObject("Rig", &model);
    GameObject* right = s.CreateGameObject("Right Hand", rigGo);
    GameObject* left = s.CreateGameObject("Left Hand", rigGo);
    GameObject* rightTarget = s.CreateGameObject("Right Hand Controller", right);
    GameObject* leftTarget = s.CreateGameObject("Left Hand Controller", left);

    auto chain = [&](GameObject* holder, HumanBone rootBone, HumanBone tipBone, GameObject* target) {
        auto* c = holder->AddComponent<ChainIKConstraint>();
        // Without a skeleton the constraint still exists, with root and tip left unassigned, so
        // both hand refs are filled either way.
        if (skeleton) {
            c->root = skeleton->GetBone(rootBone);
            c->tip = skeleton->GetBone(tipBone);
        }
        c->target = target;
        c->chainRotationWeight = 1.0f;
        c->weight = 0.0f;
        return c;
    };
    if (!skeleton)
        LogWarn("%s: hand rig built without a skeleton; the hands will not reach", model.name.c_str());
    rightHandIK = chain(right, HumanBone::RightShoulder, HumanBone::RightHand, rightTarget);
    leftHandIK = chain(left, HumanBone::LeftShoulder, HumanBone::LeftHand, leftTarget);

    rig = rigGo->AddComponent<Rig>();
    RigBuilder* builder = model.GetComponent<RigBuilder>();
    if (!builder) builder = model.AddComponent<RigBuilder>();
    // Clearing first drops the layers an existing builder already held, which leaves this rig as
    // its only entry.
    builder->layers.clear();
    builder->layers.push_back({rig, true});
    rigbuilder = builder;
    rightHandController = rightTarget;
    leftHandController = leftTarget;
}

void RigController::Start() {
    if (!rigBuild) return;
    if (RigBuilder* b = rigbuilder.Get()) {
        // Off and on again so the layers made in Awake are the ones it evaluates.
        b->SetEnabled(false);
        b->SetEnabled(true);
        b->Build();
    }
}

}  // namespace lumo
