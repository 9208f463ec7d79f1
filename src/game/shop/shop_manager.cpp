/*
 * Runs the character shop: a grid of roster cells, a random purchase, a row of skins for the
 * current character and a panel that offers one skin. ShopManager builds the cells and skin
 * buttons from templates; a click on one goes to CharactersManager, then raises an event on which
 * the skin row is built again. The roster and the current character held by CharactersManager are
 * the shared state, and each cell keeps a copy of its own entry, which the random purchase
 * filters. That purchase is a coroutine that pays only at its end, so closing the shop stops it
 * first.
 */
#include "game/shop/shop_manager.h"

#include <algorithm>

#include "game/characters/characters_manager.h"
#include "game/core/format_number.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/core/tuning.h"
#include "game/run/character_controller.h"
#include "game/shop/shop_ui.h"
#include "game/ui/popup.h"
#include "game/ui/ui_manager.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/statics.h"
#include "platform/i18n/localization.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

ShopManager* ShopManager::Instance = nullptr;

LUMO_STATIC_RESET(ShopManager) {
    ShopManager::Instance = nullptr;
}

namespace {

// Looks the key up on every call, so text set through this helper stays in the language of that
// moment until it is set again.
std::string Term(Scene& scene, const std::string& key) {
    return scene.System<Localization>().Get(key);
}

void Toast(Scene& scene, const std::string& term) {
    if (Popup::Instance) Popup::Instance->Toast(Term(scene, term), true);
}

void Click() {
    if (GameManager::Instance) GameManager::Instance->ClickSound();
}

bool CheatsOn() {
    return GameManager::Instance && GameManager::Instance->cheatsOn;
}

// Null when there is no roster yet or the id is outside it, so callers test the result instead of
// checking the range themselves. Ids are positions in the roster vector.
const Character* Roster(int id) {
    const std::vector<Character>* r = CharactersManager::Characters;
    if (!r || id < 0 || id >= int(r->size())) return nullptr;
    return &(*r)[size_t(id)];
}

}  // namespace

// ---------------------------------------------------------------- ShopItem

void ShopItem::OnEnable() {
    // Enabling can happen many times, but the handlers are added once; without the flag a second
    // enable would make one click switch character twice. The redraw below runs on each enable.
    if (!wired_) {
        wired_ = true;
        if (!button) button = GetComponent<Button>();
        if (button) button->onClick.Add(this, [this] { ChangeCharacter(); });
        GameManager::ChangeCharacter.Add(this, [this] { UpdateSelected(); });
    }
    UpdateSelected();
}

void ShopItem::SetCharId(int id) {
    charId = id;
    UpdateSelected();
}

// Copies the roster entry and redraws the cell from the copy. An id outside the roster leaves the
// old copy and visuals as they are. BuyRandom reads this copy to see who is owned, so it has to be
// refreshed after a purchase, not only for looks.
void ShopItem::UpdateSelected() {
    const Character* c = Roster(charId);
    if (!c) return;
    currentChar = *c;
    const bool current = charId == CharactersManager::currentCharacter.id;
    if (selected) selected->SetActive(current);
    // Plays only for a character that is selected but not owned; choosing an owned one gives no
    // feedback here.
    if (current && !currentChar.info.purchased) PlayFeedbacks(gameObject(), feedbacks);
    if (itemImage) itemImage->sprite = currentChar.CharacterIcon;
    if (!currentChar.info.discovered) {
        // Black tint turns the portrait into a silhouette, and the name is withheld with it.
        if (itemImage) itemImage->color = {0, 0, 0, 1};
        if (itemName) itemName->SetText("Unknown");
    } else {
        if (itemName) itemName->SetText(currentChar.characterName);
        // A character met but not owned is drawn at alpha 100/255, about 0.39; an owned one is
        // opaque.
        if (itemImage) itemImage->color = {1, 1, 1, currentChar.info.purchased ? 1.0f : 100.0f / 255.0f};
    }
}

