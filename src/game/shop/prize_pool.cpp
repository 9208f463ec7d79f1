/*
 * Runs the prize gauge from one visit to the next. Enabling the component moves the gauge a fifth
 * further, stores that step at once and shows the buttons when the fill ends. On a full gauge the
 * prize button starts a rewarded video, whose completion leads through GetPrize to ShowPrize,
 * where the prize is drawn, given and stored. Coins are the fallback when another kind cannot be
 * given. The rest builds the panel the component drives and lets the console open and inspect it.
 */
#include "game/shop/prize_pool.h"

#include <algorithm>

#include "game/characters/characters_manager.h"
#include "game/core/format_number.h"
#include "game/core/game_manager.h"
#include "game/core/sound.h"
#include "game/core/tuning.h"
#include "game/pets/pet_anim.h"
#include "game/pets/pet_script.h"
#include "game/pickups/collect_heart.h"
#include "game/presentation/heart_models.h"
#include "game/presentation/pet_models.h"
#include "game/screens/prize_pool_panel.h"
#include "game/shop/item_shops.h"
#include "game/shop/owned_items.h"
#include "game/shop/shop_ui.h"
#include "game/ui/ui_manager.h"
#include "platform/app/console_registry.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/statics.h"
#include "platform/i18n/localization.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

PrizePool* PrizePool::Instance = nullptr;

// A static outlives the scene it points into, so the reset clears it rather than leave a pointer
// to an old pool.
LUMO_STATIC_RESET(PrizePool) {
    PrizePool::Instance = nullptr;
}

namespace {
constexpr const char* kStatusKey = "PrizePoolStatus";
constexpr const char* kImageKey = "PrizePoolImageId";
constexpr int kSteps = 5;

KeyValueStore& Values(Scene& scene) {
    return scene.System<Storage>().values();
}
}  // namespace

const char* PrizeKindName(PrizeKind kind) {
    switch (kind) {
        case PrizeKind::Coins:
            return "coins";
        case PrizeKind::Character:
            return "character";
        case PrizeKind::Pet:
            return "pet";
        case PrizeKind::HeartModel:
            return "heartModel";
    }
    return "coins";
}

// The order of the tests is part of the rule. With a roll of 0.5, 6 characters left give a
// character; with 3 left, 2 pets owned and some unowned, a pet; with 3 left, 5 pets and 2 heart
// looks owned and some unowned, a heart look.
PrizeKind ChoosePrizeKind(float roll, int charactersLeft, int petsOwned, int petsLeft, int heartsOwned,
                          int heartsLeft) {
    if (roll < 0.3f) return PrizeKind::Coins;
    if (charactersLeft >= 4) return PrizeKind::Character;
    if (petsOwned < 5 && petsLeft > 0) return PrizeKind::Pet;
    if (heartsOwned > 4 || heartsLeft <= 0) return PrizeKind::Coins;
    return PrizeKind::HeartModel;
}

void PrizePool::Awake() {
    Instance = this;
    // The field's own value is the default for the tuning entry, and a negative time is raised to
    // 0.
    fillTime = std::max(0.0f, Tuning::Float("shop.poolFillTime", fillTime));
}

void PrizePool::OnDestroy() {
    // Clears the pointer only if it is still this pool's, so a newer pool that has already taken
    // the place keeps it.
    if (Instance == this) Instance = nullptr;
}

void PrizePool::Listen(bool on) {
    Ads& ads = scene().System<Services>().ads();
    // Repeated calls with the same state do nothing, so the handlers are not added twice.
    if (on == listening_) return;
    listening_ = on;
    if (!on) {
        ads.RewardedCompleted.Remove(this);
        ads.RewardedSkipped.Remove(this);
        return;
    }
    // Only the pool's own videos count: a free-skin video finishing meanwhile gives no prize.
    ads.RewardedCompleted.Add(this, [this](const std::string& p) { RewardedAdCompletedHandler(p); });
    // A skipped video changes nothing: the prize button stays as it was and can be pressed again.
    ads.RewardedSkipped.Add(this, [](const std::string&) {});
}

