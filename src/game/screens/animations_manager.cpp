/*
 * Builds the gallery screen and runs it. BuildAnimations lays out the widgets and hands the card
 * container and star buttons to AnimationsManager, whose first OnEnable creates the cards and
 * subscribes to the game events. Opening the gallery picks a card and calls its ShowAnim; a
 * PlayRelationshipAnim event recolours the stars through UpdateStars, and pressing a star sends
 * its status to the end group.
 */
#include "game/screens/animations_manager.h"

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/finishes/end_group_controller.h"
#include "game/screens/relationship_card.h"
#include "game/ui/ui_layout.h"
#include "game/ui/ui_manager.h"
#include "platform/app/console_registry.h"
#include "platform/core/number_parse.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace lumo {

void AnimationsManager::OnEnable() {
    if (setUp_) return;
    // The flag is set before the work and never cleared, so content, starButtons and the
    // CharactersManager instance must be in place at the first enable; a later enable does not try
    // again.
    setUp_ = true;
    cards.clear();
    if (CharactersManager* cm = CharactersManager::Instance)
        if (RectTransform* parent = content.Get())
            for (const CharacterRelationship& r : cm->allRelationships()) {
                RelationshipCard* card = RelationshipCard::Build(*parent->gameObject());
                card->SetCardRelationship(r, false);
                card->SetupCardInfo();
                card->showAnim = true;
                cards.push_back(card);
            }
    for (size_t i = 0; i < starButtons.size(); ++i) {
        Button* b = starButtons[i].Get();
        if (!b) continue;
        // The object's name carries the status number: the press handler passes it to PlayAnim,
        // which parses it back. Renaming these objects would change the pose a button asks for.
        b->gameObject()->name = std::to_string(i);
        GameObject* go = b->gameObject();
        b->onClick.Add(this, [this, go] { PlayAnim(go->name); });
    }
    GameManager::AnimsOpened.Add(this, [this] { OnOpen(); });
    GameManager::PlayRelationshipAnim.Add(this, [this](CharacterRelationship r) { UpdateStars(r); });
}

// Each found card is moved to the front in turn, so the last one found in the list ends up first
// and is the one shown. With cards A, B and C, of which A and C are found, the display order
// becomes C, A, B and C is shown. If none is found, the first card is used. The cards vector keeps
// its own order.
void AnimationsManager::OnOpen() {
    if (cards.empty()) return;
    RelationshipCard* chosen = cards.front().Get();
    for (const auto& c : cards)
        if (RelationshipCard* card = c.Get(); card && card->activated()) {
            card->gameObject()->SetSiblingIndex(0);
            chosen = card;
        }
    if (chosen) chosen->ShowAnim();
}

void AnimationsManager::UpdateStars(const CharacterRelationship& r) {
    shown = r;
    for (size_t i = 0; i < starButtons.size(); ++i) {
        Button* b = starButtons[i].Get();
        Image* img = b ? b->GetComponent<Image>() : nullptr;
        if (!img) continue;
        // Every star goes black first, so nothing stays lit from the previous pair. For an
        // activated relationship with status 2, buttons 0, 1 and 2 then turn white.
        img->color = {0, 0, 0, 1};
        if (r.activated && int(i) <= int(r.status)) img->color = {1, 1, 1, 1};
    }
}

std::vector<bool> AnimationsManager::Lit() const {
    std::vector<bool> lit;
    for (const auto& s : starButtons) {
        Image* img = s.Get() ? s.Get()->GetComponent<Image>() : nullptr;
        // Lit state is read back from the colour's red channel, so it depends on the black and
        // white set in UpdateStars. A missing button or image counts as unlit, which keeps index i
        // matched to status i.
        lit.push_back(img && img->color.r > 0.5f);
    }
    return lit;
}

void AnimationsManager::PlayAnim(const std::string& n) {
    int status = 0;
    // A name that is not a number from 0 to 1000 falls back to status 0.
    if (!ParseInt(n, status, 0, 1000)) status = 0;
    if (EndGroupController* g = EndGroupController::Instance)
        g->PlayRelationshipAnim(RelationshipStatus(status), true);
}

void UIAnimsMgr::OnEnable() {
    if (wired_) return;
    // Wiring happens once, so backButton must be assigned before the first enable.
    wired_ = true;
    // Leaving takes the gallery's pair and camera away too, so the start screen shows the runner.
    if (Button* b = backButton.Get())
        b->onClick.Add(this, [] {
            if (UIManager* ui = UIManager::Instance)
                ui->UIAnimsClose();
            else
                GameManager::UIOpenStart.Invoke();
        });
}

