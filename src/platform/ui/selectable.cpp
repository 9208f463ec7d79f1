/*
 * Decides whether an element accepts input and which tint it shows.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"

namespace lumo {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (GameObject* g = gameObject(); g; g = g->parent()) {
        auto* group = g->GetComponent<CanvasGroup>();
        // Only enabled groups count, from the element's own object up to the root.
        if (group && group->enabled() && (!group->interactable || !group->blocksRaycasts)) return false;
    }
    return true;
}

Vec4 Selectable::CurrentTint() const {
    // Looks at the element's own flag; groups do not affect the tint.
    if (!interactable) return disabledTint;
    return pressed_ ? pressedTint : normalTint;
}

}  // namespace lumo
