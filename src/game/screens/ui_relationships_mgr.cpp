/*
 * Builds the relationships screen and sends its buttons back to the start screen. The builder
 * behind the template lays out backdrop, title, card panel and back button under the root, and
 * stores the panel and the button in the component it adds. Once enabled, that component connects
 * the buttons it holds; a press raises GameManager::UIOpenStart and leaves the change of screen to
 * its listeners. The console key reads the same panel afresh on each query.
 */
#include "game/screens/ui_relationships_mgr.h"

#include "game/core/game_manager.h"
#include "game/screens/relationship_card.h"
#include "game/screens/relationships_panel.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_manager.h"
#include "platform/app/console_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

// A screen can be enabled many times, but the handlers must be added once, or a single press would
// raise UIOpenStart several times over. Buttons that are not set are skipped, as homeButton is on
// the screen built below.
void UIRelationshipsMgr::OnEnable() {
    if (wired_) return;
    wired_ = true;
    for (Ref<Button>* b : {&backButton, &homeButton})
        if (Button* button = b->Get()) button->onClick.Add(this, [] { GameManager::UIOpenStart.Invoke(); });
}

namespace {
const Vec4 kInk{0.23f, 0.18f, 0.36f, 1};

void BuildRelationships(GameObject& root) {
    UIManager::ScreenRoot(root);
    Scene& scene = root.scene();
    // The backdrop takes every press, so no drag behind the list starts the run.
    GameObject* bg = scene.CreateGameObject("Backdrop", &root);
    RectTransform::Of(bg)->Stretch();
    Image* bi = UiLayout::EnsureImage(bg, "", {0.16f, 0.12f, 0.26f, 0.92f});
    bi->raycastTarget = true;
    GameObject* title = UiLayout::Ensure(root, "Title", {0.5f, 1}, {0, -110}, {800, 120});
    Label* t = UiLayout::EnsureLabel(title, 76, {1, 1, 1, 1});
    t->wrap = false;
    t->SetTerm("Screens/Relationships");
    auto* mgr = root.AddComponent<UIRelationshipsMgr>();
    GameObject* holder = UiLayout::Ensure(root, "PanelHolder", {0.5f, 0.5f}, {0, -20}, {1000, 1380});
    mgr->panel = RelationshipsPanel::Build(*holder, {1000, 1380});
    GameObject* back = UiLayout::Ensure(root, "back", {0, 1}, {110, -110}, {130, 130});
    Image* circle = UiLayout::EnsureImage(back);
    circle->color = {1, 1, 1, 1};
    circle->cornerRadius = 65;
    mgr->backButton = UiLayout::EnsureButton(back);
    GameObject* cross = UiLayout::Ensure(*back, "Cross", {0.5f, 0.5f}, {0, 0}, {80, 80});
    UiLayout::EnsureImage(cross, "icon/close", kInk);
    scene.System<ConsoleRegistry>().AddKey(
        "relationshipsScreen",
        [mgr] {
            RelationshipsPanel* p = mgr->panel.Get();
            if (!p) return nlohmann::json(nullptr);
            nlohmann::json found = nlohmann::json::array();
            // Cards that are gone or not activated are left out, so "found" can be shorter than
            // "cards".
            for (const auto& c : p->relationshipCards)
                if (RelationshipCard* card = c.Get(); card && card->activated())
                    found.push_back(card->currentRelationship.id);
            return nlohmann::json{
                {"counter", p->CounterShown()}, {"cards", p->CardOrder()}, {"found", found}};
        },
        mgr);
}
}  // namespace

Template RelationshipsScreenTemplate() {
    return Template{"RelationshipsScreen", BuildRelationships};
}

}  // namespace lumo
