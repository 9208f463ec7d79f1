/*
 * Tries to reparent on enabling and again on start, until one try finds a live target and sets
 * done_.
 */
#include "game/presentation/parent_to.h"

#include "platform/scene/game_object.h"

namespace lumo {

void ParentTo::OnEnable() {
    if (!done_) Reparent();
}

void ParentTo::Start() {
    if (!done_) Reparent();
}

void ParentTo::Reparent() {
    if (!to || !to->gameObject() || to->gameObject()->IsDestroyed()) return;
    gameObject()->SetParent(to->gameObject(), true);
    done_ = true;
}

}  // namespace lumo
