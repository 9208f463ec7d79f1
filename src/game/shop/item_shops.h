#pragma once
#include <string>
#include <vector>

#include "game/shop/shop_prices.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class Button;
class GameObject;
class Image;
class Label;

// Among `count` ids, the one a random purchase gives: id 1 while it is free (the first one
// bought), else a uniform draw among the free ones; -1 when none is free. Ids outside 0..count-1
// in `owned` (a damaged save) take no place, so the draw never loops.
int DrawUnowned(const std::vector<int>& owned, int count);
bool Owns(const std::vector<int>& owned, int id);
// How many of 0..count-1 are owned, each counted once.
int OwnedCount(const std::vector<int>& owned, int count);

// One cell of the pet shop.
class ShopPetItem : public Component {
  public:
    Button* button = nullptr;
    int id = 0;
    GameObject* locked = nullptr;
    GameObject* current = nullptr;
    Image* image = nullptr;
    Label* nameText = nullptr;

    void OnEnable() override;
    void UpdateItem();
    void Use();

  private:
    bool wired_ = false;
};

// The pet shop: buy a random pet, choose an owned one, or send the pet away.
class ShopPetManager : public Component {
  public:
    static ShopPetManager* Instance;

    std::vector<int> purchasedPets;
    Template cell;
    Button* buyRandomButton = nullptr;
    Button* deletePetButton = nullptr;
    Label* buyRandomText = nullptr;
    GameObject* content = nullptr;
    Label* petPower = nullptr;
    int numberOfItems = 9;
    std::vector<ShopPetItem*> items;
    double currentPrice = 0;
    float buyCooldown = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SpawnItems();
    void UnlockItems();
    void UpdatePrice();
    void Save();
    void Select(int id);
    void DeletePet();
    void BuyRandom();
    void PurchaseRandomItem();

    ShopPrices prices;

  private:
    bool loaded_ = false;
    float lastBuy_ = -1e9f;
};

// One cell of the decor shop.
class ShopDecorItem : public Component {
  public:
    Button* button = nullptr;
    int id = 0;
    GameObject* locked = nullptr;
    GameObject* current = nullptr;
    Image* image = nullptr;

    void OnEnable() override;
    void UpdateItem();
    void Use();

  private:
    bool wired_ = false;
};

// The decor shop: the looks of the heart pickups.
class ShopDecorManager : public Component {
  public:
    static ShopDecorManager* Instance;

    std::vector<int> purchasedHeartModels;
    Template cell;
    std::vector<std::string> itemSprites;
    Button* buyRandomButton = nullptr;
    Label* buyRandomText = nullptr;
    GameObject* content = nullptr;
    int numberOfItems = 9;
    std::vector<ShopDecorItem*> items;
    double currentPrice = 0;
    float buyCooldown = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void AddDefaults();
    void UnlockItems();
    void SpawnItems();
    void UpdatePrice();
    void Save();
    void SelectHeartsModel(int id);
    void BuyRandom();
    void PurchaseRandomItem();

    ShopPrices prices;

  private:
    bool loaded_ = false;
    float lastBuy_ = -1e9f;
};

// Picture ids of the pets and heart looks in the shops and the prize pool.
std::string PetPictureId(int id);
std::string HeartPictureId(int id);
// Draws both sets into the picture atlas (nothing without a renderer); the number drawn.
int RenderShopPictures(Scene& scene);

Template PetShopScreenTemplate();
Template DecorShopScreenTemplate();

}  // namespace lumo
