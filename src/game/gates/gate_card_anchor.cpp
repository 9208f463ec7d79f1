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
    Vec3 vp = scene().System<CameraBrain>().WorldToViewport(t->transform().position());
    bool shown = t->activeInHierarchy() && vp.z > 0.5f && vp.x > -0.3f && vp.x < 1.3f && vp.y < 1.4f;
    if (group) group->alpha = shown ? 1.0f : 0.0f;
    if (!shown) return;
    Transform* parent = transform().parent();
    Canvas* canvas = parent ? parent->gameObject()->GetComponent<Canvas>() : nullptr;
    Vec2 size = canvas ? canvas->size() : Vec2(1080, 1920);
    RectTransform* rt = RectTransform::Of(gameObject());
    rt->anchoredPosition = {(vp.x - 0.5f) * size.x, (vp.y - 0.5f) * size.y};
    float s = std::clamp(fullSizeDistance / vp.z, 0.3f, 1.0f);
    transform().SetLocalScale({s, s, 1});
}

}  // namespace lumo
