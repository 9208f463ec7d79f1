/*
 * Runs the pet shop and the heart shop, from building their screens to storing what was bought.
 * Each screen puts a manager on its root; at its first enable the manager loads the owned ids,
 * spawns one cell per item and sets the price. Buying or choosing changes the owned list or the
 * current id first and then raises SomethingPurchased or ChangeHeartsModels, upon which the cells
 * redraw and the managers save. A purchase wraps all of that in one StoreBatch, so the coins and
 * the item are stored together.
 */
#include "game/shop/item_shops.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "game/core/format_number.h"
#include "game/core/game_manager.h"
#include "game/core/tuning.h"
#include "game/pets/pet_anim.h"
#include "game/pets/pet_script.h"
#include "game/pickups/collect_heart.h"
#include "game/presentation/heart_models.h"
#include "game/presentation/model_pictures.h"
#include "game/presentation/particles_manager.h"
#include "game/presentation/pet_models.h"
#include "game/shop/owned_items.h"
#include "game/shop/shop_ui.h"
#include "game/ui/popup.h"
#include "game/ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/i18n/localization.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

ShopPetManager* ShopPetManager::Instance = nullptr;
ShopDecorManager* ShopDecorManager::Instance = nullptr;

LUMO_STATIC_RESET(ItemShops) {
    ShopPetManager::Instance = nullptr;
    ShopDecorManager::Instance = nullptr;
}

namespace {

std::string Term(Scene& scene, const std::string& key) {
    return scene.System<Localization>().Get(key);
}

void Toast(Scene& scene, const std::string& term) {
    // Without a popup in the scene the message is dropped.
    if (Popup::Instance) Popup::Instance->Toast(Term(scene, term), true);
}

bool CheatsOn() {
    return GameManager::Instance && GameManager::Instance->cheatsOn;
}

KeyValueStore& Values(Scene& scene) {
    return scene.System<Storage>().values();
}

// Two presses of a buy button within a moment are one press: a double tap buys once.
bool TooSoon(float& last, float cooldown) {
    // Unscaled time keeps the wait the same when game time is slowed or paused. A refused press
    // does not move last, so with a cooldown of 0.5, presses at 10.0, 10.3 and 10.6 buy at 10.0
    // and 10.6.
    if (Time::unscaledTime - last < cooldown) return true;
    last = Time::unscaledTime;
    return false;
}

}  // namespace

// Picks an id below count that is not in owned, or returns -1 when none is left. Callers also use
// it just to ask whether anything remains to buy. It does not mark the id as owned; that is up to
// the caller.
int DrawUnowned(const std::vector<int>& owned, int count) {
    std::vector<int> free;
    for (int i = 0; i < count; ++i)
        if (!Owns(owned, i)) free.push_back(i);
    if (free.empty()) return -1;
    // Item 1 goes first as long as it is missing, so the first purchase is fixed: with only 0
    // owned, the answer is 1 every time.
    if (count > 1 && !Owns(owned, 1)) return 1;
    // Each call that gets here draws a new number, so two calls can give different ids. The id
    // that is bought must come from a single call, not from an earlier check.
    return free[size_t(Rng::Game().Range(0, int(free.size())))];
}

bool Owns(const std::vector<int>& owned, int id) {
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// Counts distinct ids within range, not list entries: for the list 0, 0, 2, 12 and a count of 9
// the result is 2.
int OwnedCount(const std::vector<int>& owned, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) n += Owns(owned, i);
    return n;
}

std::string PetPictureId(int id) {
    return "pet/" + std::to_string(id);
}

std::string HeartPictureId(int id) {
    return "heart/" + std::to_string(id);
}

