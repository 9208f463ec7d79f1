/*
 * Keeps the character roster and what the player owns, makes random picks, loads and saves
 * progress, and carries out purchases of characters and skins. An entry's id is its index in the
 * roster, while currentCharacter is a copy of an entry, so a changed entry has to be copied again
 * before currentCharacter shows it. Awake publishes the roster and assigns ids; later
 * GameCanBeLoaded runs LoadGame, which lays the stored progress over the entries. A purchase
 * changes coins, entry and selection inside one store batch. The free skin goes through a page
 * visit, a popup and a rewarded video before it reaches the same BuyNewSkin with price 0.
 */
#include "game/characters/characters_manager.h"

#include <algorithm>

#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "game/core/tuning.h"
#include "game/presentation/particles_manager.h"
#include "game/run/character_controller.h"
#include "game/shop/shop_manager.h"
#include "game/ui/popup.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/statics.h"
#include "platform/i18n/localization.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"

namespace lumo {

CharactersManager* CharactersManager::Instance = nullptr;
// Points into the manager's own _characters vector, so it is valid only as long as that manager;
// Awake sets it and OnDestroy clears it together with Instance.
std::vector<Character>* CharactersManager::Characters = nullptr;
Character CharactersManager::currentCharacter;
Character CharactersManager::currentNpc;

// Static members outlive a single manager, so the reset has to cover both pointers and both
// character copies; a static added to the class needs its line here too.
LUMO_STATIC_RESET(CharactersManager) {
    CharactersManager::Instance = nullptr;
    CharactersManager::Characters = nullptr;
    CharactersManager::currentCharacter = Character{};
    CharactersManager::currentNpc = Character{};
}

namespace {
constexpr const char* kInfoKey = "CharactersInfo";
constexpr const char* kSelectedKey = "SelectedCharId";
// Enough tries that a roster with a free candidate practically always hits by chance; past it
// the pick is made from the candidates directly instead of looping on.
constexpr int kMaxDraws = 64;
}  // namespace

// ---------------------------------------------------------------- lifecycle

void CharactersManager::Awake() {
    Instance = this;
    Characters = &_characters;
    BuildRelationships();
    SetIds();
    // Achievements already present in the map win over the tuning table, which is read only when
    // the map is empty. Values that are not strings are skipped.
    if (characterAchievements.empty())
        if (const auto* j = Tuning::Find("characters.characterAchievements"); j && j->is_object())
            for (auto it = j->begin(); it != j->end(); ++it)
                if (it.value().is_string()) characterAchievements[it.key()] = it.value().get<std::string>();
    // The field's present value is passed as the fallback, so a missing tuning key leaves the
    // default from the class in place. The next lines work the same way.
    allCharactersAchievement =
        Tuning::String("characters.allCharactersAchievement", allCharactersAchievement);
    allCouplesAchievement = Tuning::String("characters.allCouplesAchievement", allCouplesAchievement);
    thanksPopupDelay = Tuning::Float("characters.freeSkinPopupDelay", thanksPopupDelay);
    RegisterConsole();
}

// The flag keeps a repeated enable from adding the listeners twice, which would load the game and
// check the relationship twice per event.
void CharactersManager::OnEnable() {
    if (listening_) return;
    listening_ = true;
    GameManager::GameCanBeLoaded.Add(this, [this] { LoadGame(); });
    GameManager::NPCSelected.Add(this, [this] { CheckRelationship(); });
}

// Clears the statics only when they still belong to this manager. If a newer one has already run
// its Awake, its pointers must survive the destruction of the old one.
void CharactersManager::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
        Characters = nullptr;
    }
}

// Establishes the rule that id equals index, which Entry and the saved lists rely on. Reordering
// or inserting roster entries therefore shifts which saved record belongs to which character.
void CharactersManager::SetIds() {
    for (size_t i = 0; i < _characters.size(); ++i) _characters[i].id = int(i);
}

// Gives direct access to the roster entry, so writes through the pointer change the roster itself
// and not a copy. Ids outside 0 to size - 1 are logged and give null, which callers must check.
// The pointer goes stale if _characters is resized.
Character* CharactersManager::Entry(int charId) {
    if (charId < 0 || charId >= int(_characters.size())) {
        LogWarn("no character with id %d", charId);
        return nullptr;
    }
    return &_characters[size_t(charId)];
}

