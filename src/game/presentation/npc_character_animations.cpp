/*
 * Selects a background character's animation by setting the Animator bool named by
 * SportsAnimationsName, so those strings have to match the animator's parameter names.
 */
#include "game/presentation/npc_character_animations.h"

#include "platform/anim/animator.h"
#include "platform/scene/game_object.h"

namespace lumo {

const char* SportsAnimationsName(SportsAnimations s) {
    switch (s) {
        case SportsAnimations::Boxing:
            return "Boxing";
        case SportsAnimations::Baseball:
            return "Baseball";
        case SportsAnimations::Karate:
            return "Karate";
    }
    return "";
}

void NpcCharacterAnimations::OnEnable() {
    animator = gameObject()->GetComponent<Animator>();
    // An object without an Animator is left as it is.
    if (Animator* a = animator.Get()) a->SetBool(SportsAnimationsName(sportsAnims), true);
}

}  // namespace lumo