// Renders one picture per pet and heart model under the ids that the shop cells use as sprite
// names, and returns the sum of what the renders report.
int RenderShopPictures(Scene& scene) {
    int n = 0;
    PictureShot shot;
    shot.size = 128;
    shot.turn = {0, -25, 0};
    for (int i = 0; i < PetModels::kCount; ++i)
        n += ModelPictures::Render(scene, PetModels::MakeTemplate(i), PetPictureId(i), shot);
    // The same shot settings are reused, so the sideways turn given to the pets is taken back
    // before the hearts.
    shot.turn = {0, 0, 0};
    for (int i = 0; i < HeartModels::kCount; ++i)
        n += ModelPictures::Render(scene, HeartModels::MakeTemplate(i), HeartPictureId(i), shot);
    return n;
}

// ---------------------------------------------------------------- pets

void ShopPetItem::OnEnable() {
    if (!wired_) {
        wired_ = true;
        if (button) button->onClick.Add(this, [this] { Use(); });
        GameManager::SomethingPurchased.Add(this, [this] { UpdateItem(); });
    }
    // Runs at every enable, not just the first, so a cell shown again reflects the current choice.
    UpdateItem();
}

void ShopPetItem::UpdateItem() {
    ShopPetManager* m = ShopPetManager::Instance;
    // Without a manager the item counts as not owned and shows locked.
    const bool owned = m && Owns(m->purchasedPets, id);
    if (locked) locked->SetActive(!owned);
    // Both conditions are needed: a current id that is not in the owned list does not light the
    // rim.
    if (current) current->SetActive(owned && PetScript::currentPetId == id);
    if (image) image->color = owned ? Vec4(1, 1, 1, 1) : Vec4(0.35f, 0.35f, 0.45f, 1);
}

void ShopPetItem::Use() {
    if (ShopPetManager* m = ShopPetManager::Instance) m->Select(id);
    if (GameManager::Instance) GameManager::Instance->ClickSound();
}

void ShopPetManager::Awake() {
    Instance = this;
    prices = ShopPrices::FromTuning();
    // The field's own value is passed as the fallback, so a missing tuning entry leaves the
    // default in place.
    buyCooldown = Tuning::Float("shop.buyCooldown", buyCooldown);
}

void ShopPetManager::OnDestroy() {
    // Leaves Instance alone when another manager has already replaced this one.
    if (Instance == this) Instance = nullptr;
}

void ShopPetManager::OnEnable() {
    if (loaded_) return;
    loaded_ = true;
    if (buyRandomButton) buyRandomButton->onClick.Add(this, [this] { BuyRandom(); });
    if (deletePetButton) deletePetButton->onClick.Add(this, [this] { DeletePet(); });
    // Loaded before Save is hooked up and before the cells are spawned. Save writes the whole
    // list, so a purchase event arriving earlier would store an empty one, and the cells would all
    // show locked.
    purchasedPets = OwnedItems::PurchasedPets(Values(scene()));
    GameManager::SomethingPurchased.Add(this, [this] { UpdatePrice(); });
    GameManager::SomethingPurchased.Add(this, [this] { Save(); });
    // The unlocked ids join the ordinary list, so the next Save stores them as well.
    if (CheatsOn()) UnlockItems();
    SpawnItems();
    UpdatePrice();
}

void ShopPetManager::SpawnItems() {
    items.clear();
    if (!content || !cell.build) return;
    // With a PetScript there is one cell for each of its pets; numberOfItems is used only without
    // one.
    const int count = PetScript::Instance ? int(PetScript::Instance->petAnims.size()) : numberOfItems;
    for (int i = 0; i < count; ++i) {
        GameObject* go = scene().Instantiate(cell, content);
        go->name = "pet" + std::to_string(i);
        // Three columns around the centre: item 0 goes to (-290, 200), item 4 to (0, 0) and item 8
        // to (290, -200). The integer division i / 3 gives the row.
        RectTransform::Of(go)->anchoredPosition = {(float(i % 3) - 1) * 290, (1 - float(i / 3)) * 200};
        auto* item = go->GetComponent<ShopPetItem>();
        if (!item) continue;
        item->id = i;
        PetAnim* anim = PetScript::Instance ? PetScript::Instance->petAnims[size_t(i)] : nullptr;
        if (item->image)
            item->image->sprite = anim && !anim->petIcon.empty() ? anim->petIcon : PetPictureId(i);
        if (item->nameText) item->nameText->SetTerm(anim ? anim->petName : PetModels::NameTerm(i));
        // The look depends on id, so the cell is refreshed after the id has been assigned.
        item->UpdateItem();
        items.push_back(item);
    }
}