std::string CharactersManager::Term(const std::string& key) const {
    return scene().System<Localization>().Get(key);
}

bool CharactersManager::cheatsOn() const {
    return GameManager::Instance && GameManager::Instance->cheatsOn;
}

// ---------------------------------------------------------------- queries

Character CharactersManager::NotFound() {
    Character c;
    c.characterName = "Not found";
    return c;
}

// Returns a copy of the first entry with exactly this name, so changing the result does not change
// the roster. With no manager alive it gives the NotFound placeholder.
Character CharactersManager::GetCharByName(const std::string& name) {
    if (Characters)
        for (const Character& c : *Characters)
            if (c.characterName == name) return c;
    return NotFound();
}

int CharactersManager::AvailableForPurchase() const {
    return int(std::count_if(_characters.begin(), _characters.end(),
                             [](const Character& c) { return !c.info.purchased; }));
}

int CharactersManager::PurchasedChars() const {
    return int(_characters.size()) - AvailableForPurchase();
}

// Collects pointers to the characters not yet purchased and draws once among them, so each has its
// place in the draw and only the winner is copied. When everything is owned the caller gets
// NotFound.
Character CharactersManager::RandomNewCharacter() const {
    std::vector<const Character*> open;
    for (const Character& c : _characters)
        if (!c.info.purchased) open.push_back(&c);
    if (open.empty()) {
        LogWarn("every character is purchased; no new one to give");
        return NotFound();
    }
    return *open[size_t(Rng::Game().Range(0, int(open.size())))];
}

// Draws from the front of the roster, and the pool grows by one character every three levels.
// Level 0 gives 0 / 3 + 3 = 3 candidates and level 9 gives 6; with a roster of 5, level 9 is cut
// to 5. Roster order thus decides how early a character can turn up.
Character CharactersManager::RandomCharacter() const {
    int n = int(_characters.size());
    if (n == 0) return NotFound();
    int k = std::min(std::max(GameManager::Level / 3 + 3, 3), n);
    return _characters[size_t(Rng::Game().Range(0, k))];
}

Character CharactersManager::RndAnyChar() const {
    if (_characters.empty()) return NotFound();
    return _characters[size_t(Rng::Game().Range(0, int(_characters.size())))];
}

// Tries random draws first, then lists the allowed characters and draws among those, so the search
// ends even when hardly anyone is left. Characters are compared by name, because currentNpc may
// still be an empty Character whose id 0 would wrongly exclude the first entry.
Character CharactersManager::RandomCharacterNotCurrentOrNpc() const {
    auto ok = [](const Character& c) {
        return c.characterName != currentCharacter.characterName &&
               c.characterName != currentNpc.characterName;
    };
    for (int i = 0; i < kMaxDraws && !_characters.empty(); ++i) {
        Character c = RndAnyChar();
        if (ok(c)) return c;
    }
    std::vector<const Character*> free;
    for (const Character& c : _characters)
        if (ok(c)) free.push_back(&c);
    if (free.empty()) {
        LogWarn("the roster has no character besides the player's and the companion");
        return NotFound();
    }
    return *free[size_t(Rng::Game().Range(0, int(free.size())))];
}

// Makes up to 128 draws from the level's pool, skipping the player's character and a repeat of the
// first pick. A pick already made is kept when the search widens, and the gap is filled in roster
// order. On false, first and second are left untouched.
bool CharactersManager::GetTwoCharacters(Character& first, Character& second) const {
    const std::string& player = currentCharacter.characterName;
    std::vector<Character> chosen;
    for (int i = 0; i < kMaxDraws * 2 && chosen.size() < 2 && !_characters.empty(); ++i) {
        Character c = RandomCharacter();
        if (c.characterName == player) continue;
        if (!chosen.empty() && chosen[0].characterName == c.characterName) continue;
        chosen.push_back(c);
    }
    if (chosen.size() < 2) {
        // The early-level pool is too small (or luck ran out): widen to the whole roster.
        for (const Character& c : _characters) {
            if (chosen.size() >= 2) break;
            if (c.characterName == player) continue;
            if (!chosen.empty() && chosen[0].characterName == c.characterName) continue;
            chosen.push_back(c);
        }
    }
    if (chosen.size() < 2) {
        LogWarn("the roster is too small for two companions");
        return false;
    }
    first = chosen[0];
    second = chosen[1];
    return true;
}