void PrizePool::OnEnable() {
    // OnEnable runs on each showing, but the buttons live on with their handlers, so those are
    // added the first time only.
    if (!wired_) {
        wired_ = true;
        if (getPrizeButton) getPrizeButton->onClick.Add(this, [this] { ShowAd(); });
        if (noThanksButton) noThanksButton->onClick.Add(this, [this] { Continue(); });
    }
    // 1. The videos of this visit.
    Listen(true);
    // 2. The panel fades in.
    if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<CanvasGroup>();
    // Set to 0 first so that the fade has somewhere to start when the panel is shown again.
    canvasGroup->alpha = 0;
    Tween::Fade(*canvasGroup, 1.0f, 1.0f);
    // 3. Everything back as a visit starts.
    prizeRecived = false;
    left_ = false;
    if (buttons) buttons->gameObject()->SetActive(false);
    if (getPrizeButton) {
        getPrizeButton->interactable = false;
        getPrizeButton->gameObject()->SetActive(true);
    }
    if (adImage) adImage->SetActive(false);
    if (lockImage) lockImage->SetActive(true);
    if (prizeImage && prizeImage->gameObject()->parent()) prizeImage->gameObject()->parent()->SetActive(true);
    if (recivedPrize) recivedPrize->SetActive(false);
    if (noThanksButton) noThanksButton->gameObject()->SetActive(true);
    // GetPrize leaves the gauge at 1.5 times its size and ShowPrize hides it, so a new visit has
    // to undo both.
    if (prizeImage && prizeImage->gameObject()->parent())
        prizeImage->gameObject()->parent()->transform().SetLocalScale(Vec3(1));

    KeyValueStore& store = Values(scene());
    // 4. The picture of this round of five.
    int p = store.GetInt(kImageKey, 0);
    if (p < 0) {
        LogWarn("%s %d is below 0; showing picture 0", kImageKey, p);
        p = 0;
    }
    // The fifth visit of the last picture stores 5, which wraps here to picture 0.
    if (p >= kSteps) p = 0;
    // If there are fewer pictures than steps, the images keep the sprite they had.
    if (p < int(prizeSprites.size())) {
        if (filledImage) filledImage->sprite = prizeSprites[size_t(p)];
        if (prizeImage) prizeImage->sprite = prizeSprites[size_t(p)];
    }
    // 5. One step further.
    currentStatus = store.GetInt(kStatusKey, 0);
    if (currentStatus < 0) {
        // A damaged save: read as an empty pool, so the visit still fills and shows its buttons.
        LogWarn("%s %d is below 0; the pool starts empty", kStatusKey, currentStatus);
        currentStatus = 0;
    }
    // A stored 5 means that the last visit filled the gauge, so this one begins a new round from
    // empty.
    if (currentStatus >= kSteps) currentStatus = 0;
    // A stored 3 runs the gauge from 0.6 to 0.8; a stored 4 runs it from 0.8 to 1.0 and unlocks
    // the prize.
    AnimFill(float(currentStatus) / kSteps, float(currentStatus + 1) / kSteps);
    // The picture moves on only with the step that fills the gauge, so all five visits of a round
    // show the same one. The images were set above, so this changes the next visit, not the
    // current one.
    if (currentStatus == kSteps - 1) ++p;
    // 6. Stored at once: leaving the screen does not undo the visit.
    ++currentStatus;
    // One batch for both keys, so the picture and the step cannot be stored out of line with each
    // other.
    StoreBatch batch(store);
    store.SetInt(kImageKey, p);
    store.SetInt(kStatusKey, currentStatus);
    if (!batch.Commit()) LogWarn("prize pool: the visit could not be stored");
}

void PrizePool::OnDisable() {
    Listen(false);
}

void PrizePool::Update() {
    if (percentText && filledImage)
        percentText->SetText(std::to_string(int(filledImage->fillAmount * 100.0f + 1e-4f)) + "%");
}

// True only when the button both accepts a press and is itself switched on; whether its parents
// are active is not looked at.
bool PrizePool::Ready() const {
    return getPrizeButton && getPrizeButton->interactable && getPrizeButton->gameObject()->activeSelf();
}

