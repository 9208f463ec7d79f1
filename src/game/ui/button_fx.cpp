#include "game/ui/button_fx.h"

#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

namespace lumo {

void ButtonFx::OnEnable() {
    Transform& t = transform();
    t.SetLocalScale(Vec3(flyInFrom, flyInFrom, 1));
    Tween::Scale(t, Vec3(1), flyIn).SetDelay(delay).SetEase(Ease::OutBack);
    if (wired_) return;
    wired_ = true;
    if (auto* b = GetComponent<Button>())
        b->onClick.Add(this, [this] {
            Transform& tr = transform();
            // Ends the pop-in (or an earlier punch) where it would end, then punches from there.
            Tween::Complete(tr);
            tr.SetLocalScale(Vec3(1));
            Tween::PunchScale(tr, Vec3(punch, punch, 0), 0.25f, 1, 0.5f);
        });
}

}  // namespace lumo