// Looks for a portrait that differs from oldImage, by chance first and then from a list of the
// different ones. If every character has that same portrait, or the roster is empty, oldImage
// itself comes back.
std::string CharactersManager::GetRandomCharImage(const std::string& oldImage) const {
    for (int i = 0; i < kMaxDraws && !_characters.empty(); ++i) {
        std::string icon = RndAnyChar().CharacterIcon;
        if (icon != oldImage) return icon;
    }
    std::vector<const std::string*> other;
    for (const Character& c : _characters)
        if (c.CharacterIcon != oldImage) other.push_back(&c.CharacterIcon);
    if (other.empty()) return oldImage;
    return *other[size_t(Rng::Game().Range(0, int(other.size())))];
}

// ---------------------------------------------------------------- loading

void CharactersManager::LoadGame() {
    // The order of the steps matters: stored progress first, then the defaults on top of it, then
    // the selection, because LoadCharacter copies a finished entry into currentCharacter. The
    // cheat unlock comes last and refreshes that copy itself.
    KeyValueStore& store = scene().System<Storage>().values();
    // 1. Relationships, and from now on every SaveCard stores them.
    nlohmann::json rels = store.GetJson("CharacterRelationships");
    // Emptied before reading so that a second load does not collect the surplus entries twice.
    extraRelationships_.clear();
    if (!rels.is_null() && !rels.is_array())
        LogWarn("CharacterRelationships is not a list; all pairs start as strangers");
    if (rels.is_array()) {
        for (size_t i = 0; i < rels.size(); ++i) {
            if (i >= _allRelationships.size()) {
                // Entries past the known pairs are set aside as raw JSON. With 10 pairs and 15
                // stored entries, those at positions 10 to 14 land here.
                extraRelationships_.push_back(rels[i]);
                continue;
            }
            // Starts from the record already in place, so fields that FromJson cannot read keep
            // their present values, such as the two names. The copy is stored only when the entry
            // was a record at all.
            CharacterRelationship r = _allRelationships[i];
            if (!FromJson(rels[i], r)) {
                LogWarn("CharacterRelationships entry %zu is damaged; that pair starts as strangers", i);
                continue;
            }
            // The position is the id: a damaged id must never send a later write elsewhere.
            r.id = int(i);
            _allRelationships[i] = r;
        }
    }
    // LoadGame can run more than once, but the save listener must be added once. It is added only
    // after the stored relationships were read, so a SaveCard before the first load cannot
    // overwrite them with starting values.
    if (!saveCardListening_) {
        saveCardListening_ = true;
        GameManager::SaveCard.Add(this, [this] { SaveRelationships(); });
    }
    // 2.-3. Character progress and what every player has from the start.
    LoadCharacterInfo();
    LoadDefaultInfo();
    // 4. Experience in range (also turns a damaged NaN into 0).
    for (auto& r : _allRelationships) {
        float was = r.exp;
        // Written as a negated comparison because NaN compares false with everything: NaN >= 0 is
        // false, so it takes this branch and becomes 0, just as -5 does. A plain r.exp < 0 would
        // let NaN through.
        if (!(r.exp >= 0))
            r.exp = 0;
        else if (double(r.exp) > kMaxExp)
            r.exp = float(kMaxExp);
        // For a NaN input the equality is false as well, so the repair is logged; a value that was
        // in range is unchanged and stays silent.
        if (!(r.exp == was))
            LogWarn("CharacterRelationships entry %d: stored experience %g is out of range; using %g", r.id,
                    double(was), double(r.exp));
    }
    // 5.-6.
    LoadCharacter();
    if (cheatsOn()) UnlockEverything();
}

void CharactersManager::LoadCharacterInfo() {
    // Overlays the stored list on the roster by position. Without a stored list the entries keep
    // the info they have, and charsInfo stays empty.
    nlohmann::json list = scene().System<Storage>().values().GetJson(kInfoKey);
    charsInfo.clear();
    extraInfo_.clear();
    if (!list.is_null() && !list.is_array())
        LogWarn("CharactersInfo is not a list; characters keep their start info");
    if (!list.is_array()) return;
    for (size_t i = 0; i < list.size(); ++i) {
        // The entry's present info is the base, so missing fields fall back to it; a position
        // beyond the roster starts from a blank record.
        CharacterInfo info = i < _characters.size() ? _characters[i].info : CharacterInfo{};
        if (!FromJson(list[i], info)) LogWarn("CharactersInfo entry %zu is damaged; kept as it was", i);
        charsInfo.push_back(info);
        if (i < _characters.size())
            _characters[i].info = info;
        else
            extraInfo_.push_back(list[i]);
    }
}