void ShopPetManager::UnlockItems() {
    for (int i = 0; i < numberOfItems; ++i)
        if (!Owns(purchasedPets, i)) purchasedPets.push_back(i);
}

void ShopPetManager::UpdatePrice() {
    const int n = int(purchasedPets.size());
    // The price follows the number of entries in the list, so it has to be worked out again after
    // each purchase; BuyRandom charges this stored figure.
    currentPrice = double(prices.Pet(n));
    if (buyRandomText) {
        if (DrawUnowned(purchasedPets, numberOfItems) >= 0)
            buyRandomText->SetText(Term(scene(), "Buy random") + " $" +
                                   FormatNumber::numberFormat(currentPrice, 3));
        else
            buyRandomText->SetText(Term(scene(), "Everything is purchased! Wow!"));
    }
    if (petPower) {
        // Share of nine pets, rounded down: 3 owned give 33.3 and show as 33%, and 9 give 100%.
        const int power = int(std::floor(double(OwnedCount(purchasedPets, numberOfItems)) / 9.0 * 100.0));
        petPower->SetText(Term(scene(), "Pet power:") + " " + std::to_string(power) + "%");
    }
}

void ShopPetManager::Save() {
    if (!OwnedItems::SavePets(Values(scene()), purchasedPets, PetScript::currentPetId))
        LogWarn("pet shop: the pets could not be stored");
}

void ShopPetManager::Select(int id) {
    if (!Owns(purchasedPets, id)) {
        Toast(scene(), "Not purchased");
        return;
    }
    // The id is set first because LoadPet and the listeners run afterwards, and Save stores
    // currentPetId from inside the event.
    PetScript::currentPetId = id;
    if (PetScript* p = PetScript::Instance) p->LoadPet();
    // Raised for a mere choice as well: it is the signal on which the cells move the rim and the
    // manager saves.
    GameManager::SomethingPurchased.Invoke();
}

void ShopPetManager::DeletePet() {
    // No cell has the id -1, so the rim disappears from all of them. The owned list is untouched,
    // and the pet can be chosen again for nothing.
    PetScript::currentPetId = -1;
    if (PetScript* p = PetScript::Instance) p->LoadPet();
    GameManager::SomethingPurchased.Invoke();
}

void ShopPetManager::BuyRandom() {
    if (DrawUnowned(purchasedPets, numberOfItems) < 0) {
        Toast(scene(), "Everything is purchased! Wow!");
        return;
    }
    if (currentPrice > GameManager::TotalCoins) {
        Toast(scene(), "Not enough money!");
        return;
    }
    // Checked last, so a press refused for lack of money or items does not start the cooldown.
    if (TooSoon(lastBuy_, buyCooldown)) return;
    // The pet, the choice of it and the coins it took: one transaction.
    KeyValueStore& store = Values(scene());
    // Opened before the first change. PurchaseRandomItem raises SomethingPurchased, which runs
    // Save, so that write falls inside the batch together with the coins.
    StoreBatch batch(store);
    GameManager::MinusCoins(int(currentPrice));
    PurchaseRandomItem();
    GameManager::StoreCoins();
    // A failed commit is only logged; purchasedPets in memory keeps the new pet.
    if (!batch.Commit()) LogWarn("pet shop: the pet and its coins could not be stored");
}

