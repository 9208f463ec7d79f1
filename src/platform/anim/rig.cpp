/*
 * Appends nothing by itself: it hands the caller's vector to the object's component search, or
 * skips it without an object.
 */
#include "platform/anim/rig.h"

#include "platform/anim/chain_ik_constraint.h"
#include "platform/scene/game_object.h"

namespace lumo {

void Rig::Collect(std::vector<ChainIKConstraint*>& out) const {
    if (GameObject* go = gameObject()) go->GetComponentsInChildren<ChainIKConstraint>(out, true);
}

}  // namespace lumo