// Guarantees what a new or damaged save may lack: the first character is owned, and skin 0 belongs
// to every character, purchased or not. Skin 0 goes to the front, so a stored list of 2, 3 becomes
// 0, 2, 3. Running it again changes nothing.
void CharactersManager::LoadDefaultInfo() {
    if (_characters.empty()) return;
    _characters[0].info.discovered = true;
    _characters[0].info.purchased = true;
    for (Character& c : _characters)
        if (!c.SkinPurchased(0)) c.info.purchasedSkinIds.insert(c.info.purchasedSkinIds.begin(), 0);
}

void CharactersManager::LoadCharacter() {
    if (_characters.empty()) {
        currentCharacter = NotFound();
        return;
    }
    // The stored id can point past the end when the roster is shorter than the one it was saved
    // with; index 0 is the fallback because LoadDefaultInfo has made that character owned.
    int id = scene().System<Storage>().values().GetInt(kSelectedKey, 0);
    if (id < 0 || id >= int(_characters.size())) {
        LogWarn("SelectedCharId %d is not in the roster; playing the first character", id);
        id = 0;
    }
    currentCharacter = _characters[size_t(id)];
}

void CharactersManager::UnlockEverything() {
    for (Character& c : _characters) {
        for (int s = 0; s < int(c.characterModels.size()); ++s)
            if (!c.SkinPurchased(s)) c.info.purchasedSkinIds.push_back(s);
        c.info.discovered = true;
        c.info.purchased = true;
    }
    // The loop changed only the roster, so the player's copy needs the new info as well. The name
    // is compared along with the id because a placeholder character also carries id 0.
    if (currentCharacter.id >= 0 && currentCharacter.id < int(_characters.size()) &&
        currentCharacter.characterName == _characters[size_t(currentCharacter.id)].characterName)
        currentCharacter.info = _characters[size_t(currentCharacter.id)].info;
}

// ---------------------------------------------------------------- changes

void CharactersManager::ChangeCharInfo(const Character& character, const CharacterInfo& n) {
    Character* e = Entry(character.id);
    if (!e) return;
    CharacterInfo& o = e->info;
    // For example, an owned character merged with a record that has only discovered set stays
    // purchased.
    o.discovered = o.discovered || n.discovered;
    o.purchased = o.purchased || n.purchased;
    if (n.playedGames != 0) o.playedGames = n.playedGames;
    if (n.collectedHearts != 0) o.collectedHearts = n.collectedHearts;
    if (n.collectedCoins != 0) o.collectedCoins = n.collectedCoins;
}

void CharactersManager::DiscoverChar(int charId) {
    Character* e = Entry(charId);
    if (!e || e->info.discovered) return;
    CharacterInfo info;
    info.discovered = true;
    ChangeCharInfo(*e, info);
}

void CharactersManager::Confetti() {
    if (!ParticlesManager::Instance) return;
    // Without a runner in the scene the effect appears at the origin.
    Vec3 at = CharacterController::Instance ? CharacterController::Instance->transform().position() : Vec3(0);
    ParticlesManager::Instance->SpawnConfetti(at);
}

void CharactersManager::StorePurchase() {
    KeyValueStore& store = scene().System<Storage>().values();
    StoreBatch batch(store);
    GameManager::StoreCoins();
    SaveCharactersInfo();
    if (!batch.Commit()) LogWarn("the purchase and its coins could not be stored");
}

bool CharactersManager::PurchaseChar(int charId, int price) {
    Character* e = Entry(charId);
    if (!e || e->info.purchased) return false;
    // A negative price counts as free, so a purchase can never add coins.
    if (price < 0) price = 0;
    // The character, the choice of it and the coins it took are stored together at this moment:
    // an app killed right after the purchase keeps all of them or none.
    KeyValueStore& store = scene().System<Storage>().values();
    StoreBatch batch(store);
    if (price > 0) GameManager::MinusCoins(price);
    CharacterInfo info;
    // Ownership must be set before ChangeCharacter below, which refuses a character that is not
    // purchased and would show a toast instead of selecting it.
    info.purchased = true;
    ChangeCharInfo(*e, info);
    DiscoverChar(charId);
    ChangeCharacter(charId);
    StorePurchase();
    if (!batch.Commit()) LogWarn("the character and its coins could not be stored");
    Confetti();
    if (Popup::Instance)
        Popup::Instance->Info(Term("Character unlocked!") + " <#FFB80C>" + e->characterName,
                              e->CharacterIcon);
    return true;
}

