/*
 * Flattens the active rig layers into a list of rig and constraint pairs, then solves that list in
 * order, so later constraints work on the pose earlier ones left. Enabling builds the list before
 * registering with the animation system.
 */
#include "platform/anim/rig_builder.h"

#include "platform/anim/animation_system.h"
#include "platform/anim/chain_ik_constraint.h"
#include "platform/anim/rig.h"
#include "platform/scene/scene.h"

namespace lumo {

void RigBuilder::Build() {
    entries_.clear();
    std::vector<ChainIKConstraint*> found;
    for (auto& layer : layers) {
        // `active` is read only here, so changing it needs another Build; rig weight and the
        // enabled flags are read at each Evaluate.
        if (!layer.active || !layer.rig) continue;
        found.clear();
        layer.rig->Collect(found);
        for (ChainIKConstraint* c : found) entries_.push_back({layer.rig, c});
    }
    built_ = true;
}

void RigBuilder::Evaluate() {
    for (auto& e : entries_) {
        Rig* rig = e.rig.Get();
        ChainIKConstraint* c = e.constraint.Get();
        if (!rig || !c || !c->enabled() || !rig->enabled()) continue;
        c->Solve(rig->weight);
    }
}

void RigBuilder::OnEnable() {
    Build();
    scene().System<AnimationSystem>().Add(this);
}

void RigBuilder::OnDisable() {
    if (auto* sys = scene().FindSystem<AnimationSystem>()) sys->Remove(this);
}

}  // namespace lumo
