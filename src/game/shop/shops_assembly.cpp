/*
 * Sets up one scene object that answers console queries about the shops and finishes their scene
 * wiring. On Awake it registers key callbacks, and each callback builds its JSON from the live
 * managers, statics or storage when it is asked, so no snapshot is kept here that could go stale.
 * Start then draws the shop pictures and points the pet camera at the pet. The helpers that build
 * the JSON only read state, and they treat a missing label, panel or list entry as a gap, not an
 * error.
 */
#include "game/shop/shops_assembly.h"

#include "game/characters/characters_manager.h"
#include "game/pets/pet_script.h"
#include "game/pickups/collect_heart.h"
#include "game/run/camera_manager.h"
#include "game/shop/item_shops.h"
#include "game/shop/owned_items.h"
#include "game/shop/prize_pool.h"
#include "game/shop/shop_manager.h"
#include "platform/app/console_registry.h"
#include "platform/camera/virtual_camera.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/storage/storage.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace lumo {

namespace {

// A missing label reads as an empty string, so a key keeps the same fields whether or not the
// scene has wired that label.
std::string LabelText(const Label* l) {
    return l ? l->text : "";
}

// Ownership is asked of the items and the current character, not stored here. The "current" flags
// compare ids with CharactersManager::currentCharacter, so they follow a change of character at
// once.
nlohmann::json CharacterShopKey(const ShopManager& m) {
    nlohmann::json cells = nlohmann::json::array();
    for (const ShopItem* item : m.shopItems) {
        if (!item) continue;
        cells.push_back({{"name", item->gameObject()->name},
                         {"character", item->currentChar.characterName},
                         {"status", item->Status()},
                         {"current", item->charId == CharactersManager::currentCharacter.id},
                         {"label", LabelText(item->itemName)}});
    }
    nlohmann::json skins = nlohmann::json::array();
    if (m.skinsTransform)
        for (GameObject* go : m.skinsTransform->children()) {
            // A destroyed button can still be listed among the children, so it is skipped before
            // its components are touched.
            if (go->IsDestroyed()) continue;
            if (const auto* b = go->GetComponent<SkinsButton>())
                skins.push_back(
                    {{"name", go->name},
                     {"skin", b->skinId},
                     {"owned", CharactersManager::currentCharacter.SkinPurchased(b->skinId)},
                     {"current", b->skinId == CharactersManager::currentCharacter.info.currentSkinId},
                     {"price", b->price},
                     {"priceText", LabelText(b->priceText)}});
        }
    // "shown" is false both when there is no panel and when its object is inactive. The fields
    // added below depend only on the panel existing, so a hidden panel still reports its skin and
    // price.
    nlohmann::json panel = {{"shown", m.buyNewSkinUI && m.buyNewSkinUI->gameObject()->activeSelf()}};
    if (const BuyNewSkin* p = m.buyNewSkinUI)
        panel.update({{"skinId", p->skinId},
                      {"price", p->_price},
                      {"info", LabelText(p->infoText)},
                      {"button", LabelText(p->buyButtonText)}});
    return {{"open", "characters"},
            {"cells", cells},
            {"price", m.currentPrice},
            {"priceText", m.PriceText()},
            {"buyingRandom", m.buyingRandom},
            {"pointerOn", m.pointerOn},
            {"hops", m.hopsDone},
            {"skins", skins},
            {"skinPanel", panel}};
}

// Works for any manager with `items`, `currentPrice` and `buyRandomText`. The owned ids and the
// current id come from the caller, because each shop keeps them in differently named members. With
// owned ids 1 and 3, the cell with id 2 reads "locked".
template <typename Manager>
nlohmann::json ItemShopKey(const char* open, const Manager& m, const std::vector<int>& owned, int current) {
    nlohmann::json cells = nlohmann::json::array();
    for (const auto* item : m.items) {
        if (!item) continue;
        cells.push_back({{"name", item->gameObject()->name},
                         {"id", item->id},
                         {"status", Owns(owned, item->id) ? "owned" : "locked"},
                         {"current", item->id == current},
                         {"picture", item->image ? item->image->sprite : ""}});
    }
    return {{"open", open},
            {"cells", cells},
            {"price", m.currentPrice},
            {"priceText", LabelText(m.buyRandomText)},
            {"owned", owned}};
}

// Keys of the shops, the pet and the heart looks; lives as long as the scene.
class ShopsConsole : public Component {
  public:
    void Awake() override {
        ConsoleRegistry& reg = scene().System<ConsoleRegistry>();
        RegisterPrizePoolConsole(scene(), this);
        reg.AddKey(
            "shop",
            [] {
                // The first live manager wins, in the order characters, pets, heart looks. With
                // none alive the key still answers, with "none".
                if (ShopManager* m = ShopManager::Instance) return CharacterShopKey(*m);
                if (ShopPetManager* m = ShopPetManager::Instance) {
                    nlohmann::json j = ItemShopKey("pets", *m, m->purchasedPets, PetScript::currentPetId);
                    // Pets alone carry a power text, so it is added after the shared fields.
                    j["petPower"] = LabelText(m->petPower);
                    return j;
                }
                if (ShopDecorManager* m = ShopDecorManager::Instance)
                    return ItemShopKey("heartModels", *m, m->purchasedHeartModels,
                                       CollectHeart::currentHeartId);
                return nlohmann::json{{"open", "none"}};
            },
            this);
        reg.AddKey(
            "pets",
            [this] {
                // Owned ids and "storedCurrent" come from storage while "current" is the running
                // value, so a choice that is not saved shows up as a difference between the two.
                // It needs no open shop.
                const KeyValueStore& v = scene().System<Storage>().values();
                return nlohmann::json{{"owned", OwnedItems::PurchasedPets(v)},
                                      {"current", PetScript::currentPetId},
                                      {"storedCurrent", OwnedItems::CurrentPetId(v)}};
            },
            this);
        reg.AddKey(
            "heartModels",
            [this] {
                const KeyValueStore& v = scene().System<Storage>().values();
                return nlohmann::json{{"owned", OwnedItems::PurchasedHeartModels(v)},
                                      {"current", CollectHeart::currentHeartId},
                                      {"storedCurrent", OwnedItems::CurrentHeartId(v)}};
            },
            this);
    }

    void Start() override {
        int n = RenderShopPictures(scene());
        if (n > 0) LogInfo("shop pictures: %d drawn", n);
        // The pet shop's view circles the pet, not the runner.
        if (CameraManager* cams = CameraManager::Instance)
            if (PetScript* pet = PetScript::Instance)
                if (VirtualCamera* cam = cams->camPet) {
                    cam->follow = pet->gameObject();
                    cam->lookAt = pet->gameObject();
                }
    }
};

}  // namespace

// The scene object does the work through its Awake and Start. Call this once per scene: a second
// call would add a second component that registers the same keys again.
void BuildShops(Scene& scene) {
    scene.CreateGameObject("Shops")->AddComponent<ShopsConsole>();
}

}  // namespace lumo