void ShopPetManager::PurchaseRandomItem() {
    const int id = DrawUnowned(purchasedPets, numberOfItems);
    if (id < 0) return;
    // Added before the call to Select, which turns away any id that is not owned.
    purchasedPets.push_back(id);
    Select(id);
    // The confetti appears at the pet's position, so it needs both the particles and a PetScript;
    // the purchase stands without them.
    if (ParticlesManager* pm = ParticlesManager::Instance)
        if (PetScript* p = PetScript::Instance) pm->SpawnConfetti(p->transform().position());
}

// ---------------------------------------------------------------- heart looks

void ShopDecorItem::OnEnable() {
    if (!wired_) {
        wired_ = true;
        if (button) button->onClick.Add(this, [this] { Use(); });
        GameManager::SomethingPurchased.Add(this, [this] { UpdateItem(); });
        // Choosing a look raises only this event, whereas a purchase raises both, so the cell
        // listens to each.
        GameManager::ChangeHeartsModels.Add(this, [this] { UpdateItem(); });
    }
    UpdateItem();
}

void ShopDecorItem::UpdateItem() {
    ShopDecorManager* m = ShopDecorManager::Instance;
    const bool owned = m && Owns(m->purchasedHeartModels, id);
    if (locked) locked->SetActive(!owned);
    if (current) current->SetActive(owned && CollectHeart::currentHeartId == id);
    if (image) image->color = owned ? Vec4(1, 1, 1, 1) : Vec4(0.35f, 0.35f, 0.45f, 1);
}

void ShopDecorItem::Use() {
    if (ShopDecorManager* m = ShopDecorManager::Instance) m->SelectHeartsModel(id);
}

void ShopDecorManager::Awake() {
    Instance = this;
    prices = ShopPrices::FromTuning();
    buyCooldown = Tuning::Float("shop.buyCooldown", buyCooldown);
    // Sprites set beforehand are kept; otherwise each look uses the picture id that
    // RenderShopPictures renders under.
    if (itemSprites.empty())
        for (int i = 0; i < numberOfItems; ++i) itemSprites.push_back(HeartPictureId(i));
}

void ShopDecorManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ShopDecorManager::OnEnable() {
    if (loaded_) return;
    loaded_ = true;
    if (buyRandomButton) buyRandomButton->onClick.Add(this, [this] { BuyRandom(); });
    purchasedHeartModels = OwnedItems::PurchasedHeartModels(Values(scene()));
    GameManager::SomethingPurchased.Add(this, [this] { UpdatePrice(); });
    GameManager::SomethingPurchased.Add(this, [this] { Save(); });
    // SelectHeartsModel does not raise SomethingPurchased, so without this hook a changed look
    // would not be stored.
    GameManager::ChangeHeartsModels.Add(this, [this] { Save(); });
    // Comes after loading and before the cells and the price, so look 0 shows as owned and is
    // counted.
    AddDefaults();
    if (CheatsOn()) UnlockItems();
    SpawnItems();
    UpdatePrice();
}

void ShopDecorManager::AddDefaults() {
    // Everyone owns look 0, so the list is never empty after this and the first price asked is
    // that for one owned look. No event is raised; the entry is stored with the next Save.
    if (!Owns(purchasedHeartModels, 0)) purchasedHeartModels.push_back(0);
}

void ShopDecorManager::UnlockItems() {
    for (int i = 0; i < numberOfItems; ++i)
        if (!Owns(purchasedHeartModels, i)) purchasedHeartModels.push_back(i);
}

void ShopDecorManager::SpawnItems() {
    items.clear();
    if (!content || !cell.build) return;
    for (int i = 0; i < numberOfItems; ++i) {
        GameObject* go = scene().Instantiate(cell, content);
        go->name = "heart" + std::to_string(i);
        RectTransform::Of(go)->anchoredPosition = {(float(i % 3) - 1) * 290, (1 - float(i / 3)) * 200};
        auto* item = go->GetComponent<ShopDecorItem>();
        if (!item) continue;
        item->id = i;
        // A sprite list set beforehand may be shorter than the number of items; cells beyond its
        // end keep the picture they were built with.
        if (item->image && i < int(itemSprites.size())) item->image->sprite = itemSprites[size_t(i)];
        item->UpdateItem();
        items.push_back(item);
    }
}

