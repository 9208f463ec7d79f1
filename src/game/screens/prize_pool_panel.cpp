/*
 * Builds the prize pool's panel and guards the way out of it. BuildPrizePoolPanel makes a
 * stretched container and a continue button, then hands the container to BuildPrizePool; a press
 * on the button ends in PrizePoolContinue, which raises LevelLoadNext. A flag on a component of
 * the panel, cleared each time it is enabled, limits that to one raise per visit.
 */
#include "game/screens/prize_pool_panel.h"

#include "game/core/game_manager.h"
#include "game/shop/prize_pool.h"
#include "game/ui/ui_layout.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

namespace {
// Remembers, per visit, that the pool has already sent the player on.
class PrizePoolVisit : public Component {
  public:
    bool left = false;
    void OnEnable() override {
        // The flag and the button are reset together: with either left over from the last visit,
        // the player could not leave this one by the button.
        left = false;
        if (GameObject* c = gameObject()->Find("poolContinue"))
            if (auto* b = c->GetComponent<Button>()) b->interactable = true;
    }
};
}  // namespace

void BuildPrizePoolPanel(GameObject& panel) {
    panel.AddComponent<PrizePoolVisit>();
    GameObject* content = UiLayout::Ensure(panel, "PrizePoolContent", {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform::Of(content)->Stretch();
    GameObject* go = UiLayout::Ensure(panel, "poolContinue", {0.5f, 0}, {0, 260}, {560, 160});
    UiLayout::EnsureImage(go, "", {1.0f, 0.72f, 0.05f, 1})->cornerRadius = 50;
    Button* button = UiLayout::EnsureButton(go);
    GameObject* text = UiLayout::Ensure(*go, "poolContinueText", {0.5f, 0.5f}, {0, 0}, {500, 120});
    Label* label = UiLayout::EnsureLabel(text, 64, {1, 1, 1, 1});
    label->wrap = false;
    if (label->term().empty()) label->SetTerm("LevelUp/Continue");
    GameObject* self = &panel;
    button->onClick.Add(button, [self] { PrizePoolContinue(*self); });
    // The pool's gauge, prize and buttons; it leaves through this panel's continue.
    BuildPrizePool(*content, self);
}

void PrizePoolContinue(GameObject& panel) {
    auto* visit = panel.GetComponent<PrizePoolVisit>();
    // Without a PrizePoolVisit on the panel nothing is remembered, and each call raises the event.
    if (visit && visit->left) return;
    // Set before the event goes out, so a listener that calls back into this function returns at
    // once.
    if (visit) visit->left = true;
    if (GameObject* c = panel.Find("poolContinue"))
        if (auto* b = c->GetComponent<Button>()) b->interactable = false;
    GameManager::LevelLoadNext.Invoke();
}

}  // namespace lumo