namespace {
const Vec4 kInk{0.23f, 0.18f, 0.36f, 1};

void BuildAnimations(GameObject& root) {
    UIManager::ScreenRoot(root);
    Scene& scene = root.scene();
    GameObject* title = UiLayout::Ensure(root, "Title", {0.5f, 1}, {0, -110}, {800, 120});
    Label* t = UiLayout::EnsureLabel(title, 76, {1, 1, 1, 1});
    t->wrap = false;
    t->SetTerm("Screens/Animations");
    GameObject* back = UiLayout::Ensure(root, "back", {0, 1}, {110, -110}, {130, 130});
    Image* circle = UiLayout::EnsureImage(back);
    circle->cornerRadius = 65;
    UiLayout::EnsureImage(UiLayout::Ensure(*back, "Cross", {0.5f, 0.5f}, {0, 0}, {80, 80}), "icon/close",
                          kInk);
    auto* ui = root.AddComponent<UIAnimsMgr>();
    ui->backButton = UiLayout::EnsureButton(back);

    // The list sits low; the pair poses in the upper half under the gallery's camera.
    GameObject* panel = UiLayout::Ensure(root, "CardsPanel", {0.5f, 0}, {0, 330}, {1040, 660});
    Image* pi = UiLayout::EnsureImage(panel, "", {0.16f, 0.12f, 0.26f, 0.85f});
    pi->cornerRadius = 40;
    pi->raycastTarget = true;
    GameObject* view = scene.CreateGameObject("CardsScroll", panel);
    RectTransform* vr = RectTransform::Of(view);
    vr->Stretch();
    auto* scroll = view->AddComponent<ScrollView>();
    Image* vi = view->AddComponent<Image>();
    // Fully transparent but still a raycast target, so the space between cards can take pointer
    // input too.
    vi->color = {1, 1, 1, 0};
    vi->raycastTarget = true;
    GameObject* list = scene.CreateGameObject("content", view);
    RectTransform* cr = RectTransform::Of(list);
    // The list is pinned to the top edge and spans the full width of the view, so it grows
    // downward as cards are added.
    cr->anchorMin = {0, 1};
    cr->anchorMax = {1, 1};
    cr->pivot = {0, 1};
    cr->sizeDelta = {0, 0};
    auto* grid = list->AddComponent<GridLayoutGroup>();
    // Two cells and a gap need 950 of the panel's 1040 units; three would need 1440.
    grid->cellSize = {460, 300};
    grid->cellSpacing = {30, 30};
    grid->paddingTop = 20;
    grid->paddingBottom = 20;
    grid->fitHeight = true;
    scroll->content = cr;

    auto* mgr = root.AddComponent<AnimationsManager>();
    mgr->content = cr;
    GameObject* row = UiLayout::Ensure(root, "StatusButtons", {0.5f, 0}, {0, 760}, {1000, 150});
    // Buttons are pushed in status order because the manager uses their index as the status. Their
    // centres run from -360 to 360 in steps of 180, leaving 30 between buttons 150 wide.
    for (int i = 0; i < 5; ++i) {
        GameObject* b = UiLayout::Ensure(*row, "Status" + std::to_string(i), {0.5f, 0.5f},
                                         {(float(i) - 2.0f) * 180.0f, 0}, {150, 150});
        Image* img = UiLayout::EnsureImage(b, "icon/star", {0, 0, 0, 1});
        img->raycastTarget = true;
        img->preserveAspect = true;
        mgr->starButtons.push_back(UiLayout::EnsureButton(b));
    }
    scene.System<ConsoleRegistry>().AddKey(
        "gallery",
        [mgr] {
            // The end group is looked up on every query instead of being captured, so the key
            // still answers, with the pose "none", when there is no instance.
            EndGroupController* g = EndGroupController::Instance;
            nlohmann::json lit = nlohmann::json::array();
            for (bool b : mgr->Lit()) lit.push_back(b);
            return nlohmann::json{{"cards", mgr->cards.size()},
                                  {"pair", mgr->shown.charName1 + " & " + mgr->shown.charName2},
                                  {"id", mgr->shown.id},
                                  {"lit", lit},
                                  {"pose", g ? g->pose : std::string("none")}};
        },
        mgr);
    // Taps the card of one relationship, wherever the list has scrolled it.
    scene.System<ConsoleRegistry>().AddCommand(
        "galleryCard",
        [mgr](const std::vector<std::string>& args, const std::string&) -> std::string {
            // An id must be a whole number from 0 to 1048576. An empty reply means the card was
            // found and used; the other replies say what went wrong.
            int id = -1;
            if (args.size() != 1 || !ParseInt(args[0], id, 0, 1 << 20))
                return "galleryCard needs a relationship id";
            for (const auto& c : mgr->cards)
                if (RelationshipCard* card = c.Get(); card && card->id == id) {
                    card->Interact();
                    return "";
                }
            return "no card of relationship " + args[0];
        },
        mgr);
}
}  // namespace

// Only pairs the name with the builder; the widgets are made when the template is instantiated.
Template AnimationsScreenTemplate() {
    return Template{"AnimationsScreen", BuildAnimations};
}

}  // namespace lumo
