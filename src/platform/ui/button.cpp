/*
 * Invokes the click listeners only while the button is interactable; otherwise a click does
 * nothing.
 */
#include "platform/ui/button.h"

#include "platform/scene/game_object.h"

namespace lumo {

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace lumo