// Only asks for the video. The prize waits for the completion event, which reaches
// RewardedAdCompletedHandler while the pool is listening.
void PrizePool::ShowAd() {
    scene().System<Services>().ads().ShowRewarded(kPlacement);
}

void PrizePool::RewardedAdCompletedHandler(const std::string& placement) {
    if (placement != kPlacement) return;
    GetPrize();
}

void PrizePool::AnimFill(float oldPercent, float newPercent) {
    // With no gauge image there is nothing to animate, so the buttons come at once.
    if (!filledImage) {
        ShowButtons();
        return;
    }
    filledImage->fillAmount = oldPercent;
    Tween::FillAmount(*filledImage, newPercent, fillTime).OnComplete([this] { ShowButtons(); });
}

void PrizePool::ShowButtons() {
    if (buttons) {
        buttons->gameObject()->SetActive(true);
        buttons->alpha = 0;
        Tween::Fade(*buttons, 1.0f, 1.0f);
    }
    // Fullness is read from the image, not from currentStatus, so this must run after the fill has
    // ended. The margin forgives rounding just below 1; a step ending at 0.8 leaves the prize
    // locked.
    if (filledImage && filledImage->fillAmount >= 1.0f - 1e-4f) ActivatePrizeButton();
}

void PrizePool::ActivatePrizeButton() {
    if (getPrizeButton) {
        getPrizeButton->interactable = true;
        // The button calls for a press while it can be taken.
        Transform& t = getPrizeButton->transform();
        Tween::PunchScale(t, Vec3(0.08f, 0.08f, 0), 1.0f, 1, 0.1f).SetLoops(-1);
    }
    if (adImage) adImage->SetActive(true);
    if (lockImage) lockImage->SetActive(false);
}

// Fades the buttons out over 1 second while the gauge swells for 2, then ShowPrize follows from
// the end of the swelling. Without a gauge to swell, the prize is shown straight away.
void PrizePool::GetPrize() {
    if (prizeRecived) return;
    if (buttons) {
        // The callback holds the group itself, so it does not need to go through the pool.
        CanvasGroup* b = buttons;
        Tween::Fade(*b, 0.0f, 1.0f).OnComplete([b] { b->gameObject()->SetActive(false); });
    }
    if (prizeImage && prizeImage->gameObject()->parent())
        Tween::Scale(prizeImage->gameObject()->parent()->transform(), Vec3(1.5f), 2.0f).OnComplete([this] {
            ShowPrize();
        });
    else
        ShowPrize();
}

void PrizePool::ShowPrize() {
    if (prizeRecived) return;
    // Set before anything is given, so a second call in the same visit stops at the check above.
    prizeRecived = true;
    if (prizeImage && prizeImage->gameObject()->parent())
        prizeImage->gameObject()->parent()->SetActive(false);
    if (recivedPrize) recivedPrize->SetActive(true);
    PlaySound(reciveClip);
    KeyValueStore& store = Values(scene());
    // Both lists are read afresh because the draws below work on these fields and append the new
    // id to them.
    purchasedHeartModels = OwnedItems::PurchasedHeartModels(store);
    purchasedPets = OwnedItems::PurchasedPets(store);
    CharactersManager* cm = CharactersManager::Instance;
    // Falls back to the fixed model count when no PetScript is present; NewPetPrize has to count
    // the same way.
    const int petCount = PetScript::Instance ? int(PetScript::Instance->petAnims.size()) : PetModels::kCount;
    const int heartCount = HeartModels::kCount;
    const int petsOwned = OwnedCount(purchasedPets, petCount);
    const int heartsOwned = OwnedCount(purchasedHeartModels, heartCount);
    // Without a CharactersManager, no characters count as left, so that kind is not chosen.
    PrizeKind kind = ChoosePrizeKind(Rng::Game().Value(), cm ? cm->AvailableForPurchase() : 0, petsOwned,
                                     petCount - petsOwned, heartsOwned, heartCount - heartsOwned);
    bool given = false;
    if (kind == PrizeKind::Character) given = NewCharPrize();
    if (kind == PrizeKind::Pet) given = NewPetPrize();
    if (kind == PrizeKind::HeartModel) given = NewHeartModelPrize();
    // Covers both a draw of coins and a kind that turned out to have nothing to give.
    if (!given) MoneyPrize();
    Invoke("ShowContinueButton", 2.0f, [this] { ShowContinueButton(); });
}

