/*
 * Keeps hinge0's object, when there is one, at the rope's local position.
 */
#include "game/presentation/control_rope.h"

#include "platform/scene/game_object.h"

namespace lumo {

void ControlRope::Update() {
    if (GameObject* h = hinge0.Get()) h->transform().SetLocalPosition(transform().localPosition());
}

}  // namespace lumo
