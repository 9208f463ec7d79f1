#include "game/finishes/hearts_stream.h"

#include <cmath>

#include "game/ui/level_playing_top_bar.h"
#include "platform/camera/camera_brain.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

namespace {
constexpr const char* kCanvasName = "FinishHeartsCanvas";
// Where the hearts counter sits: near the top left, below the status bar.
const Vec2 kFrom{-330, -150};
}  // namespace

void SendHeartIcon(Scene& scene, const Vec3& worldTarget) {
    // The top bar's heart counter sends it when the bar is on screen.
    if (LevelPlayingTopBar* bar = LevelPlayingTopBar::Instance)
        if (bar->isActiveAndEnabled()) {
            bar->UIHeartAnim(worldTarget, true);
            return;
        }
    GameObject* root = scene.Find(kCanvasName);
    if (!root) {
        root = scene.CreateGameObject(kCanvasName);
        root->AddComponent<Canvas>()->sortingOrder = 40;  // over the run, under the dialogs
    }
    Canvas* canvas = root->GetComponent<Canvas>();
    Vec2 size = canvas ? canvas->size() : Vec2(1080, 1920);
    Vec3 vp = scene.System<CameraBrain>().WorldToViewport(worldTarget);
    // From the top centre of the canvas, like the anchor of the icon itself.
    Vec2 to{(vp.x - 0.5f) * size.x, (vp.y - 1.0f) * size.y};
    if (vp.z <= 0) to = {0, -size.y * 0.5f};  // behind the camera: the middle of the screen
    GameObject* icon = scene.CreateGameObject("FlyingHeart", root);
    RectTransform* rt = RectTransform::Of(icon);
    rt->Place({0.5f, 1.0f}, kFrom, {84, 84});
    auto* img = icon->AddComponent<Image>();
    img->sprite = "icon_heart";
    img->color = {1.0f, 0.35f, 0.5f, 1};
    // A little spread so the stream reads as many hearts, not one sliding sprite. A fixed
    // pattern: decoration spends none of the game's random draws.
    const float k = float(root->children().size());
    Vec2 wobble{40.0f * std::sin(k * 2.4f), 40.0f * std::cos(k * 1.7f)};
    Tween::Vector2(
        rt, [rt] { return rt->anchoredPosition; }, [rt](const Vec2& p) { rt->anchoredPosition = p; },
        to + wobble, 0.55f)
        .SetEase(Ease::InQuad)
        .OnComplete([icon] { icon->scene().Destroy(icon); });
    Tween::Scale(icon->transform(), 0.55f, 0.55f).SetEase(Ease::InQuad);
}

}  // namespace lumo
