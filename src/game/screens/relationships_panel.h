#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class GameObject;
class Label;
class RectTransform;
class RelationshipCard;

// The scrolling list of every relationship card with the count of pairs found over all pairs.
// Found pairs come first; a card whose relationship changes moves to the top by itself (see
// RelationshipCard::CardChange). The level-end screen and the relationships screen both use it:
//
//     RelationshipsPanel* panel = RelationshipsPanel::Build(*uiParent, {1000, 1100});
//
// builds the counter, the scroll view and its content under uiParent (a UI object). The cards are
// made the first time the panel is enabled, from the roster's relationships, and live as long as
// the panel; each enabling animates them in.
class RelationshipsPanel : public Component {
  public:
    static RelationshipsPanel* Instance;  // the latest panel made

    // --- settings (filled by Build) ---
    Ref<Label> numberOfRelationships;
    Ref<RectTransform> content;  // parent of the cards; its first child is the top of the list

    // --- state ---
    std::vector<Ref<RelationshipCard>> relationshipCards;

    static RelationshipsPanel* Build(GameObject& parent, Vec2 size);

    void AnimateCardsIn();
    void CreateSavedCards();
    void CountCards();
    void SortCards();
    void SetStatusByExp();

    // The card at the top of the list (null without cards).
    RelationshipCard* FirstCard() const;
    // Ids of the cards in list order, and the counter as shown; for tests and the console.
    std::vector<int> CardOrder() const;
    std::string CounterShown() const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool listening_ = false;
};

}  // namespace lumo
