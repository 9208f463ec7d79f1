/*
 * Holds the on/off state and swaps the two graphics to match.
 */
#include "platform/ui/toggle.h"

#include "platform/scene/game_object.h"

namespace lumo {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // The graphics are switched before listeners run, so they see the new state on screen.
    ShowState();
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::OnClick(Vec2) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::ShowState() {
    if (auto* g = graphic.Get()) g->SetActive(isOn_);
    if (auto* g = offGraphic.Get()) g->SetActive(!isOn_);
}

}  // namespace lumo