void PrizePool::MoneyPrize() {
    // The draw is scaled by the coins multiplier: 1200 at a multiplier of 1.5 pays 1800.
    const int r = Rng::Game().Range(1000, 1500);
    const float amount = float(r) * GameManager::coinsMultiplier;
    if (recivedPrizeImage) recivedPrizeImage->sprite = moneySprite;
    lastText = "$" + FormatNumber::numberFormat(amount, 3);
    if (recivedPrizeText) recivedPrizeText->SetText(lastText);
    lastKind = "coins";
    // Whole coins only: an amount of 1501.5 is recorded and paid as 1501.
    lastValue = int(amount);
    KeyValueStore& store = Values(scene());
    StoreBatch batch(store);
    GameManager::PlusCoins(int(amount));
    GameManager::StoreCoins();
    if (!batch.Commit()) LogWarn("prize pool: the coins could not be stored");
}

// A false return sends ShowPrize on to MoneyPrize, which overwrites the picture, the text and the
// last-prize fields, so it does not matter if they were already set here.
bool PrizePool::NewCharPrize() {
    CharactersManager* cm = CharactersManager::Instance;
    if (!cm || cm->AvailableForPurchase() <= 0) return false;
    Character c = cm->RandomNewCharacter();
    // A negative id is no character at all, and one already purchased would be no prize.
    if (c.id < 0 || c.info.purchased) return false;
    if (recivedPrizeImage) recivedPrizeImage->sprite = c.CharacterIcon;
    lastText = c.characterName + " unlocked!";
    if (recivedPrizeText) recivedPrizeText->SetText(lastText);
    lastKind = "character";
    lastValue = c.id;
    // Stored with the coins of this moment (CharactersManager::PurchaseChar).
    return cm->PurchaseChar(c.id, 0);
}

bool PrizePool::NewPetPrize() {
    const int petCount = PetScript::Instance ? int(PetScript::Instance->petAnims.size()) : PetModels::kCount;
    const int id = DrawUnowned(purchasedPets, petCount);
    // A negative id means that no unowned pet was found; nothing has been changed yet, so coins
    // can take over.
    if (id < 0) return false;
    purchasedPets.push_back(id);
    PetScript::currentPetId = id;
    // The id was drawn below petAnims.size() when PetScript is present, so the index fits. The
    // entry itself may be null, which the fallbacks below allow for.
    PetAnim* anim = PetScript::Instance ? PetScript::Instance->petAnims[size_t(id)] : nullptr;
    if (recivedPrizeImage)
        recivedPrizeImage->sprite = anim && !anim->petIcon.empty() ? anim->petIcon : PetPictureId(id);
    const std::string nameTerm = anim ? anim->petName : PetModels::NameTerm(id);
    lastText = scene().System<Localization>().Get(nameTerm);
    // The label gets the term, while lastText keeps the name as translated at this moment for the
    // console.
    if (recivedPrizeText) recivedPrizeText->SetTerm(nameTerm);
    lastKind = "pet";
    lastValue = id;
    KeyValueStore& store = Values(scene());
    // The outer batch holds the pet keys and the coins together, so they go in with one commit.
    StoreBatch batch(store);
    OwnedItems::SavePets(store, purchasedPets, id);
    GameManager::StoreCoins();
    if (!batch.Commit()) LogWarn("prize pool: the pet could not be stored");
    // Comes after currentPetId is set and the list is saved, so the new pet is already the current
    // one when it loads.
    if (PetScript* p = PetScript::Instance) p->LoadPet();
    return true;
}

