#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/characters/character_types.h"
#include "game/shop/shop_prices.h"
#include "platform/scene/component.h"
#include "platform/scene/coroutine_task.h"
#include "platform/scene/scene.h"
#include "platform/scene/scheduler.h"

namespace lumo {

class Button;
class GameObject;
class Image;
class Label;

// One cell of the character grid: the portrait, the name, and the mark of the one being played.
class ShopItem : public Component {
  public:
    int charId = 0;
    Character currentChar;
    Label* itemName = nullptr;
    Image* itemImage = nullptr;
    GameObject* selected = nullptr;
    std::string feedbacks = "shopItemFeedbacks";
    Button* button = nullptr;

    void OnEnable() override;
    void SetCharId(int id);
    void UpdateSelected();
    void ChangeCharacter();
    // "locked" (never met), "discovered" (met, not owned) or "owned".
    std::string Status() const;

  private:
    bool wired_ = false;
};

// A skin of the current character: its number, owned or not, its price.
class SkinsButton : public Component {
  public:
    Button* button = nullptr;
    int skinId = 0;
    int price = 0;
    Image* image = nullptr;
    Label* numberText = nullptr;
    Label* priceText = nullptr;
    GameObject* selectedImage = nullptr;

    void Awake() override;
    void Setup(int _skinId, int _price);
    void Use();
};

// The panel that offers a skin the player does not own: for coins, or the free one for a visit
// to the character's social page and a video.
class BuyNewSkin : public Component {
  public:
    Button* buyButton = nullptr;
    Button* noThanksButton = nullptr;
    Button* closeButton = nullptr;
    Label* infoText = nullptr;
    Label* buyButtonText = nullptr;
    GameObject* instaImage = nullptr;
    int skinId = 0;
    int _price = 0;

    void OnEnable() override;
    void SetInfo(int _skinId, const std::string& infoTerm, const std::string& buyTerm, int price,
                 const std::string& charName);
    void Buy();
    void Close();

  private:
    bool wired_ = false;
};

using SkinPanel = BuyNewSkin;

// The character shop: the grid of the roster, the random purchase with its pointer hopping over
// the cells, the skins of the current character and the skin panel.
class ShopManager : public Component {
  public:
    static ShopManager* Instance;

    // --- settings ---
    GameObject* contect = nullptr;
    Button* buyRandom = nullptr;
    std::string clickSound = "tick";
    GameObject* skinsTransform = nullptr;
    GameObject* mainUI = nullptr;
    SkinPanel* buyNewSkinUI = nullptr;
    Template shopItem;
    std::string arrow = "ui/hand";
    Template skinsButton;
    int hops = 7;
    float hopTime = 0.15f;
    float hopWait = 0.5f;
    Vec2 pointerOffset{0, -95};

    // --- state ---
    std::vector<ShopItem*> shopItems;
    bool buyingRandom = false;
    int currentPrice = 0;
    CoroutineId corutine = 0;
    GameObject* handImage = nullptr;
    std::vector<ShopItem*> selectedShopItems;
    // The cell the pointer is on during a random pick, -1 otherwise (for the console).
    int pointerOn = -1;
    int hopsDone = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void Load();
    void CreateItems();
    void CreateSkinsButtons();
    int GetSkinPrice() const;
    void OnShopOpened();
    void UpdatePrice();
    void BuyNewSkinUI(bool v);
    void BuyNewSkin(bool value, int skidId, const std::string& info, const std::string& buyButtonText,
                    int price, const std::string& charName);
    void BuyRandom();
    Coroutine ScrollThroughSelectedChars();
    void PurchaseChar(ShopItem* currentItem);
    void StopScrolling();
    // The price label as shown.
    std::string PriceText() const;

    ShopPrices prices;

  private:
    void PlacePointer(ShopItem* item, bool tween);
    void RegisterConsole();
    bool loaded_ = false;
};

// The shop's way out and its doors to the relationships and the gallery.
class UIShopMgr : public Component {
  public:
    Button* closeShop = nullptr;
    Button* closeShopArea = nullptr;
    Button* openRelationships = nullptr;
    Button* openAnimatinos = nullptr;

    void OnEnable() override;
    void CloseShop();

  private:
    bool wired_ = false;
};

// The character shop screen ("ShopScreen").
Template ShopScreenTemplate();

}  // namespace lumo
