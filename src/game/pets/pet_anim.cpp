/*
 * Drives a pet model's clips through the integer parameter "animation" of an Animator found among
 * its children, and reads 0 while there is none.
 */
#include "game/pets/pet_anim.h"

#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"

namespace lumo {

void PetAnim::Awake() {
    if (!animator) animator = gameObject()->GetComponentInChildren<Animator>(true);
}

void PetAnim::SetAnim(int v) {
    if (!animator) animator = gameObject()->GetComponentInChildren<Animator>(true);
    if (animator) animator->SetInteger("animation", v);
}

int PetAnim::Anim() const {
    return animator ? animator->GetInteger("animation") : 0;
}

}  // namespace lumo
