#include "game/gates/gate_card_anchor.h"

#include <algorithm>

#include "platform/camera/camera_brain.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

void GateCardAnchor::LateUpdate() {
    GameObject* t = target.Get();
    if (!t) {
        scene().Destroy(gameObject());
        return;
    }
    // Most gates offer gifts and show no card: nothing to place, and no projection to work out.
    Transform& self = transform();
    bool carded = false;
    for (int i = 0; i < self.childCount() && !carded; ++i)
        carded = self.GetChild(i)->gameObject()->activeSelf();
    if (!carded || !t->activeInHierarchy()) {
        if (group) group->alpha = 0;
        return;
    }
    Vec3 vp = scene().System<CameraBrain>().WorldToViewport(t->transform().position());
    bool shown = vp.z > 0.5f && vp.x > -0.3f && vp.x < 1.3f && vp.y < 1.4f;
    if (group) group->alpha = shown ? 1.0f : 0.0f;
    if (!shown) return;
    Transform* parent = transform().parent();
    Canvas* canvas = parent ? parent->gameObject()->GetComponent<Canvas>() : nullptr;
    Vec2 size = canvas ? canvas->size() : Vec2(1080, 1920);
    RectTransform* rt = RectTransform::Of(gameObject());
    float s = std::clamp(fullSizeDistance / vp.z, 0.3f, 0.62f);
    transform().SetLocalScale({s, s, 1});
    // Over the gate, but below the top bar (up close the gate's top leaves the screen).
    Vec2 half = rt->sizeDelta * 0.5f * s;
    float y = std::min((vp.y - 0.5f) * size.y, size.y * 0.5f - half.y - topMargin);
    rt->anchoredPosition = {(vp.x - 0.5f) * size.x, y};
}

}  // namespace lumo
