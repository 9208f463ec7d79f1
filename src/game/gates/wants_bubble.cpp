#include "game/gates/wants_bubble.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/gates/char_follower.h"
#include "game/gates/npc_walking.h"
#include "game/presentation/model_pictures.h"
#include "platform/anim/skeleton.h"
#include "platform/app/console_registry.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

WantsBubble* WantsBubble::Instance = nullptr;
const Template* WantsBubble::wantItem = nullptr;

LUMO_STATIC_RESET(WantsBubble) {
    WantsBubble::Instance = nullptr;
    WantsBubble::wantItem = nullptr;
}

void WantsBubble::Awake() {
    Instance = this;
    GameObject& go = *gameObject();
    go.AddComponent<Canvas>()->sortingOrder = 5;
    RectTransform::Of(&go)->Stretch();
    // A white disc with a small tail down towards the head, the gift inside.
    GameObject* bubble = scene().CreateGameObject("Bubble", &go);
    rect = RectTransform::Of(bubble);
    rect->anchorMin = rect->anchorMax = {0.5f, 0.75f};
    rect->pivot = {0.5f, 0.0f};
    rect->sizeDelta = {230, 230};
    GameObject* tail = scene().CreateGameObject("Tail", bubble);
    RectTransform::Of(tail)->Place({0.5f, 0.0f}, {0, 6}, {56, 56});
    tail->transform().SetLocalEulerAngles({0, 0, 45});
    tail->AddComponent<Image>()->color = {1, 1, 1, 0.95f};
    GameObject* disc = scene().CreateGameObject("Disc", bubble);
    RectTransform::Of(disc)->Stretch();
    auto* d = disc->AddComponent<Image>();
    d->color = {1, 1, 1, 0.95f};
    d->cornerRadius = 115;
    GameObject* item = scene().CreateGameObject("ItemInserter", bubble);
    RectTransform::Of(item)->Place({0.5f, 0.5f}, {0, 0}, {190, 190});
    auto* img = item->AddComponent<Image>();
    img->preserveAspect = true;
    itemInserter = img;
    // Shown only by a wish.
    gameObject()->SetActive(false);
    GameManager::LevelRestart.Add(this, [this] { TurnOff(); });
    GameManager::LevelLoadNext.Add(this, [this] { TurnOff(); });
    ConsoleRegistry& reg = scene().System<ConsoleRegistry>();
    reg.AddKey(
        "companion", [] { return CompanionState(); }, this);
    reg.AddKey(
        "wish",
        [this] {
            nlohmann::json j;
            const std::string& n = wantItem ? wantItem->name : std::string();
            j["gift"] = n.rfind("gift/", 0) == 0 ? n.substr(5) : n;
            j["shown"] = gameObject()->activeSelf();
            return j;
        },
        this);
}

void WantsBubble::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void WantsBubble::SpawnItem(const Template* item) {
    // A wish needs someone to wish and something to wish for; otherwise no gift of the group
    // counts as wished and the bubble stays away, and the log says why.
    if (!item || !CharFollower::Instance) {
        wantItem = nullptr;
        TurnOff();
        LogWarn("wish bubble: %s; no gift is wished at this group",
                !item ? "the group offers no gift to wish for" : "no companion follows");
        return;
    }
    wantItem = item;
    AnimateIn();
    if (Image* img = itemInserter.Get()) img->sprite = item->name;  // the gift's picture id
    // It starts where the companion's head is, not where the last wish left it.
    placed_ = false;
}

void WantsBubble::AnimateIn() {
    gameObject()->SetActive(true);
    if (!rect) return;
    GameObject* b = rect->gameObject();
    Tween::Kill(b->transform());
    b->transform().SetLocalScale(Vec3(0.0f));
    Tween::Scale(b->transform(), Vec3(1.0f), 0.3f).SetEase(Ease::OutQuad);
}

void WantsBubble::LateUpdate() {
    CharFollower* f = CharFollower::Instance;
    if (!f || !rect) return;
    // Over the companion's head, kept on screen: within the middle of the width, upper half.
    GameObject* model = f->npc.Get();
    Transform* head = nullptr;
    if (model) {
        Skeleton* s = model->GetComponent<Skeleton>();
        if (!s) s = model->GetComponentInChildren<Skeleton>(true);
        if (s) head = s->GetBoneTransform(HumanBone::Head);
    }
    Vec3 at = head ? head->position() : f->transform().position() + Vec3(0, 1.7f, 0);
    Vec3 vp = scene().System<CameraBrain>().WorldToViewport(at + offset);
    Vec2 goal{std::clamp(vp.x, 0.2f, 0.8f), std::clamp(vp.y, 0.5f, 1.0f)};
    float t = placed_ ? std::clamp(5.0f * Time::deltaTime, 0.0f, 1.0f) : 1.0f;
    placed_ = true;
    rect->anchorMin += (goal - rect->anchorMin) * t;
    rect->anchorMax += (goal - rect->anchorMax) * t;
}

void WantsBubble::TurnOff() {
    gameObject()->SetActive(false);
}

}  // namespace lumo