// Ownership is tested first, so a purchased character reads as owned even if its discovered flag
// is not set.
std::string ShopItem::Status() const {
    if (currentChar.info.purchased) return "owned";
    return currentChar.info.discovered ? "discovered" : "locked";
}

void ShopItem::ChangeCharacter() {
    Click();
    // The switch comes before the event: ShopManager answers ShopItemClick by building the skin
    // row from the current character, and the other order would show the previous one's skins.
    if (CharactersManager* cm = CharactersManager::Instance) cm->ChangeCharacter(charId);
    GameManager::ShopItemClick.Invoke();
}

// ---------------------------------------------------------------- SkinsButton

void SkinsButton::Awake() {
    if (!button) button = GetComponent<Button>();
    if (button) button->onClick.Add(this, [this] { Use(); });
}

// Draws the button from the current character as it is now. The button listens to no event itself,
// so ShopManager makes new buttons when ownership, the chosen skin or the character changes.
void SkinsButton::Setup(int _skinId, int _price) {
    skinId = _skinId;
    price = _price;
    const Character& c = CharactersManager::currentCharacter;
    const bool owned = c.SkinPurchased(skinId);
    // Skin ids count from 0 and the label from 1, so skin 0 shows "1".
    if (numberText) numberText->SetText(std::to_string(skinId + 1));
    if (image) image->color = owned ? Vec4(1, 1, 1, 1) : Vec4(0, 0, 0, 1);
    if (selectedImage) selectedImage->SetActive(skinId == c.info.currentSkinId);
    // Ownership wins over price: an owned skin shows no price at all, and "Free" appears only for
    // a price of 0 on a skin not yet owned.
    if (priceText) {
        if (owned)
            priceText->SetText("");
        else if (price == 0)
            priceText->SetTerm("Free");
        else
            priceText->SetText("$" + FormatNumber::numberFormat(price, 3));
    }
}

void SkinsButton::Use() {
    if (CharactersManager* cm = CharactersManager::Instance)
        cm->SelectSkin(CharactersManager::currentCharacter.id, skinId, price);
    // Kept as the last step, because ShopManager's handler clears the skin row, and this button is
    // part of it.
    GameManager::ShopItemClick.Invoke();
}

// ---------------------------------------------------------------- BuyNewSkin

void BuyNewSkin::OnEnable() {
    if (wired_) return;
    wired_ = true;
    if (buyButton) buyButton->onClick.Add(this, [this] { Buy(); });
    if (noThanksButton) noThanksButton->onClick.Add(this, [this] { Close(); });
    if (closeButton) closeButton->onClick.Add(this, [this] { Close(); });
}

// Fills the panel for one offer and stores the skin and price that Buy will use, so it must run
// before the buy button can be pressed for that offer. An empty infoTerm blanks the text;
// otherwise the name and price are put into the term in a highlight colour.
void BuyNewSkin::SetInfo(int _skinId, const std::string& infoTerm, const std::string& buyTerm, int price,
                         const std::string& charName) {
    skinId = _skinId;
    _price = price;
    const std::string priceText = FormatNumber::numberFormat(price, 3) + "$";
    if (infoText) {
        if (infoTerm.empty())
            infoText->SetText("");
        else
            infoText->SetTerm(infoTerm, {{"CharName", "<color=#FFB80C>" + charName + "</color>"},
                                         {"Price", "<color=#FFB80C>" + priceText + "</color>"}});
    }
    if (buyButtonText) buyButtonText->SetTerm(buyTerm);
    // A price of 0 marks the free offer, the same test Buy uses to choose its path, so the picture
    // and the button agree.
    if (instaImage) instaImage->SetActive(price == 0);
}

// A price of 0 goes to the social page and leaves for the start screen at once. A paid skin leaves
// only when CharactersManager reports success; on failure the panel stays open.
void BuyNewSkin::Buy() {
    CharactersManager* cm = CharactersManager::Instance;
    if (!cm) return;
    if (_price == 0) {
        cm->OpenInstagramLink(skinId);
        GameManager::UIOpenStart.Invoke();
        return;
    }
    if (cm->BuyNewSkin(skinId, _price)) GameManager::UIOpenStart.Invoke();
}

