#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/game_types.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class CanvasGroup;
class Image;
class Label;
class Rng;
class RectTransform;

// One entry of a card list: the number on the card and how often it comes up.
struct MysteryItemChance {
    float value = 1;
    float chance = 1;
};

// The card lists from tuning.json ("mystery.xProbs", "mystery.giveProbs"). A list that is
// missing, empty, has a bad entry, or whose weights do not add up to something above zero is
// reported and replaced by the default list, so a pick never divides by zero or runs off the end.
struct MysteryChances {
    static std::vector<MysteryItemChance> DefaultXProbs();
    static std::vector<MysteryItemChance> DefaultGiveProbs();
    // Checks a list; returns what is wrong with it, or "".
    static std::string Check(const nlohmann::json& list);
    static std::vector<MysteryItemChance> Load(const std::string& path,
                                               std::vector<MysteryItemChance> fallback);
};

// One card of the strip.
class MysteryItem : public Component {
  public:
    // The card taken last (none once its strip has been cleared).
    static inline MysteryItem* Instance = nullptr;

    Label* text = nullptr;                                                       // scene
    Image* image = nullptr;                                                      // scene
    Image* bg = nullptr;                                                         // scene
    std::string coinSprite = "icon/coin", heartSprite = "icon/heart";            // scene
    std::string coinsSprite = "mystery/coins", heartsSprite = "mystery/hearts";  // scene
    Vec4 bg1{0.42f, 0.70f, 1.0f, 1};                                             // scene: a multiplier card
    Vec4 bg2{0.45f, 0.86f, 0.58f, 1};                                            // scene: a gift card
    Vec4 bg3{1.0f, 0.66f, 0.18f, 1};  // scene: a high card of either kind

    MysteryItemType itemType = MysteryItemType::xItem;
    MysteryItemGive giveType = MysteryItemGive::coin;
    float xNumber = 1;
    float giveNumber = 0;

    void OnDestroy() override;
    void SetItemInfo(MysteryItemType type, MysteryItemGive give, float number);
    void UseThisItem();
    MysteryCard Card() const;
    // "x2", "x1.5": the multiplier as the card shows it.
    static std::string XLabel(float number);
};

// The slot machine: 20 random cards slide across the screen for 3 s; the 18th is taken.
class MysteryBoxScroll : public Component {
  public:
    static inline MysteryBoxScroll* Instance = nullptr;
    static constexpr int kCards = 20;

    Template mysteryItem;                              // scene: the card
    RectTransform* content = nullptr;                  // scene: the strip
    std::string feedbacks = "mysteryScrollFeedbacks";  // scene
    std::vector<MysteryItemChance> xProbs;             // scene
    std::vector<MysteryItemChance> giveProbs;          // scene
    float cardStep = 290;                              // scene: canvas units between cards

    std::vector<MysteryItem*> mysteryItems;
    CanvasGroup* canvasGroup = nullptr;
    bool scrolling = false;
    // What the last spin gave, for the console.
    bool hasTaken = false;
    MysteryCard taken;
    int spins = 0;

    void Awake() override;
    void OnDestroy() override;

    void ScrollItems();
    void CreateItems();
    void FinishScroll();
    // Weighted pick of an index over the chances; -1 for an empty list. Weights below zero count
    // as zero, and a point that reaches the total takes the last entry.
    static int Choose(const std::vector<MysteryItemChance>& probs, Rng& rng);
    // Drops a spin that is under way (the level it was for is gone).
    void Stop();
    // Where card i stands when the strip is at rest: the taken one in the middle.
    float CardX(int i) const { return float(i - (kCards - 3)) * cardStep; }
};

// The little holder that keeps a multiplier card on show while it is in force.
class CurrentMysteryItem : public Component {
  public:
    Template card;  // scene: built for the copy

    void Awake() override;
    void OnEnable() override;
    void DeleteItem();
    void ShowItem();
};

// The marker the cards pass: a tick as each goes by, at most one every 0.3 s.
class ClickOnCollision : public Component {
  public:
    std::string click = "tick";            // scene
    MysteryBoxScroll* MIScroll = nullptr;  // scene
    float timer = 0;
    int ticks = 0;

    void Update() override;

  private:
    int lastSlot_ = -100000;
};

// The strip, the holder and the marker on a canvas of their own, and the `mystery` console key.
Template MysteryItemsTemplate();
// The card as the strip shows it: background, picture and number.
Template MysteryCardTemplate();
// "mystery/coins" and "mystery/hearts", the pictures of the plural gifts.
void RegisterMysteryPictures();

}  // namespace lumo