void CharactersManager::ChangeCharacter(int charId) {
    Character* e = Entry(charId);
    if (!e) return;
    if (!e->info.purchased) {
        if (Popup::Instance) Popup::Instance->Toast(Term("Character not purchased!"), true);
        return;
    }
    // The copy is taken before the event is raised, so listeners and NewCharAchivement already see
    // the new character. This is also how earlier changes to the entry, such as a new
    // currentSkinId, reach currentCharacter.
    currentCharacter = *e;
    if (CharacterController::Instance) CharacterController::Instance->ChangeCharacter(charId, -1);
    GameManager::ChangeCharacter.Invoke();
    // The end group shows the old character; it goes with the change (it arrives with the finishes).
    NewCharAchivement();
}

// Has two outcomes: an owned skin is put on, made current and saved, while one that is not owned
// is only offered and previewed. The price plays a part only in the second case.
void CharactersManager::SelectSkin(int charId, int skinId, int price) {
    Character* e = Entry(charId);
    if (!e) return;
    if (e->SkinPurchased(skinId)) {
        // Set on the roster entry first, because ChangeCharacter then copies the whole entry into
        // currentCharacter.
        e->info.currentSkinId = skinId;
        ChangeCharacter(charId);
        SaveManager::SaveCharactersInfo();
        return;
    }
    // Not owned: the shop's skin panel offers it (price 0 is the free pyjama skin) while the
    // runner previews it.
    LogInfo("skin %d of %s offered for %d", skinId, e->characterName.c_str(), price);
    if (ShopManager* shop = ShopManager::Instance) {
        if (price == 0)
            shop->BuyNewSkin(true, skinId, "Free Pijama skin!", "Follow Instagram to get", 0,
                             e->characterName);
        else
            shop->BuyNewSkin(true, skinId, "Shop/New skin", "Buy skin", price, e->characterName);
    }
    // The skin id goes to the runner alone; currentSkinId and currentCharacter stay as they were,
    // so a preview that does not end in a purchase leaves no trace in the saved progress.
    if (CharacterController::Instance) CharacterController::Instance->ChangeCharacter(charId, skinId);
}

// Buys for the current character and returns true also when the skin was owned already, in which
// case it is just selected. The checks run before any coin is taken.
bool CharactersManager::BuyNewSkin(int skinId, int price) {
    getNewSkinId = skinId;
    Character* e = Entry(currentCharacter.id);
    if (!e) return false;
    if (skinId < 0 || skinId >= int(e->characterModels.size())) {
        // Coins must never go for a skin that does not exist.
        LogWarn("%s has no skin %d to buy", e->characterName.c_str(), skinId);
        return false;
    }
    if (price < 0) price = 0;
    if (e->SkinPurchased(skinId)) {
        // A second press of Buy (or a second video) must not take the price again.
        SelectSkin(currentCharacter.id, skinId, 0);
        return true;
    }
    // A price of 0 passes even with an empty purse, since 0 < 0 is false; the rewarded video
    // depends on that.
    if (GameManager::TotalCoins < double(price)) {
        if (Popup::Instance) Popup::Instance->Toast(Term("Not enough money!"), true);
        return false;
    }
    {
        // The skin and its price in one transaction, at the moment of the purchase.
        KeyValueStore& store = scene().System<Storage>().values();
        StoreBatch batch(store);
        GameManager::MinusCoins(price);
        if (!currentCharacter.SkinPurchased(skinId)) currentCharacter.info.purchasedSkinIds.push_back(skinId);
        // The roster entry must own the skin before SelectSkin is called, otherwise SelectSkin
        // would take its not-owned path and offer the skin again instead of putting it on.
        e->info.purchasedSkinIds = currentCharacter.info.purchasedSkinIds;
        SelectSkin(currentCharacter.id, skinId, 0);
        StorePurchase();
        if (!batch.Commit()) LogWarn("the skin and its coins could not be stored");
    }
    Confetti();
    if (Popup::Instance)
        Popup::Instance->Info(Term("Skin unlocked!") + " <#FFB80C>" + currentCharacter.characterName,
                              currentCharacter.CharacterIcon);
    return true;
}