void BuyNewSkin::Close() {
    // Closing goes through ShopManager because it also has to bring the main panel back; with
    // value false the other arguments are not read.
    if (ShopManager* sm = ShopManager::Instance) sm->BuyNewSkin(false, 0, "", "", 0, "");
}

// ---------------------------------------------------------------- ShopManager

void ShopManager::Awake() {
    Instance = this;
    prices = ShopPrices::FromTuning();
    // The member's own value is the fallback when tuning has no entry, and negatives become 0.
    // With 0 hops the random purchase takes the first candidate without moving the pointer.
    hops = std::max(0, Tuning::Int("shop.pointerHops", hops));
    hopTime = std::max(0.0f, Tuning::Float("shop.pointerHopTime", hopTime));
    hopWait = std::max(0.0f, Tuning::Float("shop.pointerHopWait", hopWait));
}

void ShopManager::OnDestroy() {
    // Cleared only while it still points here, so destroying an older shop does not wipe the
    // pointer a newer one set in Awake.
    if (Instance == this) Instance = nullptr;
}

void ShopManager::OnEnable() {
    if (!loaded_) {
        loaded_ = true;
        Load();
    }
    // Emptying the list makes OnShopOpened destroy the old cells and build new ones, so each
    // enable starts from the present roster.
    shopItems.clear();
    CreateSkinsButtons();
    OnShopOpened();
    UpdatePrice();
}

// Runs once per component, guarded by loaded_, since repeated subscriptions would start BuyRandom
// more than once per click.
void ShopManager::Load() {
    if (buyRandom) buyRandom->onClick.Add(this, [this] { BuyRandom(); });
    GameManager::ChangeCharacter.Add(this, [this] { UpdatePrice(); });
    GameManager::ShopOpened.Add(this, [this] { CreateSkinsButtons(); });
    GameManager::ShopItemClick.Add(this, [this] { CreateSkinsButtons(); });
}

// Adds one cell per roster entry, in id order. It does not clear the content node; OnShopOpened
// does that first. Without a node, a template or a roster it adds nothing.
void ShopManager::CreateItems() {
    if (!contect || !shopItem.build) return;
    const std::vector<Character>* roster = CharactersManager::Characters;
    if (!roster) return;
    for (int i = 0; i < int(roster->size()); ++i) {
        GameObject* go = scene().Instantiate(shopItem, contect);
        go->name = "char" + std::to_string(i);
        auto* item = go->GetComponent<ShopItem>();
        if (!item) continue;
        // Four to a row, from the top left.
        const int cols = 4;
        RectTransform* rt = RectTransform::Of(go);
        Vec2 size = RectTransform::Of(contect)->sizeDelta;
        // Rounds up, so 9 characters take (9 + 3) / 4 = 3 rows.
        const int rows = (int(roster->size()) + cols - 1) / cols;
        float cw = size.x / float(cols), ch = size.y / float(std::max(rows, 1));
        // Positions are measured from the centre of the content node, with y pointing up. In a 900
        // x 600 node with 8 characters a slot is 225 x 300, so cell 5 (column 1, row 1) lands at x
        // = 1.5 * 225 - 450 = -112.5 and y = 300 - 1.5 * 300 = -150.
        rt->anchoredPosition = {(float(i % cols) + 0.5f) * cw - size.x * 0.5f,
                                size.y * 0.5f - (float(i / cols) + 0.5f) * ch};
        item->SetCharId(i);
        shopItems.push_back(item);
    }
}

int ShopManager::GetSkinPrice() const {
    return int(prices.Skin(CharactersManager::currentCharacter.id));
}

