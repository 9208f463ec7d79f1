#include "game/ui/ui_start_mgr.h"

#include "game/core/game_manager.h"
#include "platform/ui/button.h"

namespace lumo {

// Wired as the screen is made, not at its first frame, so a tap that comes in the frame of the
// switch already reaches these buttons.
void UIStartMgr::OnEnable() {
    if (wired_) return;
    wired_ = true;
    if (openShop) openShop->onClick.Add(this, [] { GameManager::UIOpenShop.Invoke(); });
    if (openSettings) openSettings->onClick.Add(this, [] { GameManager::UIOpenSettings.Invoke(); });
    if (openHeartsShop) openHeartsShop->onClick.Add(this, [] { GameManager::UIOpenDecorShop.Invoke(); });
    if (openPetsShop) openPetsShop->onClick.Add(this, [] { GameManager::UIOpenPetsShop.Invoke(); });
}

}  // namespace lumo