void ShopDecorManager::UpdatePrice() {
    currentPrice = double(prices.HeartModel(int(purchasedHeartModels.size())));
    if (!buyRandomText) return;
    if (DrawUnowned(purchasedHeartModels, numberOfItems) >= 0)
        buyRandomText->SetText(Term(scene(), "Buy random") + " $" +
                               FormatNumber::numberFormat(currentPrice, 3));
    else
        buyRandomText->SetText(Term(scene(), "Everything is purchased! Wow!"));
}

void ShopDecorManager::Save() {
    if (!OwnedItems::SaveHeartModels(Values(scene()), purchasedHeartModels, CollectHeart::currentHeartId))
        LogWarn("decor shop: the heart looks could not be stored");
}

void ShopDecorManager::SelectHeartsModel(int id) {
    if (!Owns(purchasedHeartModels, id)) {
        Toast(scene(), "Not purchased");
        return;
    }
    // Set before the event, since Save and the cells read it while the event runs.
    CollectHeart::currentHeartId = id;
    GameManager::ChangeHeartsModels.Invoke();
}

void ShopDecorManager::BuyRandom() {
    if (DrawUnowned(purchasedHeartModels, numberOfItems) < 0) {
        Toast(scene(), "Everything is purchased! Wow!");
        return;
    }
    if (currentPrice > GameManager::TotalCoins) {
        Toast(scene(), "Not enough money!");
        return;
    }
    if (TooSoon(lastBuy_, buyCooldown)) return;
    KeyValueStore& store = Values(scene());
    // Holds the coins and both saves that PurchaseRandomItem sets off, one for each event it
    // raises.
    StoreBatch batch(store);
    GameManager::MinusCoins(int(currentPrice));
    PurchaseRandomItem();
    GameManager::StoreCoins();
    if (!batch.Commit()) LogWarn("decor shop: the heart look and its coins could not be stored");
}

void ShopDecorManager::PurchaseRandomItem() {
    const int id = DrawUnowned(purchasedHeartModels, numberOfItems);
    if (id < 0) return;
    purchasedHeartModels.push_back(id);
    // The new look is put in use at once, before either event, so that both saves store it.
    // Setting it after SomethingPurchased would make the first save write the old choice.
    CollectHeart::currentHeartId = id;
    GameManager::SomethingPurchased.Invoke();
    GameManager::ChangeHeartsModels.Invoke();
}

// ---------------------------------------------------------------- the screens