// Throws the whole row away and builds it again from the current character, which is how the
// buttons pick up a new owner, selection or price.
void ShopManager::CreateSkinsButtons() {
    if (!skinsTransform || !skinsButton.build) return;
    // Loops over a copy of the child list, so the loop stays valid even if destroying a child
    // changes the original.
    for (GameObject* c : std::vector<GameObject*>(skinsTransform->children())) scene().Destroy(c);
    const int count = int(CharactersManager::currentCharacter.characterModels.size());
    const float step = 150;
    for (int s = 0; s < count; ++s) {
        GameObject* go = scene().Instantiate(skinsButton, skinsTransform);
        go->name = "skin" + std::to_string(s);
        // Centres the row on its parent: 3 skins sit at -150, 0 and 150, and 2 skins at -75 and
        // 75.
        RectTransform::Of(go)->anchoredPosition = {(float(s) - float(count - 1) * 0.5f) * step, 0};
        // Index 1 is the free skin of each character, the same rule as ShopPrices::SkinAt; the
        // others share one price.
        if (auto* b = go->GetComponent<SkinsButton>()) b->Setup(s, s == 1 ? 0 : GetSkinPrice());
    }
}

// Returns the screen to its resting state: main panel shown, cells present, no pointer, no pick
// running. Cells are built only if the list is empty.
void ShopManager::OnShopOpened() {
    BuyNewSkinUI(false);
    if (shopItems.empty()) {
        if (contect)
            for (GameObject* c : std::vector<GameObject*>(contect->children())) scene().Destroy(c);
        CreateItems();
    }
    if (handImage) {
        scene().Destroy(handImage);
        handImage = nullptr;
    }
    float delay = 0;
    for (ShopItem* item : shopItems) {
        Transform& t = item->transform();
        t.SetLocalScale(Vec3(0.5f, 0.5f, 1));
        // Each cell grows from half size 0.05 s after the one before it, so the eighth starts at
        // 0.35 s and is done at 0.55 s.
        Tween::Scale(t, Vec3(1), 0.2f).SetDelay(delay).SetEase(Ease::OutQuad);
        delay += 0.05f;
    }
    buyingRandom = false;
    pointerOn = -1;
}

std::string ShopManager::PriceText() const {
    if (!buyRandom) return "";
    Label* l = buyRandom->gameObject()->GetComponentInChildren<Label>(true);
    return l ? l->text : "";
}

void ShopManager::UpdatePrice() {
    CharactersManager* cm = CharactersManager::Instance;
    // Set before the early returns below, because BuyRandom and PurchaseChar charge this number
    // whether or not a label exists. With the default prices, 3 owned characters give 27 * 1000 =
    // 27000.
    currentPrice = int(prices.Character(cm ? cm->PurchasedChars() : 0));
    if (!buyRandom) return;
    Label* l = buyRandom->gameObject()->GetComponentInChildren<Label>(true);
    if (!l) return;
    if (!cm || cm->AvailableForPurchase() <= 0)
        l->SetText(Term(scene(), "You have all characters!"));
    else
        l->SetText(Term(scene(), "Buy random") + " $" + FormatNumber::numberFormat(currentPrice, 3));
}

// The skin panel and the main panel take turns: showing one hides the other.
void ShopManager::BuyNewSkinUI(bool v) {
    if (buyNewSkinUI) buyNewSkinUI->gameObject()->SetActive(v);
    if (mainUI) mainUI->SetActive(!v);
}

void ShopManager::BuyNewSkin(bool value, int skidId, const std::string& info,
                             const std::string& buyButtonText, int price, const std::string& charName) {
    BuyNewSkinUI(value);
    if (value) {
        if (buyNewSkinUI) buyNewSkinUI->SetInfo(skidId, info, buyButtonText, price, charName);
    } else if (CharacterController* cc = CharacterController::Instance) {
        // Closing the panel, by either of its buttons, also has the character model created again.
        cc->CreateCurrentCharModel();
    }
}

