/*
 * Wires both close controls of the settings panel to one event, just once however often the
 * component is enabled.
 */
#include "game/ui/ui_always_on_mgr.h"

#include "game/core/game_manager.h"
#include "platform/ui/button.h"

namespace lumo {

void UIAlwaysOnMgr::OnEnable() {
    if (wired_) return;
    wired_ = true;
    if (closeSettings) closeSettings->onClick.Add(this, [] { GameManager::UICloseSettings.Invoke(); });
    if (closeSettingsArea)
        closeSettingsArea->onClick.Add(this, [] { GameManager::UICloseSettings.Invoke(); });
}

}  // namespace lumo
