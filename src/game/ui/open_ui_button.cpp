/*
 * Turns a press of a button into the UIOpenStart event, adding its listener once however often the
 * component is enabled.
 */
#include "game/ui/open_ui_button.h"

#include "game/core/game_manager.h"
#include "platform/ui/button.h"

namespace lumo {

void OpenUIButton::OnEnable() {
    if (wired_) return;
    wired_ = true;
    if (!button) button = GetComponent<Button>();
    if (button) button->onClick.Add(this, [this] { Use(); });
}

void OpenUIButton::Use() {
    GameManager::UIOpenStart.Invoke();
}

}  // namespace lumo