// Collects the candidates, checks the coins and starts the pick. No coins are taken here. A press
// during a running pick gives only the click sound, which keeps two picks from sharing the pointer
// and the candidate list.
void ShopManager::BuyRandom() {
    Click();
    if (buyingRandom) return;
    selectedShopItems.clear();
    // The current character is left out even when it is not owned, so the pick always lands on a
    // different one.
    for (ShopItem* item : shopItems)
        if (item && item->charId != CharactersManager::currentCharacter.id &&
            !item->currentChar.info.purchased)
            selectedShopItems.push_back(item);
    if (selectedShopItems.empty()) {
        Toast(scene(), "No characters available!");
        return;
    }
    if (GameManager::TotalCoins < double(currentPrice)) {
        Toast(scene(), "Not enough money!");
        // With cheats on the message still shows, but the pick goes ahead.
        if (!CheatsOn()) return;
    }
    // The id is kept so that StopScrolling can stop this very run.
    corutine = StartCoroutine(ScrollThroughSelectedChars());
}

void ShopManager::PlacePointer(ShopItem* item, bool tween) {
    if (!handImage || !item) return;
    // Pointer and cells are children of the same node and both are anchored at its centre, so
    // their positions can be added directly. The default offset puts the pointer 95 units below
    // the middle of the cell.
    Vec2 to = RectTransform::Of(item->gameObject())->anchoredPosition + pointerOffset;
    RectTransform* rt = RectTransform::Of(handImage);
    // Changes at the start of the hop, so it names the target cell while the pointer is still
    // moving.
    pointerOn = item->charId;
    if (!tween) {
        rt->anchoredPosition = to;
        return;
    }
    Tween::Vector2(
        rt, [rt] { return rt->anchoredPosition; }, [rt](const Vec2& v) { rt->anchoredPosition = v; }, to,
        hopTime)
        .SetEase(Ease::InOutQuad);
}

// Hops the pointer over the candidates and buys the one it ends on. It relies on BuyRandom having
// checked that the list is not empty. With the default 7 hops and 0.5 s waits it takes 7 * 0.5 +
// 0.5 = 4 s, and the purchase comes after the last wait.
Coroutine ShopManager::ScrollThroughSelectedChars() {
    buyingRandom = true;
    hopsDone = 0;
    ShopItem* pick = selectedShopItems.front();
    ShopItem* previous = pick;
    handImage = scene().CreateGameObject("ShopPointer", contect);
    RectTransform::Of(handImage)->Place({0.5f, 0.5f}, {0, 0}, {120, 120});
    auto* img = handImage->AddComponent<Image>();
    img->sprite = arrow;
    img->preserveAspect = true;
    PlacePointer(pick, false);
    const int n = int(selectedShopItems.size());
    // A single candidate has nowhere to hop, so it goes straight to the final punch and the
    // purchase.
    if (n >= 2) {
        for (int i = 0; i < hops; ++i) {
            // Never the cell it stands on: with two candidates the pointer alternates.
            int at = Rng::Game().Range(0, n - 1);
            ShopItem* next = selectedShopItems[size_t(at)];
            // A draw that hits the present cell is replaced by the last candidate instead of being
            // drawn again, so each hop needs just one random number.
            if (next == previous) next = selectedShopItems[size_t(n - 1)];
            pick = previous = next;
            PlacePointer(pick, true);
            PlaySound(clickSound);
            ++hopsDone;
            co_await Wait(hopWait);
        }
    }
    Tween::PunchScale(handImage->transform(), Vec3(1.5f, 1.5f, 1.5f), 0.7f, 1, 1.0f).SetEase(Ease::InOutQuad);
    PlaySound(clickSound);
    co_await Wait(hopWait);
    PurchaseChar(pick);
    buyingRandom = false;
    pointerOn = -1;
    if (handImage) scene().Destroy(handImage);
    handImage = nullptr;
}

void ShopManager::PurchaseChar(ShopItem* currentItem) {
    CharactersManager* cm = CharactersManager::Instance;
    if (!cm || !currentItem) return;
    // The coins go with the character in one stored transaction (CharactersManager::PurchaseChar).
    cm->PurchaseChar(currentItem->charId, currentPrice);
    // Builds the skin row again after the purchase, so its prices and marks match the character
    // state CharactersManager now holds.
    CreateSkinsButtons();
}