void CharactersManager::OpenInstagramLink(int skinId) {
    // The video finishes much later and its event carries only the placement, so the wanted skin
    // is remembered here for AdPrize to read.
    getNewSkinId = skinId;
    scene().System<Services>().url().Open(currentCharacter.instagramLink);
    if (Popup::Instance)
        Popup::Instance->Open([this] { ShowRewardedAd(); }, Term("Almost there!"),
                              Term("Now watch this video to get your skin"), Term("Watch video"), true, 0,
                              Term("No, thanks"));
    scene().System<Services>().ads().LoadRewarded();
    SubscribeRewarded();
}

void CharactersManager::SubscribeRewarded() {
    // Once: a second visit to the page before the video must not grant the skin twice. Only the
    // free skin's own placement counts, so a level-up bonus video watched meanwhile grants nothing.
    if (rewardedSubscribed_) return;
    rewardedSubscribed_ = true;
    Ads& ads = scene().System<Services>().ads();
    ads.RewardedCompleted.Add(this, [this](const std::string& placement) {
        if (placement == kFreeSkinPlacement) AdPrize();
    });
    ads.RewardedSkipped.Add(this, [this](const std::string& placement) {
        if (placement == kFreeSkinPlacement) AdSkipped();
    });
}

// Clears the flag together with the listeners, so that the next OpenInstagramLink can subscribe
// again. Clearing only one of the two would block later videos or stack up listeners.
void CharactersManager::UnsubscribeRewarded() {
    rewardedSubscribed_ = false;
    Ads& ads = scene().System<Services>().ads();
    ads.RewardedCompleted.Remove(this);
    ads.RewardedSkipped.Remove(this);
}

void CharactersManager::UnlockAchievement(const std::string& id) {
    scene().System<Services>().gameServices().UnlockAchievement(id);
}

void CharactersManager::ShowRewardedAd() {
    scene().System<Services>().ads().ShowRewarded(kFreeSkinPlacement);
}

// Ends the attempt without granting anything; the player has to visit the page again to get a new
// offer.
void CharactersManager::AdSkipped() {
    UnsubscribeRewarded();
}

// Grants the remembered skin at price 0 through the normal purchase path, so it is stored and
// celebrated like a bought one. The thank-you popup follows after thanksPopupDelay seconds.
void CharactersManager::AdPrize() {
    BuyNewSkin(getNewSkinId, 0);
    UnsubscribeRewarded();
    Invoke("ShowPopUp", thanksPopupDelay, [this] { ShowPopUp(); });
}

void CharactersManager::ShowPopUp() {
    if (Popup::Instance)
        Popup::Instance->Open(nullptr, Term("Thanks!"),
                              Term("Thank you for following! Enjoy the new clothes :)"), Term("Ok!"), true, 0,
                              "");
}

void CharactersManager::SaveCharId() {
    // Being static, it can be called with no manager alive; it then uses the current scene, and
    // does nothing when there is none.
    Scene* s = Instance ? &Instance->scene() : Scene::Current();
    if (!s) return;
    s->System<Storage>().values().SetInt(kSelectedKey, currentCharacter.id);
}

void CharactersManager::SaveCharactersInfo() {
    SaveCharId();
    std::vector<CharacterInfo> list;
    for (const Character& c : _characters) list.push_back(c.info);
    nlohmann::json j = CharacterInfoListToJson(list);
    // Surplus entries go after the roster's own, which puts them back at their old positions: with
    // 3 characters and 5 stored records, the last two return to positions 3 and 4.
    for (const auto& extra : extraInfo_) j.push_back(extra);
    scene().System<Storage>().values().SetJson(kInfoKey, j);
}

void CharactersManager::NewCharAchivement() {
    auto it = characterAchievements.find(currentCharacter.characterName);
    if (it != characterAchievements.end()) UnlockAchievement(it->second);
    if (_characters.empty()) return;
    // The cast to float comes before the division, so 3 of 12 gives 25 and not 0. The empty-roster
    // return above keeps the divisor from being 0.
    float percent = float(PurchasedChars()) / float(_characters.size()) * 100.0f;
    LogInfo("%g percent purchased", double(percent));
    scene().System<Services>().gameServices().AchievementProgress(allCharactersAchievement, percent);
}

}  // namespace lumo
