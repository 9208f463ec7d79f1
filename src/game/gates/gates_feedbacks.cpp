/*
 * Takes a gate's feedback request and does nothing with it.
 */
#include "game/gates/gates_feedbacks.h"

#include "platform/scene/game_object.h"

namespace lumo {

void PlayGateFeedbacks(GameObject* at, const std::string& sequence) {
    (void)at;
    (void)sequence;
}

}  // namespace lumo