// Cancels a running pick. The coroutine is stopped before the pointer is destroyed, and since
// payment is its last act, a pick stopped here costs nothing. With no pick running it only resets
// the state.
void ShopManager::StopScrolling() {
    if (buyingRandom) StopCoroutine(corutine);
    buyingRandom = false;
    pointerOn = -1;
    if (handImage) {
        scene().Destroy(handImage);
        handImage = nullptr;
    }
}

// ---------------------------------------------------------------- UIShopMgr

void UIShopMgr::OnEnable() {
    if (wired_) return;
    wired_ = true;
    if (closeShop) closeShop->onClick.Add(this, [this] { CloseShop(); });
    if (closeShopArea) closeShopArea->onClick.Add(this, [this] { CloseShop(); });
    if (openRelationships)
        openRelationships->onClick.Add(this, [] { GameManager::UIOpenRelationships.Invoke(); });
    if (openAnimatinos) openAnimatinos->onClick.Add(this, [] { GameManager::UIOpenAnimations.Invoke(); });
}

void UIShopMgr::CloseShop() {
    // The pick is stopped before the screen changes; otherwise it could go on and buy a character
    // after the player has left. ShopManager is looked up on this same object, so both components
    // must stay on one root.
    if (ShopManager* sm = GetComponent<ShopManager>()) sm->StopScrolling();
    GameManager::UIOpenStart.Invoke();
}

// ---------------------------------------------------------------- the screen

