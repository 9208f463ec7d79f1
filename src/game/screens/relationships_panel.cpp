/*
 * Shows the roster's relationships as cards in a scrolling grid, with a counter of the found ones
 * above. Enabling the panel fills the list through CreateSavedCards, which first derives each
 * status from experience, and then fades the cards in. After that a SaveCard event only renews the
 * counter here, as the cards listen for themselves. The display order lives in the children of
 * content and not in relationshipCards, because a changed card moves itself to the top; FirstCard
 * and CardOrder therefore read the children.
 */
#include "game/screens/relationships_panel.h"

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/screens/relationship_card.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace lumo {

RelationshipsPanel* RelationshipsPanel::Instance = nullptr;

namespace {
// Height of the strip kept free for the counter; the scroll view below is shortened by the same
// amount.
constexpr float kCounterHeight = 110.0f;
}

RelationshipsPanel* RelationshipsPanel::Build(GameObject& parent, Vec2 size) {
    Scene& scene = parent.scene();
    GameObject* root = scene.CreateGameObject("RelationshipsPanel", &parent);
    RectTransform::Of(root)->Place({0.5f, 0.5f}, {0, 0}, size);
    auto* panel = root->AddComponent<RelationshipsPanel>();

    GameObject* counterBox = scene.CreateGameObject("RelationshipsCounter", root);
    RectTransform::Of(counterBox)->Place({0.5f, 1}, {0, -kCounterHeight / 2}, {520, kCounterHeight - 10});
    auto* pill = counterBox->AddComponent<Image>();
    pill->color = {0.23f, 0.18f, 0.36f, 0.85f};
    pill->cornerRadius = 45;
    GameObject* icon = scene.CreateGameObject("CounterHeart", counterBox);
    RectTransform::Of(icon)->Place({0, 0.5f}, {70, 0}, {70, 70});
    auto* heart = icon->AddComponent<Image>();
    heart->sprite = "icon/heart";
    heart->preserveAspect = true;
    GameObject* counter = scene.CreateGameObject("numberOfRelationships", counterBox);
    RectTransform::Of(counter)->Place({0.5f, 0.5f}, {30, 0}, {380, 90});
    auto* label = counter->AddComponent<Label>();
    label->fontSize = 60;
    label->color = {1, 1, 1, 1};
    label->wrap = false;
    panel->numberOfRelationships = label;

    GameObject* view = scene.CreateGameObject("RelationshipsScroll", root);
    RectTransform* vr = RectTransform::Of(view);
    vr->anchorMin = {0, 0};
    vr->anchorMax = {1, 1};
    // The anchors span the whole parent, so this makes the view 110 shorter than it. Moving its
    // centre down by half of that, 55, puts the whole gap at the top.
    vr->sizeDelta = {0, -kCounterHeight};
    vr->anchoredPosition = {0, -kCounterHeight / 2};
    auto* backdrop = view->AddComponent<Image>();
    backdrop->color = {1, 1, 1, 0.0f};
    backdrop->raycastTarget = true;  // a drag between the cards still scrolls
    auto* scroll = view->AddComponent<ScrollView>();

    GameObject* list = scene.CreateGameObject("content", view);
    RectTransform* cr = RectTransform::Of(list);
    cr->anchorMin = {0, 1};
    cr->anchorMax = {1, 1};
    cr->pivot = {0, 1};
    cr->sizeDelta = {0, 0};
    auto* grid = list->AddComponent<GridLayoutGroup>();
    grid->cellSize = {460, 300};
    grid->cellSpacing = {30, 30};
    grid->paddingTop = 20;
    grid->paddingBottom = 20;
    grid->fitHeight = true;
    scroll->content = cr;
    panel->content = cr;
    // Made under a live tree, the panel was enabled before it had a list to fill.
    if (root->activeInHierarchy()) {
        // CreateSavedCards returns early while content is unset, so the call made on enabling did
        // nothing and is repeated here.
        panel->CreateSavedCards();
        panel->AnimateCardsIn();
    }
    return panel;
}

void RelationshipsPanel::Awake() {
    Instance = this;
}

void RelationshipsPanel::OnDestroy() {
    GameManager::SaveCard.Remove(this);
    // Cleared only if it still points here, so that destroying an old panel does not drop a newer
    // one that has taken its place.
    if (Instance == this) Instance = nullptr;
}

void RelationshipsPanel::OnEnable() {
    // One listener is enough however often the panel is shown. It is removed only in OnDestroy, so
    // the counter is also kept current while the panel is hidden.
    if (!listening_) {
        listening_ = true;
        GameManager::SaveCard.Add(this, [this] { CountCards(); });
    }
    CreateSavedCards();
    AnimateCardsIn();
}

void RelationshipsPanel::SetStatusByExp() {
    CharactersManager* cm = CharactersManager::Instance;
    if (!cm) return;
    // Writes into the roster's own list, not into copies, so the derived status holds for everyone
    // who reads it afterwards. Experience is cut to a whole number first.
    for (CharacterRelationship& r : cm->_allRelationships)
        r.status = RelationshipStatus(CharactersManager::GetStatusFromExp(int(r.exp)));
}

void RelationshipsPanel::CreateSavedCards() {
    // The cards are made once and kept when the panel is shown again; a second fill would double
    // the list.
    if (!relationshipCards.empty()) return;
    CharactersManager* cm = CharactersManager::Instance;
    RectTransform* parent = content.Get();
    if (!cm || !parent) return;
    // Has to come before the loop, since the cards take their status from these entries.
    SetStatusByExp();
    for (const CharacterRelationship& r : cm->allRelationships()) {
        RelationshipCard* card = RelationshipCard::Build(*parent->gameObject());
        if (!card->GetComponent<CanvasGroup>()) card->gameObject()->AddComponent<CanvasGroup>();
        // Passing false makes the first fill silent: no gain text, no shake and no move to the
        // top.
        card->SetCardRelationship(r, false);
        card->SetupCardInfo();
        relationshipCards.push_back(card);
    }
    CountCards();
    // Sorting comes before the rebuild, so the grid places the cards in their final order.
    SortCards();
    if (auto* layout = parent->GetComponent<LayoutGroup>()) layout->RebuildNow();
}

void RelationshipsPanel::CountCards() {
    CharactersManager* cm = CharactersManager::Instance;
    // With an empty roster the counter keeps its text and nothing is logged.
    if (!cm || cm->allRelationships().empty()) return;
    int total = int(cm->allRelationships().size());
    if (Label* l = numberOfRelationships.Get())
        l->SetText(std::to_string(cm->ActivetedRelationships()) + "<#c5c8d0>/" + std::to_string(total));
    scene().System<Services>().analytics().LogEvent(
        Analytics::kEarnVirtualCurrency,
        {{Analytics::kValue, total}, {Analytics::kVirtualCurrencyName, "NumberOfRelationships"}});
}

void RelationshipsPanel::SortCards() {
    // Each found card goes to the very front, so the found ones end up in reverse order and the
    // rest keep theirs: A, B, C, D with B and D found becomes D, B, A, C.
    for (const Ref<RelationshipCard>& c : relationshipCards)
        if (RelationshipCard* card = c.Get(); card && card->activated())
            card->gameObject()->SetSiblingIndex(0);
}

void RelationshipsPanel::AnimateCardsIn() {
    RectTransform* parent = content.Get();
    if (relationshipCards.empty() || !parent) return;
    const auto& kids = parent->gameObject()->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        GameObject* go = kids[i];
        // A tween left from the last showing would fight with the start values set here, so it is
        // stopped first.
        Tween::Kill(go->transform());
        go->transform().SetLocalScale(Vec3(0.7f));
        if (auto* g = go->GetComponent<CanvasGroup>()) {
            Tween::Kill(g);
            g->alpha = 0;
            // The fades follow one another by 0.03 s, so the card at index 10 starts after 0.3 s.
            // The growth from 0.7 to full size has no delay.
            Tween::Fade(*g, 1.0f, 0.5f).SetDelay(0.03f * float(i));
        }
        Tween::Scale(go->transform(), 1.0f, 0.5f).SetEase(Ease::OutQuart);
    }
}

// The top card as displayed, which after a change need not be the first one in relationshipCards.
RelationshipCard* RelationshipsPanel::FirstCard() const {
    RectTransform* parent = content.Get();
    if (!parent) return nullptr;
    for (GameObject* go : parent->gameObject()->children())
        if (auto* card = go->GetComponent<RelationshipCard>()) return card;
    return nullptr;
}

std::vector<int> RelationshipsPanel::CardOrder() const {
    std::vector<int> ids;
    if (RectTransform* parent = content.Get())
        for (GameObject* go : parent->gameObject()->children())
            if (auto* card = go->GetComponent<RelationshipCard>())
                ids.push_back(card->currentRelationship.id);
    return ids;
}

std::string RelationshipsPanel::CounterShown() const {
    Label* l = numberOfRelationships.Get();
    return l ? l->text : "";
}

}  // namespace lumo
