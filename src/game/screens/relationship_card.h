#pragma once
#include <string>
#include <vector>

#include "game/characters/character_types.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class Button;
class CanvasGroup;
class Image;
class Label;
class Slider;
class Transform;

// One relationship between two roster characters on a card: both portraits (dark until the
// character is discovered), the status title, stars, the experience bar and count, a background by
// status, the complete badge, and the gain floating over it when the relationship grows.
//
// Using a card (gates, the level-up screen, the relationships panel, the gallery):
//
//     RelationshipCard* card = RelationshipCard::Build(*parentUiObject);   // a UI tree, 460x270
//     card->SetCardRelationship(relationship);   // what to show (copied)
//     card->SetupCardInfo();                     // refresh everything shown
//
// The card refreshes itself from the roster each time it is enabled (setInfoOnShow) and on every
// SaveCard, animating a change (bar tween, gain text, shake or new-card feedbacks). Set showAnim
// for cards whose tap plays the pair's status pose; a tap with cheats on fills the bar.
class RelationshipCard : public Component {
  public:
    // --- settings (filled by Build) ---
    Ref<GameObject> closed;       // cover while the relationship has not been found
    Ref<GameObject> fullyClosed;  // kept for card layouts that want it; no behaviour
    Ref<GameObject> complete;     // badge of a full Married relationship
    Ref<Button> interactButton;
    Ref<Image> background;
    // Background pictures by status: bg1 Strangers, bg2 Friends, bg3 BestFriends, bg4 Lovers,
    // bg6 Married (bg5 is spare).
    std::string bg1 = "card/bg1", bg2 = "card/bg2", bg3 = "card/bg3", bg4 = "card/bg4", bg5 = "card/bg5",
                bg6 = "card/bg6";
    Ref<Slider> slider;
    Ref<Label> sliderText;
    Ref<Label> relationshipName;
    Ref<GameObject> char1, char2;  // each: an Image, and a name Label among its children
    std::vector<Ref<GameObject>> stars;
    Ref<Label> idText;
    Ref<GameObject> allFeedbacks;
    std::string feedbacksLevelup = "feedbacksLevelup";
    std::string feedbacksNewCard = "feedbacksNewCard";
    std::string feedbacksCardPlaced = "feedbacksCardPlaced";
    Ref<Label> infoText;
    Ref<CanvasGroup> infoCanvas;

    // --- state ---
    CharacterRelationship currentRelationship;
    CharacterRelationship oldRelationship;
    int capacity = 1000;
    int id = 0;
    bool showAnim = false;
    bool setInfoOnShow = true;
    bool changeCard = false;
    float currentSliderValue = 0;
    std::string lastFeedbacks;  // the last feedback sequence played (console, tests)

    bool activated() const { return currentRelationship.activated; }
    void setActivated(bool v) { currentRelationship.activated = v; }

    // Builds a card's UI tree under `parent` (a UI object) and returns its component.
    static RelationshipCard* Build(GameObject& parent, bool interactive = true);
    // The title term of a relationship between these two characters ("Ships/..."), as shown on a
    // found card.
    static std::string TitleTerm(const CharacterRelationship& r, const Character& c1, const Character& c2);
    // Background picture index (1..6) for a status.
    static int BackgroundIndex(RelationshipStatus status);

    void SetCardRelationship(const CharacterRelationship& r, bool _changeCard = false);
    void SetupCardInfo();
    void TurnOnAnimations(bool value = true);
    void AnimateCardPlaced();
    void ShowAnim();
    void OnSaveCard();
    void Interact();
    void ShowInfo(const std::string& text);
    void CardChange();
    void AnimateCard();

    // What is shown, for tests and the console.
    int StarsShown() const;
    std::string BackgroundShown() const;
    std::string TitleShown() const;
    std::string CountShown() const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void PlayCardFeedbacks(const std::string& sequence);
    void ShowPortrait(GameObject* holder, const Character& c, bool found);
    bool subscribed_ = false;
    std::string titleTerm_;
    int shownCapacity_ = -1;  // the capacity the count text was made for
};

}  // namespace lumo
