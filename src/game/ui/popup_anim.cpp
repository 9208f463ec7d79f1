#include "game/ui/popup_anim.h"

#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"

namespace lumo {

void PopupAnim::KillRunning() {
    // A close still fading out would switch the panel off under a dialog that has just opened
    // again (and an opening one would pop a closed dialog back), so the newest request wins.
    if (bg) Tween::Kill(bg);
    if (popup) Tween::Kill(popup->transform());
}

void PopupAnim::Open() {
    if (!mainPopup) return;
    KillRunning();
    mainPopup->SetActive(true);
    if (bg) {
        CanvasGroup* g = bg;
        g->alpha = 0;
        Tween::Float(
            g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 1.0f, kDuration)
            .SetDelay(delay);
    }
    if (popup) {
        popup->transform().SetLocalScale(Vec3(0));
        Tween::Scale(popup->transform(), popupSize, kDuration).SetDelay(delay).SetEase(Ease::OutBounce);
    }
}

void PopupAnim::Close() {
    if (!mainPopup || !mainPopup->activeSelf()) return;
    KillRunning();
    if (popup) Tween::Scale(popup->transform(), 0.0f, kDuration).SetEase(Ease::OutFlash);
    GameObject* root = mainPopup;
    if (bg) {
        CanvasGroup* g = bg;
        Tween::Float(
            g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 0.0f, kDuration)
            .OnComplete([root] { root->SetActive(false); });
    } else {
        root->SetActive(false);
    }
}

void PopupAnim::SetActive(bool value) {
    if (mainPopup) mainPopup->SetActive(value);
}

bool PopupAnim::IsOpen() const {
    return mainPopup && mainPopup->activeSelf();
}

}  // namespace lumo
