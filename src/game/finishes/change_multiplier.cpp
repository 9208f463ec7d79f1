/*
 * Sells half steps of the coin or heart multiplier. SetButton derives the labels, the price and
 * whether the button can be pressed from GameManager's current values, and runs again whenever
 * coins change or something is bought. Use takes the coins, raises the multiplier change and then
 * announces the purchase, which makes the other upgrade buttons redraw too. CreateUpgradeButton
 * builds the panel and wires its parts to the component.
 */
#include "game/finishes/change_multiplier.h"

#include <cstdio>
#include <string>

#include "game/core/format_number.h"
#include "game/core/game_manager.h"
#include "game/finishes/finish_feedback.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

double ChangeMultiplier::PriceFor(Multiplier kind, float m) {
    // The price follows the multiplier held now, not the one being bought: at 1.5x a coin step
    // costs 150 and a heart step 105.
    float p = kind == Multiplier::coins ? m * 100.0f : m * 70.0f;
    return double(p);
}

void ChangeMultiplier::OnEnable() {
    // Listeners are added on the first enable only; later enables just redraw.
    if (!listening_) {
        listening_ = true;
        button = GetComponent<Button>();
        if (button) button->onClick.Add(this, [this] { Use(); });
        GameManager::SomethingPurchased.Add(this, [this] { SetButton(); });
        // The coin total changes on the run and in the shops; the price badge follows it.
        GameManager::CoinsChanged.Add(this, [this](float) { SetButton(); });
    }
    SetButton();
}

void ChangeMultiplier::SetButton() {
    currentMultiplier =
        multiplier == Multiplier::coins ? GameManager::coinsMultiplier : GameManager::heartsMultiplier;
    price = PriceFor(multiplier, currentMultiplier);
    char buf[32];
    // %g drops trailing zeros, so 1.0 shows as "1x" and 1.5 as "1.5x".
    std::snprintf(buf, sizeof buf, "%gx", double(currentMultiplier));
    if (multiplierText) multiplierText->SetText(buf);
    if (priceText) {
        std::string text(1, '$');
        text += FormatNumber::numberFormat(price, 3);
        priceText->SetText(text);
    }
    if (button) {
        // Having exactly the price is enough. Use applies the same test, so an enabled button and
        // an accepted purchase agree.
        bool affordable = !(price > GameManager::TotalCoins);
        button->interactable = affordable;
        if (notification) notification->SetActive(affordable);
    }
}

void ChangeMultiplier::Use() {
    // The price of the step as it is now: the other button or the console may have changed the
    // multiplier since the labels were last drawn.
    price = PriceFor(multiplier, multiplier == Multiplier::coins ? GameManager::coinsMultiplier
                                                                 : GameManager::heartsMultiplier);
    if (price > GameManager::TotalCoins) return;
    // Multipliers that are multiples of 0.5 give whole prices, such as 35 or 150, so the cast
    // drops nothing for them.
    GameManager::MinusCoins(int(price));
    // GameManager adds the step and stores it with the coins just taken, in one transaction.
    if (multiplier == Multiplier::coins)
        GameManager::ChangeCoinsMultiplier.Invoke(0.5f);
    else
        GameManager::ChangeHeartsMultiplier.Invoke(0.5f);
    scene().System<Services>().haptics().Play(HapticPulse::Rigid);
    FinishFeedback::Sound("click");
    // Drawn again now that the step is added: with 180 coins at 1x, paying 100 leaves 80 against a
    // new price of 150, and the button goes dead.
    SetButton();
    // Raised last, so listeners see both the reduced coins and the new multiplier.
    GameManager::SomethingPurchased.Invoke();
}

ChangeMultiplier* CreateUpgradeButton(GameObject& parent, Multiplier kind, Vec2 anchor, Vec2 position) {
    Scene& sc = parent.scene();
    const bool hearts = kind == Multiplier::hearts;
    GameObject* go = sc.CreateGameObject(hearts ? "HeartsUpgradeButton" : "CoinsUpgradeButton", &parent);
    RectTransform::Of(go)->Place(anchor, position, {300, 330});
    auto* bg = go->AddComponent<Image>();
    bg->sprite = "icon_panel";
    bg->raycastTarget = true;
    go->AddComponent<Button>();
    // Places a child relative to the centre of the panel, so the positions below are offsets from
    // there.
    auto node = [&](const char* name, Vec2 pos, Vec2 size) {
        GameObject* n = sc.CreateGameObject(name, go);
        RectTransform::Of(n)->Place({0.5f, 0.5f}, pos, size);
        return n;
    };
    auto* icon = node("Icon", {0, 70}, {130, 130})->AddComponent<Image>();
    icon->sprite = hearts ? "icon_heart" : "icon_coin";
    icon->preserveAspect = true;
    auto* mult = node("Multiplier", {0, -35}, {280, 80})->AddComponent<Label>();
    mult->fontSize = 64;
    mult->color = hearts ? Vec4(0.93f, 0.25f, 0.45f, 1) : Vec4(0.85f, 0.55f, 0.05f, 1);
    GameObject* priceGo = node("Price", {0, -120}, {250, 74});
    auto* pill = priceGo->AddComponent<Image>();
    pill->sprite = "icon_button_green";
    auto* priceLabel = sc.CreateGameObject("Text", priceGo)->AddComponent<Label>();
    RectTransform::Of(priceLabel->gameObject())->Stretch();
    priceLabel->fontSize = 46;
    priceLabel->color = {1, 1, 1, 1};
    GameObject* badge = node("Notification", {125, 140}, {64, 64});
    auto* dot = badge->AddComponent<Image>();
    dot->sprite = "icon_circle";
    dot->color = {0.95f, 0.25f, 0.3f, 1};
    auto* bang = sc.CreateGameObject("Mark", badge)->AddComponent<Label>();
    RectTransform::Of(bang->gameObject())->Stretch();
    bang->fontSize = 44;
    bang->SetText("!");
    // Added after the Button, because OnEnable looks for one on the same object and subscribes to
    // its clicks.
    auto* up = go->AddComponent<ChangeMultiplier>();
    up->multiplier = kind;
    up->multiplierText = mult;
    up->priceText = priceLabel;
    up->notification = badge;
    // Any drawing done before this point lacked the kind and the labels set above; this one shows
    // the right values.
    up->SetButton();
    return up;
}

}  // namespace lumo