namespace {

using namespace shopui;

// A cell of either shop: the picture, a lock over it while not owned, a rim on the one in use.
template <typename Item>
Template CellTemplate(const char* name, bool withName) {
    return Template{
        name, [withName](GameObject& root) {
            RectTransform::Of(&root)->Place({0.5f, 0.5f}, {0, 0}, {260, 180});
            // The rim is 14 larger than the face in each direction, so 7 show on every side when
            // it is active.
            GameObject* rim =
                Picture(root, "Current", {0.5f, 0.5f}, {0, 0}, {268, 188}, "", kGold, 34)->gameObject();
            // Fully transparent, but a raycast target, so the whole cell takes the press.
            auto* bg = root.AddComponent<Image>();
            bg->color = {1, 1, 1, 0};
            bg->raycastTarget = true;
            Picture(root, "Face", {0.5f, 0.5f}, {0, 0}, {254, 174}, "", {1, 1, 1, 0.95f}, 30);
            auto* item = root.AddComponent<Item>();
            // With a name below it, the picture shrinks from 160 to 130 and moves up by 16 to make
            // room.
            item->image = Picture(root, "Picture", {0.5f, 0.5f}, {0, withName ? 16 : 0},
                                  {withName ? 130.0f : 160.0f, withName ? 130.0f : 160.0f}, "");
            // Compiled only for the pet cell, so the other item type does not need a nameText
            // member.
            if constexpr (std::is_same_v<Item, ShopPetItem>)
                item->nameText = Text(root, "Name", {0.5f, 0}, {0, 22}, {240, 38}, 32, kInk);
            // The shade and the lock share this parent, so UpdateItem shows or hides both with one
            // SetActive.
            GameObject* lock = Node(root, "Locked", {0.5f, 0.5f}, {0, 0}, {254, 174});
            Picture(*lock, "Shade", {0.5f, 0.5f}, {0, 0}, {254, 174}, "", {0.1f, 0.08f, 0.2f, 0.45f}, 30);
            Picture(*lock, "Lock", {0.5f, 0.5f}, {0, 0}, {80, 80}, "icon/lock");
            item->locked = lock;
            item->current = rim;
            item->button = root.AddComponent<Button>();
        }};
}

// Builds the widgets and hands them to the manager, which hooks the buttons and spawns the cells
// later, at its first enable. Its content, cell and button fields must therefore be filled in
// here.
void BuildPetShop(GameObject& root) {
    UIManager::ScreenRoot(root);
    Button* close = Header(root, "Screens/Pets");
    close->onClick.Add(close, [] { GameManager::UIOpenStart.Invoke(); });
    GameObject* main = Panel(root, "MainUI", {0.5f, 0}, {0, 470}, {1040, 930})->gameObject();
    auto* mgr = root.AddComponent<ShopPetManager>();
    mgr->petPower = Text(*main, "PetPower", {0.5f, 1}, {0, -70}, {800, 80}, 54, kWhite);
    mgr->content = Node(*main, "Content", {0.5f, 0.5f}, {0, 40}, {900, 600});
    mgr->cell = CellTemplate<ShopPetItem>("ShopPetItem", true);
    mgr->buyRandomButton = TextButton(*main, "buyRandomPet", {0.5f, 0}, {110, 95}, {600, 120}, kGreen,
                                      &mgr->buyRandomText, 46, kWhite);
    Label* del = nullptr;
    mgr->deletePetButton = TextButton(*main, "deletePet", {0, 0}, {175, 95}, {290, 120}, kWhite, &del, 38);
    del->SetTerm("Remove pet");
    // Comes last, once the labels above exist.
    FitLabels(root);
}

// Laid out like the pet shop but with no remove button and no power line: a look is always in use,
// and its cells carry no name.
void BuildDecorShop(GameObject& root) {
    UIManager::ScreenRoot(root);
    Button* close = Header(root, "Screens/Hearts");
    close->onClick.Add(close, [] { GameManager::UIOpenStart.Invoke(); });
    GameObject* main = Panel(root, "MainUI", {0.5f, 0}, {0, 420}, {1040, 830})->gameObject();
    auto* mgr = root.AddComponent<ShopDecorManager>();
    mgr->content = Node(*main, "Content", {0.5f, 0.5f}, {0, 70}, {900, 600});
    mgr->cell = CellTemplate<ShopDecorItem>("ShopDecorItem", false);
    mgr->buyRandomButton = TextButton(*main, "buyRandomHeart", {0.5f, 0}, {0, 95}, {640, 120}, kGreen,
                                      &mgr->buyRandomText, 46, kWhite);
    FitLabels(root);
}

}  // namespace

// Nothing is built here; the lambda runs when the template is instantiated, on the root object it
// is given.
Template PetShopScreenTemplate() {
    return Template{"PetShopScreen", [](GameObject& root) { BuildPetShop(root); }};
}

Template DecorShopScreenTemplate() {
    return Template{"DecorShopScreen", [](GameObject& root) { BuildDecorShop(root); }};
}

}  // namespace lumo