bool PrizePool::NewHeartModelPrize() {
    const int id = DrawUnowned(purchasedHeartModels, HeartModels::kCount);
    if (id < 0) return false;
    purchasedHeartModels.push_back(id);
    // The new look is put in use at once, not just added to the owned list.
    CollectHeart::currentHeartId = id;
    if (recivedPrizeImage) recivedPrizeImage->sprite = HeartPictureId(id);
    lastText = "New heart model!";
    if (recivedPrizeText) recivedPrizeText->SetText(lastText);
    lastKind = "heartModel";
    lastValue = id;
    KeyValueStore& store = Values(scene());
    StoreBatch batch(store);
    OwnedItems::SaveHeartModels(store, purchasedHeartModels, id);
    GameManager::StoreCoins();
    if (!batch.Commit()) LogWarn("prize pool: the heart look could not be stored");
    // Raised last, so listeners that read currentHeartId find the new look.
    GameManager::ChangeHeartsModels.Invoke();
    return true;
}

void PrizePool::ShowContinueButton() {
    if (buttons) {
        buttons->gameObject()->SetActive(true);
        // Stops a fade still running on the row; otherwise it could overwrite the alpha set next.
        Tween::Kill(buttons);
        buttons->alpha = 1;
    }
    // The prize has been taken, so only the continue button is left to press.
    if (getPrizeButton) getPrizeButton->gameObject()->SetActive(false);
    if (noThanksButton) {
        noThanksButton->gameObject()->SetActive(true);
        auto* g = noThanksButton->GetComponent<CanvasGroup>();
        if (!g) g = noThanksButton->gameObject()->AddComponent<CanvasGroup>();
        g->alpha = 0;
        Tween::Fade(*g, 1.0f, 1.0f);
    }
}

void PrizePool::Continue() {
    // Inside a level-end panel, leaving is handed to PrizePoolContinue; left_ guards only the
    // pool's own screen.
    if (panel) {
        PrizePoolContinue(*panel);
        return;
    }
    // A double tap leaves once.
    if (left_) return;
    left_ = true;
    GameManager::LevelLoadNext.Invoke();
}

// ---------------------------------------------------------------- the panel

void BuildPrizePool(GameObject& parent, GameObject* panel) {
    using namespace shopui;
    GameObject* root = Node(parent, "PrizePool", {0.5f, 0.5f}, {0, 0}, {1000, 1300});
    root->AddComponent<CanvasGroup>();
    auto* pool = root->AddComponent<PrizePool>();
    pool->panel = panel;
    Panel(*root, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1000, 1300});
    Label* title = Text(*root, "PoolTitle", {0.5f, 1}, {0, -90}, {900, 110}, 72, kWhite);
    title->SetTerm("Prize pool");
    GameObject* gauge = Node(*root, "Gauge", {0.5f, 0.5f}, {0, 200}, {460, 460});
    Picture(*gauge, "GaugeBack", {0.5f, 0.5f}, {0, 0}, {460, 460}, "", {1, 1, 1, 0.12f}, 60);
    pool->prizeImage =
        Picture(*gauge, "PrizeImage", {0.5f, 0.5f}, {0, 0}, {400, 400}, "", {0.2f, 0.16f, 0.35f, 1});
    // Lies exactly over the dark PrizeImage and shows the same sprite, so the picture seems to
    // gain its colour as the vertical fill grows.
    pool->filledImage = Picture(*gauge, "FilledImage", {0.5f, 0.5f}, {0, 0}, {400, 400}, "");
    pool->filledImage->fillMethod = FillMethod::Vertical;
    pool->filledImage->fillAmount = 0;
    pool->percentText = Text(*root, "Percent", {0.5f, 0.5f}, {0, -90}, {400, 100}, 80, kGold);

    GameObject* got = Node(*root, "RecivedPrize", {0.5f, 0.5f}, {0, 200}, {800, 560});
    pool->recivedPrizeImage = Picture(*got, "PrizeWon", {0.5f, 0.5f}, {0, 50}, {380, 380}, "icon/coin");
    pool->recivedPrizeText = Text(*got, "PrizeText", {0.5f, 0}, {0, 30}, {780, 100}, 64, kGold);
    pool->recivedPrize = got;
    // Hidden until ShowPrize swaps it in where the gauge was.
    got->SetActive(false);

    GameObject* row = Node(*root, "Buttons", {0.5f, 0}, {0, 260}, {900, 420});
    pool->buttons = row->AddComponent<CanvasGroup>();
    Label* getText = nullptr;
    pool->getPrizeButton =
        TextButton(*row, "getPrize", {0.5f, 1}, {0, -90}, {640, 150}, kGreen, &getText, 52, kWhite);
    getText->SetTerm("Get prize");
    RectTransform::Of(getText->gameObject())->anchoredPosition = {40, 0};
    pool->adImage =
        Picture(*pool->getPrizeButton->gameObject(), "AdImage", {0, 0.5f}, {80, 0}, {90, 90}, "icon/video")
            ->gameObject();
    // Sits on the same spot as the video icon. OnEnable shows the lock and ActivatePrizeButton
    // swaps the two, so one is seen at a time.
    pool->lockImage =
        Picture(*pool->getPrizeButton->gameObject(), "LockImage", {0, 0.5f}, {80, 0}, {90, 90}, "icon/lock")
            ->gameObject();
    Label* noText = nullptr;
    pool->noThanksButton =
        TextButton(*row, "noThanksPool", {0.5f, 0}, {0, 90}, {460, 120}, kWhite, &noText, 44);
    noText->SetTerm("Continue");
    // ShowContinueButton fades this group in alone, apart from the row's own group.
    pool->noThanksButton->gameObject()->AddComponent<CanvasGroup>();
    // One picture per round, indexed by the stored picture number from 0 to 4. That number wraps
    // at kSteps, so a sixth entry would not be reached.
    pool->prizeSprites = {"icon/gift", PetPictureId(1), HeartPictureId(2), "icon/star", PetPictureId(4)};
    // Comes last so that the labels created above are all in place.
    FitLabels(*root);
}

