#pragma once
#include <string>
#include <vector>

#include "game/characters/character_types.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class Button;
class RectTransform;
class RelationshipCard;

// The animations gallery: one card per relationship (a tap puts that pair into the end group in
// its current status pose) and a row of five status buttons, Strangers to Married, lit for the
// statuses the pair on show has reached; a button replays that status's pose, and the end group
// refuses one not reached with the toast "Animation not discovered!". Opening it shows the last
// found pair (found pairs move to the top). Console: the key "gallery" while it shows.
class AnimationsManager : public Component {
  public:
    Ref<RectTransform> content;            // parent of the cards
    std::vector<Ref<Button>> starButtons;  // button i stands for status i; each carries an image
    std::vector<Ref<RelationshipCard>> cards;
    // The pair the buttons were lit for.
    CharacterRelationship shown;

    void UpdateStars(const CharacterRelationship& r);
    void OnOpen();
    void PlayAnim(const std::string& n);
    // Which status buttons are lit (white), for tests and the console.
    std::vector<bool> Lit() const;

    void OnEnable() override;

  private:
    bool setUp_ = false;
};

// The back button of the gallery: back to the start screen.
class UIAnimsMgr : public Component {
  public:
    Ref<Button> backButton;
    void OnEnable() override;

  private:
    bool wired_ = false;
};

// The screen UIManager shows for UIOpenAnimations.
Template AnimationsScreenTemplate();

}  // namespace lumo
