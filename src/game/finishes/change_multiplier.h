#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lumo {

class Button;
class GameObject;
class Label;

// Which upgrade a button sells.
enum class Multiplier { coins = 0, hearts = 1 };

// An upgrade button of the hearts or coins multiplier. It knows nothing of the screen it sits
// on: put it on any object that has (or gets) a Button, point its labels at two Labels, and it
// keeps them current.
//
//   ChangeMultiplier* up = go->AddComponent<ChangeMultiplier>();
//   up->multiplier = Multiplier::hearts;
//   up->multiplierText = label1;   // shows "1.5x"
//   up->priceText = label2;        // shows "$105"
//   up->notification = badge;      // shown while the player can afford the step (optional)
//
// Or let CreateUpgradeButton below build a ready-made one. Each step costs the current
// multiplier x 100 coins (coins) or x 70 (hearts) and adds 0.5; a step the player cannot afford
// is refused without a word (the button is then not interactable anyway). The coins taken and
// the new multiplier are stored together in one transaction at the moment of purchase, so an
// app killed right after a tap keeps both or neither. Every purchase raises
// GameManager::SomethingPurchased, and every upgrade button refreshes on it.
class ChangeMultiplier : public Component {
  public:
    // --- settings ---
    Multiplier multiplier = Multiplier::coins;
    Label* multiplierText = nullptr;
    Label* priceText = nullptr;
    GameObject* notification = nullptr;

    // --- state ---
    Button* button = nullptr;  // the Button on the same object, found when first active
    double price = 0;
    float currentMultiplier = 1;

    // Price in coins of the next step from this multiplier value (computed in single precision,
    // as the stored multipliers are floats).
    static double PriceFor(Multiplier kind, float multiplierValue);

    // Refreshes the labels, the badge and whether the button can be pressed.
    void SetButton();
    // Buys one step (the button's click).
    void Use();

    void OnEnable() override;

  private:
    bool listening_ = false;
};

// A ready-made upgrade button under `parent` (a UI object): a rounded panel with the heart or
// coin icon, the multiplier, the price and the badge. Object names: "HeartsUpgradeButton" and
// "CoinsUpgradeButton", so `tap NAME` reaches them. `anchor`/`position` place it in the parent
// (canvas units); it is 300 x 330.
ChangeMultiplier* CreateUpgradeButton(GameObject& parent, Multiplier kind, Vec2 anchor, Vec2 position);

}  // namespace lumo
