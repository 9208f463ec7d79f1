#pragma once
#include <optional>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class AdButtonPrize;
class Button;
class CanvasGroup;
class GameObject;
class Label;
class RelationshipCard;
class RelationshipsPanel;
class Slider;

// The level-end screen of the screen manager: the results of a finished level.
Template LevelEndScreenTemplate();

// Marks the level-end screen; no behaviour of its own.
class UILevelEnd : public Component {};

// The results of a finished level: the level number, the pair's card and the love points they can
// collect, with a rewarded video (the needle may raise them) or with no-thanks after a while.
// Hearts then fly from the pressed button into the card, the relationship gains the points, and
// either the end group celebrates a new status (Continue then places the card) or the card flies
// into the top of the relationships list; Continue opens the prize pool, whose own continue loads
// the next level.
//
// Collecting happens once per showing (pointsAdded); a video's completion only pays when this
// screen asked for it and is still there to be paid.
class UILevelUp : public Component {
  public:
    static UILevelUp* Instance;  // the level-end screen on show (null when there is none)

    // --- settings ---
    Ref<GameObject> mainCardHolder;
    Ref<GameObject> relationshipsHolder;  // with an opacity group
    Ref<RelationshipsPanel> relationshipsPanel;
    Ref<RelationshipCard> mainCard;
    Ref<Label> txtLevelText;
    Ref<Label> txtMultipliler;
    Ref<Button> buttonAd;
    Ref<AdButtonPrize> adPrize;
    Ref<Button> buttonNoThanks;  // with an opacity group
    Ref<Button> buttonContinue;  // with an opacity group
    Ref<Button> buttonArea;
    Ref<CanvasGroup> buttonsShadow;
    Ref<GameObject> highInfo, lowInfo;  // with opacity groups
    Ref<GameObject> spinRays, levelUpPanel;
    Ref<CanvasGroup> bgCanvas;
    Ref<GameObject> levelFinishedPanel;  // with an opacity group
    Ref<GameObject> prizePoolPanel;      // see prize_pool_panel.h
    Template heartTemplate;
    std::string feedbacks = "levelUpFeedbacks";
    float noThanksDelay = 5.0f;
    float mainCardScale = 1.35f;  // the main card is shown larger than the list's cards

    // --- state ---
    Ref<GameObject> heartsOrigin;
    Ref<GameObject> heartsTarget;
    bool canContinue = false;
    int addPoints = 0;
    bool pointsAdded = false;
    bool newRelationshipStatus = false;
    float delay = 0;
    int heartsInFlight = 0;
    int continuePresses = 0;  // Continue presses that were taken on this showing
    bool videoAsked = false;  // this showing asked for a rewarded video

    void ButtonAd();
    void ButtonNoThanks();
    void ButtonContinue();
    void AddPoints(int points);
    void HeartsAnim(int numberOfHearts);
    void LevelUpRelationship();
    void HideInfo();
    void NewStatusAnim();
    void MoveCardToPlace();
    void ShowAllRelationships();
    void ShowContinueButton();
    void ShowPrizePool();
    void LoadNextLevel();
    void NewStatus() { newRelationshipStatus = true; }

    void RewardedCompleted();
    void RewardedSkipped();

    bool PrizePoolShown() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void Subscribe(bool on);
    void Opening();
    bool wired_ = false;
    bool subscribed_ = false;
    std::optional<float> baseHighY_, baseLowY_;
    float expAtOpening_ = 0;  // the pair's experience when the screen opened (console)
};

// The love level of the pair as two bars and four heart points, the lit ones beating.
class LoveSlider : public Component {
  public:
    Ref<Slider> slider1, slider2;
    Ref<GameObject> points[4];
    float scalePoint = 0.2f;
    float scalePointSpeed = 0.7f;
    int vibrato = 1;
    float elasticity = 1.0f;

    void Start() override;
    int PointsLit() const { return lit_; }

  private:
    int lit_ = 0;
};

}  // namespace lumo