namespace {

using namespace shopui;

Template ShopItemTemplate() {
    return Template{
        "ShopItem", [](GameObject& root) {
            RectTransform::Of(&root)->Place({0.5f, 0.5f}, {0, 0}, {200, 150});
            auto* bg = root.AddComponent<Image>();
            bg->color = {1, 1, 1, 0.92f};
            bg->cornerRadius = 26;
            bg->raycastTarget = true;
            // The mark is 206 x 156 and the face 194 x 144, which leaves 6 units of gold visible
            // on each side.
            GameObject* mark =
                Picture(root, "Selected", {0.5f, 0.5f}, {0, 0}, {206, 156}, "", kGold, 30)->gameObject();
            // Made first, so it is drawn behind the face: a golden rim.
            Picture(root, "Face", {0.5f, 0.5f}, {0, 0}, {194, 144}, "", {1, 1, 1, 0.95f}, 24);
            auto* item = root.AddComponent<ShopItem>();
            item->itemImage =
                Picture(root, "Portrait", {0.5f, 0.5f}, {0, 14}, {112, 112}, "", {1, 1, 1, 1}, 56);
            item->itemName = Text(root, "Name", {0.5f, 0}, {0, 20}, {190, 38}, 32, kInk);
            item->selected = mark;
            item->button = root.AddComponent<Button>();
        }};
}

Template SkinsButtonTemplate() {
    return Template{
        "SkinsButton", [](GameObject& root) {
            RectTransform::Of(&root)->Place({0.5f, 0.5f}, {0, 0}, {130, 130});
            GameObject* mark =
                Picture(root, "Selected", {0.5f, 0.5f}, {0, 0}, {138, 138}, "", kGold, 34)->gameObject();
            auto* bg = root.AddComponent<Image>();
            // Fully transparent but still a raycast target, so the whole 130 x 130 square takes
            // the press while the visible face is a separate picture.
            bg->color = {1, 1, 1, 0};
            bg->raycastTarget = true;
            Picture(root, "Face", {0.5f, 0.5f}, {0, 0}, {126, 126}, "", {1, 1, 1, 1}, 30);
            auto* b = root.AddComponent<SkinsButton>();
            b->image = Picture(root, "Shirt", {0.5f, 0.5f}, {0, 12}, {84, 84}, "ui/shirt");
            b->numberText = Text(root, "Number", {0, 1}, {24, -22}, {40, 40}, 32, kInk);
            b->priceText = Text(root, "Price", {0.5f, 0}, {0, 18}, {124, 36}, 30, kInk);
            b->selectedImage = mark;
            b->button = root.AddComponent<Button>();
        }};
}

// Builds the node tree first and hands the finished nodes to the components at the end. The skin
// panel is a sibling of the main panel, not its child, because ShopManager hides one while showing
// the other.
void BuildShop(GameObject& root) {
    UIManager::ScreenRoot(root);
    Button* close = Header(root, "Screens/Characters");

    GameObject* main = Panel(root, "MainUI", {0.5f, 0}, {0, 470}, {1040, 930})->gameObject();
    GameObject* skins = Node(*main, "Skins", {0.5f, 1}, {0, -95}, {1000, 140});
    GameObject* content = Node(*main, "Content", {0.5f, 0.5f}, {0, 10}, {900, 600});
    Label* buyText = nullptr;
    Button* buy =
        TextButton(*main, "buyRandom", {0.5f, 0}, {0, 90}, {500, 120}, kGreen, &buyText, 46, kWhite);
    Label* relText = nullptr;
    Button* rel = TextButton(*main, "openRelationships", {0, 0}, {150, 90}, {250, 120}, kWhite, &relText, 34);
    relText->SetTerm("Screens/Relationships");
    Label* animText = nullptr;
    Button* anim = TextButton(*main, "openAnimatinos", {1, 0}, {-150, 90}, {250, 120}, kWhite, &animText, 34);
    animText->SetTerm("Screens/Animations");

    GameObject* panel = Panel(root, "BuyNewSkinUI", {0.5f, 0}, {0, 330}, {940, 620})->gameObject();
    auto* bns = panel->AddComponent<BuyNewSkin>();
    bns->infoText = Text(*panel, "Info", {0.5f, 1}, {0, -120}, {860, 150}, 50, kWhite);
    // The offer text may run over several lines; wrapping also makes FitLabels pass it by.
    bns->infoText->wrap = true;
    bns->instaImage =
        Picture(*panel, "SocialPage", {0.5f, 0.5f}, {0, 30}, {110, 110}, "icon/heart")->gameObject();
    bns->buyButton = TextButton(*panel, "buySkin", {0.5f, 0}, {0, 210}, {640, 130}, kGreen,
                                &bns->buyButtonText, 46, kWhite);
    Label* noText = nullptr;
    bns->noThanksButton =
        TextButton(*panel, "noThanksSkin", {0.5f, 0}, {0, 75}, {420, 100}, kWhite, &noText, 40);
    noText->SetTerm("No, thanks");
    GameObject* x = Node(*panel, "closeSkin", {1, 1}, {-60, -60}, {90, 90});
    auto* xbg = x->AddComponent<Image>();
    xbg->color = kWhite;
    xbg->cornerRadius = 45;
    xbg->raycastTarget = true;
    Picture(*x, "Icon", {0.5f, 0.5f}, {0, 0}, {54, 54}, "icon/close", kInk);
    bns->closeButton = x->AddComponent<Button>();
    // Starts hidden, so the main panel is what the player sees first.
    panel->SetActive(false);

    auto* mgr = root.AddComponent<ShopManager>();
    mgr->contect = content;
    mgr->buyRandom = buy;
    mgr->skinsTransform = skins;
    mgr->mainUI = main;
    mgr->buyNewSkinUI = bns;
    mgr->shopItem = ShopItemTemplate();
    mgr->skinsButton = SkinsButtonTemplate();
    mgr->arrow = "icon/arrow_up";
    auto* nav = root.AddComponent<UIShopMgr>();
    nav->closeShop = close;
    nav->openRelationships = rel;
    nav->openAnimatinos = anim;
    // Comes last so that it finds the labels made above. Cells and skin buttons are created later
    // by ShopManager and are not covered by this call.
    FitLabels(root);
}

}  // namespace

Template ShopScreenTemplate() {
    return Template{"ShopScreen", [](GameObject& root) { BuildShop(root); }};
}

}  // namespace lumo