Template PrizePoolScreenTemplate() {
    return Template{"PrizePoolScreen", [](GameObject& root) {
                        UIManager::ScreenRoot(root);
                        // No panel is passed, so Continue on this screen raises LevelLoadNext
                        // itself.
                        BuildPrizePool(root);
                    }};
}

void RegisterPrizePoolConsole(Scene& scene, const Object* owner) {
    ConsoleRegistry& reg = scene.System<ConsoleRegistry>();
    // An empty answer means success; other answers say what was wrong.
    reg.AddCommand(
        "prizePool",
        [&scene](const std::vector<std::string>& args, const std::string&) -> std::string {
            if (args.size() != 1 || (args[0] != "show" && args[0] != "hide"))
                return "prizePool wants show|hide";
            UIManager* ui = UIManager::Instance;
            if (!ui || !ui->UIs) return "prizePool: no screens";
            if (args[0] == "hide") {
                ui->TurnOffUI();
                return "";
            }
            // One visit: a screen of its own until the results screen holds the pool.
            ui->DeleteAllUIs();
            ui->UILevelController(false);
            scene.Instantiate(PrizePoolScreenTemplate(), ui->UIs);
            return "";
        },
        owner);
    reg.AddKey(
        "prizePool",
        [&scene]() -> nlohmann::json {
            const KeyValueStore& v = scene.System<Storage>().values();
            // These two come from the store, so they are reported even when no pool exists. After
            // a visit the status is already the step just reached, 1 to 5.
            nlohmann::json j = {{"status", v.GetInt(kStatusKey, 0)}, {"imageId", v.GetInt(kImageKey, 0)}};
            PrizePool* p = PrizePool::Instance;
            j["shown"] = p && p->gameObject()->activeInHierarchy();
            // The remaining fields need a live pool, so without one the answer ends here.
            if (!p) return j;
            j["fill"] = p->filledImage ? p->filledImage->fillAmount : 0.0f;
            j["percent"] = p->percentText ? p->percentText->text : "";
            j["ready"] = p->Ready();
            j["buttons"] = p->buttons && p->buttons->gameObject()->activeSelf();
            j["prizeRecived"] = p->prizeRecived;
            j["lastPrize"] = {{"kind", p->lastKind}, {"value", p->lastValue}, {"text", p->lastText}};
            return j;
        },
        owner);
}

}  // namespace lumo
