/*
 * Runs the state of the game through static hub events: level flow, hearts, coins, upgrades and
 * saving. Awake registers the listeners; GameCanBeLoaded then loads the stored progress and resets
 * the run, a ready level moves gameState to LevelStart, and LevelStarted, LevelEnding,
 * LevelFinished and LevelLoadNext carry it through one level. ChangeHearts and ChangeCoins ask for
 * a change of an amount, and their handlers answer with HeartsChanged and CoinsChanged. The run
 * values are static and shared with other code. SaveEverything stores progress in one transaction
 * at level start, at level finish and when the app goes away.
 */
#include "game/core/game_manager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>

#include "game/characters/characters_manager.h"
#include "game/core/game_services_manager.h"
#include "game/core/save_manager.h"
#include "game/core/sound.h"
#include "game/core/tuning.h"
#include "game/run/camera_manager.h"
#include "game/run/character_controller.h"
#include "game/services/ads_manager.h"
#include "game/shop/mystery_items.h"
#include "game/ui/popup.h"
#include "game/ui/ui_manager.h"
#include "platform/app/app_pause.h"
#include "platform/app/console_registry.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/core/statics.h"
#include "platform/i18n/localization.h"
#include "platform/input/input.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_follower.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"

namespace lumo {

GameManager* GameManager::Instance = nullptr;
GameState GameManager::gameState = GameState::LevelLoading;
FinishType GameManager::finishType = FinishType::none;

// Every hub event by kind of argument; the console raises them by these names.
// clang-format off
#define LUMO_HUB_EVENTS_NONE(X) \
    X(GameCanBeLoaded) X(LevelStarted) X(LevelFinishReached) X(LevelEnding) X(GunLoad) \
    X(BallonInflate) X(BallonStartMoving) X(BallonPop) X(CheckMultiplier) X(CreateEndGroup) \
    X(LevelFinished) X(DoStatusAnims) X(LevelLoadNext) X(LevelRestart) X(LevelGameOver) \
    X(NPCSelected) X(NewRelationshipStatus) X(SaveCard) X(ChangeCharacter) X(CreateCurrentChar) \
    X(SomethingPurchased) X(ChangeHeartsModels) X(UseMysteryItem) X(ScrollMysteryItems) \
    X(ShopOpened) X(ShopItemClick) X(AnimsOpened) X(StartUIOpened) X(UIOpenStart) X(UIOpenShop) \
    X(UIOpenSettings) X(UICloseSettings) X(UIOpenDecorShop) X(UIOpenPetsShop) \
    X(UIOpenRelationships) X(UIOpenAnimations) X(OnLangChange) X(UserLoggedIn) \
    X(RandomPlatformColor)
// clang-format on
#define LUMO_HUB_EVENTS_INT(X) X(ChangeHearts) X(LoveLevelChanged) X(ChangeCoins) X(ChangeLevel)
#define LUMO_HUB_EVENTS_FLOAT(X) \
    X(HeartsChanged) X(CoinsChanged) X(ChangeHeartsMultiplier) X(ChangeCoinsMultiplier)

// The event lists are expanded several times in this code: here to define the events, then to
// clear them, record them and raise them by name. A new event added to a list is covered in all of
// these, while PlayRelationshipAnim, whose argument is a record, is handled by hand each time.
#define LUMO_DEFINE_NONE(name) Event<> GameManager::name;
#define LUMO_DEFINE_INT(name) Event<int> GameManager::name;
#define LUMO_DEFINE_FLOAT(name) Event<float> GameManager::name;
LUMO_HUB_EVENTS_NONE(LUMO_DEFINE_NONE)
LUMO_HUB_EVENTS_INT(LUMO_DEFINE_INT)
LUMO_HUB_EVENTS_FLOAT(LUMO_DEFINE_FLOAT)
Event<CharacterRelationship> GameManager::PlayRelationshipAnim;

int GameManager::Level = 1;
double GameManager::TotalCoins = 0;
// Bought upgrades: they start at 1, grow by addition and are stored, unlike the MI multipliers
// below, which ResetMI puts back to 1 for each level.
float GameManager::heartsMultiplier = 1;
float GameManager::coinsMultiplier = 1;
float GameManager::CurrentHearts = 0;
// Kept between 1 and 4 by ChangeLoveLevel, so the squares in the needed-love formulas stay small.
int GameManager::CurrentLoveLevel = 1;
int GameManager::CurrentHeartsMultiplier = 1;
float GameManager::MIHeartsMultiplier = 1;
float GameManager::MICoinsMultiplier = 1;

// Repeats the initial values above, so a static added there needs a line here too, or its value
// would carry over into the next scene.
LUMO_STATIC_RESET(GameManager) {
    GameManager::Instance = nullptr;
    GameManager::gameState = GameState::LevelLoading;
    GameManager::finishType = FinishType::none;
    GameManager::Level = 1;
    GameManager::TotalCoins = 0;
    GameManager::heartsMultiplier = 1;
    GameManager::coinsMultiplier = 1;
    GameManager::CurrentHearts = 0;
    GameManager::CurrentLoveLevel = 1;
    GameManager::CurrentHeartsMultiplier = 1;
    GameManager::MIHeartsMultiplier = 1;
    GameManager::MICoinsMultiplier = 1;
    // A new scene starts with an empty hub: listeners of the old scene's components must not
    // hear the new scene's events.
#define LUMO_CLEAR(name) GameManager::name.RemoveAll();
    LUMO_HUB_EVENTS_NONE(LUMO_CLEAR)
    LUMO_HUB_EVENTS_INT(LUMO_CLEAR)
    LUMO_HUB_EVENTS_FLOAT(LUMO_CLEAR)
#undef LUMO_CLEAR
    GameManager::PlayRelationshipAnim.RemoveAll();
}

namespace {
// trunc toward zero into a 32-bit int, saturating instead of overflowing.
int TruncInt(double v) {
    // NaN is the one value that differs from itself. It and the range ends are handled first,
    // because casting a double that does not fit an int is undefined behaviour.
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return int(v);
}

// The value store of the scene being played; null (with a log line) when there is no scene.
KeyValueStore* ValueStore() {
    // Falls back to the current scene, so the static save methods also work before Awake has set
    // Instance or after OnDestroy has cleared it.
    Scene* scene = GameManager::Instance ? &GameManager::Instance->scene() : Scene::Current();
    if (!scene) {
        LogWarn("no scene: progress not stored");
        return nullptr;
    }
    return &scene->System<Storage>().values();
}

// The outside services of the scene being played; null when there is no scene.
Services* ServicesOfScene() {
    Scene* scene = GameManager::Instance ? &GameManager::Instance->scene() : Scene::Current();
    return scene ? &scene->System<Services>() : nullptr;
}

void Pulse(HapticPulse pulse) {
    if (Services* s = ServicesOfScene()) s->haptics().Play(pulse);
}

std::string FloatText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
}  // namespace

// Products of run values can pass the int range with a huge multiplier or heart count; they
// saturate there instead of wrapping round to a negative number.
static int SaturatedProduct(long long a, long long b) {
    long long p = a * b;  // both factors are within int, so the product fits
    if (p > 2147483647LL) return 2147483647;
    if (p < -2147483648LL) return -2147483647 - 1;
    return int(p);
}

int GameManager::CurrentNeededLove() {
    return SaturatedProduct(CurrentLoveLevel * CurrentLoveLevel, TruncInt(double(heartsMultiplier * 10.0f)));
}

// The threshold of the level below, under which a level is lost. At level 1 it is 0, and since
// OnHeartsChange keeps hearts from going below 0, level 1 cannot be lost.
int GameManager::PreviousNeededLove() {
    int p = CurrentLoveLevel - 1;
    return SaturatedProduct(p * p, TruncInt(double(heartsMultiplier * 10.0f)));
}

// The hearts are cut to a whole number before multiplying: 12.9 hearts at 3 give 36, not 38.
int GameManager::FinalLovePoints() {
    return SaturatedProduct(CurrentHeartsMultiplier, TruncInt(CurrentHearts));
}

void GameManager::Awake() {
    Instance = this;
    cheatsOn = Tuning::Bool("core.cheatsOn", false);
    // Has to run before AddOwnListeners: an own listener can raise further events, and these would
    // be noted ahead of the one that caused them.
    AddRecorders();
    AddOwnListeners();
    LevelGenerator::LevelReady.Add(this, [this] { OnLevelReady(); });
    RegisterConsole();
    // An app sent away may be closed there without another word: keep what a level end keeps.
    scene().System<AppPause>().Paused.Add(this, [this](bool away) {
        if (away) SaveEverything();
    });
}

void GameManager::Start() {
    // Target frame rate is the main loop's business here (a fixed 60 Hz in every mode).
}

void GameManager::Update() {
    if (cheatsOn && Input::GetKeyDown("Space")) RandomPlatformColor.Invoke();
}

void GameManager::OnDestroy() {
    // Another manager may have taken Instance by now, and that one must stay reachable.
    if (Instance == this) Instance = nullptr;
}

void GameManager::AddOwnListeners() {
    GameCanBeLoaded.Add(this, [this] { LoadGame(); });
    ChangeHearts.Add(this, [this](int v) { OnHeartsChange(v); });
    ChangeCoins.Add(this, [this](int v) { OnCoinsChange(v); });
    LevelStarted.Add(this, [this] { OnLevelStart(); });
    LevelEnding.Add(this, [this] { OnLevelEnding(); });
    LevelFinished.Add(this, [this] { OnLevelFinished(); });
    LevelLoadNext.Add(this, [this] { OnLevelLoadNext(); });
    BallonInflate.Add(this, [this] { OnBallonInflate(); });
    BallonStartMoving.Add(this, [this] { OnBallonStartMoving(); });
    BallonPop.Add(this, [this] { OnBallonPop(); });
    ChangeLevel.Add(this, [this](int v) { OnLevelChange(v); });
    UseMysteryItem.Add(this, [this] { OnUseMysteryItem(); });
    LevelGameOver.Add(this, [this] { OnLevelGameOver(); });
    LevelRestart.Add(this, [this] { ResetLevel(); });
    ChangeCoinsMultiplier.Add(this, [this](float v) { OnCoinsMultiplierChanged(v); });
    ChangeHeartsMultiplier.Add(this, [this](float v) { OnHeartsMultiplierChanged(v); });
}

void GameManager::NoteEvent(const std::string& text) {
    recentEvents_.push_back(text);
    while (recentEvents_.size() > kRecentEvents) recentEvents_.pop_front();
}

// Recorders hear every raise first, so the list is in the order the events were raised (an event
// raised inside another's handlers comes after it).
void GameManager::AddRecorders() {
#define LUMO_REC_NONE(name) name.Add(this, [this] { NoteEvent(#name); });
#define LUMO_REC_INT(name) \
    name.Add(this, [this](int v) { NoteEvent(std::string(#name " ") + std::to_string(v)); });
#define LUMO_REC_FLOAT(name) \
    name.Add(this, [this](float v) { NoteEvent(std::string(#name " ") + FloatText(v)); });
    LUMO_HUB_EVENTS_NONE(LUMO_REC_NONE)
    LUMO_HUB_EVENTS_INT(LUMO_REC_INT)
    LUMO_HUB_EVENTS_FLOAT(LUMO_REC_FLOAT)
#undef LUMO_REC_NONE
#undef LUMO_REC_INT
#undef LUMO_REC_FLOAT
    PlayRelationshipAnim.Add(this, [this](const CharacterRelationship& r) {
        NoteEvent("PlayRelationshipAnim " + std::to_string(r.id));
    });
}

// Keys read the live values when asked. Commands return an empty string on success and a message
// otherwise, while setters return false for a value they refuse. The setters write the value
// without raising a hub event, and only Level is stored at once.
void GameManager::RegisterConsole() {
    ConsoleRegistry& reg = scene().System<ConsoleRegistry>();
    reg.AddKey(
        "gameState", [] { return nlohmann::json(GameStateName(gameState)); }, this);
    reg.AddKey(
        "finishType", [] { return nlohmann::json(FinishTypeName(finishType)); }, this);
    reg.AddKey(
        "Level", [] { return nlohmann::json(Level); }, this);
    reg.AddKey(
        "TotalCoins", [] { return nlohmann::json(TotalCoins); }, this);
    reg.AddKey(
        "CurrentHearts", [] { return nlohmann::json(CurrentHearts); }, this);
    reg.AddKey(
        "CurrentLoveLevel", [] { return nlohmann::json(CurrentLoveLevel); }, this);
    reg.AddKey(
        "CurrentHeartsMultiplier", [] { return nlohmann::json(CurrentHeartsMultiplier); }, this);
    reg.AddKey(
        "heartsMultiplier", [] { return nlohmann::json(heartsMultiplier); }, this);
    reg.AddKey(
        "coinsMultiplier", [] { return nlohmann::json(coinsMultiplier); }, this);
    reg.AddKey(
        "MIHeartsMultiplier", [] { return nlohmann::json(MIHeartsMultiplier); }, this);
    reg.AddKey(
        "MICoinsMultiplier", [] { return nlohmann::json(MICoinsMultiplier); }, this);
    reg.AddKey(
        "canGameOver", [this] { return nlohmann::json(canGameOver); }, this);
    reg.AddKey(
        "cheatsOn", [this] { return nlohmann::json(cheatsOn); }, this);
    reg.AddKey(
        "events", [this] { return nlohmann::json(recentEvents_); }, this);

    reg.AddCommand(
        "raise",
        [](const std::vector<std::string>& args, const std::string&) -> std::string {
            if (args.empty() || args.size() > 2) return "raise wants EVENT [ARG]";
            const std::string& name = args[0];
            bool hasArg = args.size() == 2;
            const std::string arg = hasArg ? args[1] : "";
// NOLINTBEGIN(bugprone-macro-parentheses): ev names a hub event and is pasted as a name.
#define LUMO_RAISE_NONE(ev)                          \
    if (name == #ev) {                               \
        if (hasArg) return #ev " takes no argument"; \
        ev.Invoke();                                 \
        return "";                                   \
    }
#define LUMO_RAISE_INT(ev)                                                    \
    if (name == #ev) {                                                        \
        int v = 0;                                                            \
        if (!hasArg || !ParseInt(arg, v)) return #ev " wants a whole number"; \
        ev.Invoke(v);                                                         \
        return "";                                                            \
    }
#define LUMO_RAISE_FLOAT(ev)                                              \
    if (name == #ev) {                                                    \
        float v = 0;                                                      \
        if (!hasArg || !ParseFloat(arg, v)) return #ev " wants a number"; \
        ev.Invoke(v);                                                     \
        return "";                                                        \
    }
            // Expands to one if per event, each ending in a return, so the code after these lines
            // is reached only for a name in none of the lists.
            LUMO_HUB_EVENTS_NONE(LUMO_RAISE_NONE)
            LUMO_HUB_EVENTS_INT(LUMO_RAISE_INT)
            LUMO_HUB_EVENTS_FLOAT(LUMO_RAISE_FLOAT)
#undef LUMO_RAISE_NONE
#undef LUMO_RAISE_INT
#undef LUMO_RAISE_FLOAT
            // NOLINTEND(bugprone-macro-parentheses)
            if (name == "PlayRelationshipAnim") {
                int id = 0;
                if (!hasArg || !ParseInt(arg, id)) return "PlayRelationshipAnim wants a relationship id";
                CharacterRelationship rel;
                rel.id = id;
                // GetRelationshipById gives the first pair for an unknown id; without a
                // CharactersManager the listeners get a blank record carrying the id.
                if (CharactersManager::Instance) rel = CharactersManager::Instance->GetRelationshipById(id);
                PlayRelationshipAnim.Invoke(rel);
                return "";
            }
            return "no hub event named " + name;
        },
        this);

    reg.AddSetter(
        "Level",
        [](const std::string& v) {
            int n = 0;
            if (!ParseInt(v, n, 1)) return false;
            Level = n;
            // The level number is stored whenever it changes.
            SaveLevel();
            return true;
        },
        this);
    reg.AddSetter(
        "TotalCoins",
        [](const std::string& v) {
            double n = 0;
            if (!ParseDouble(v, n, 0, kMaxAmount)) return false;
            TotalCoins = n;
            return true;
        },
        this);
    reg.AddSetter(
        "CurrentHearts",
        [](const std::string& v) {
            float n = 0;
            if (!ParseFloat(v, n, 0, float(kMaxAmount))) return false;
            // The love level is not adjusted here; the next ChangeHearts moves it, by one step.
            CurrentHearts = n;
            return true;
        },
        this);
    reg.AddSetter(
        "heartsMultiplier",
        [](const std::string& v) {
            float n = 0;
            // Zero is refused as well: with heartsMultiplier 0 each gain would be 0 and the needed
            // love also 0, so any change of hearts would count as reaching the next love level.
            if (!ParseFloat(v, n, 0, 1e6f) || n == 0) return false;
            heartsMultiplier = n;
            return true;
        },
        this);
    reg.AddSetter(
        "coinsMultiplier",
        [](const std::string& v) {
            float n = 0;
            if (!ParseFloat(v, n, 0, 1e6f) || n == 0) return false;
            coinsMultiplier = n;
            return true;
        },
        this);
    reg.AddCommand(
        "saveEverything",
        [this](const std::vector<std::string>&, const std::string&) -> std::string {
            SaveEverything();
            return "";
        },
        this);
    // Until the finishes are in the level, scenarios choose the finish kind themselves.
    reg.AddSetter(
        "finishType", [](const std::string& v) { return ParseFinishType(v, finishType); }, this);
    reg.AddSetter(
        "cheatsOn",
        [this](const std::string& v) {
            if (v == "true" || v == "1")
                cheatsOn = true;
            else if (v == "false" || v == "0")
                cheatsOn = false;
            else
                return false;
            return true;
        },
        this);
}

// ---------------------------------------------------------------- flow

void GameManager::LoadGame() {
    LoadData();
    ResetLevel();
    if (auto* audio = scene().FindSystem<Audio>()) audio->PlayMusic(bgMusic, bgMusicOptions);
    // The reminder is set again at every start, so only one is ever pending.
    Notifications& n = scene().System<Services>().notifications();
    n.GrantDataPrivacyConsent();
    // Must come before the new reminder is scheduled, or it would cancel that one too.
    n.CancelAll();
    constexpr double kFirstReminder = 5 * 60;         // 0 h 5 min 0 s after scheduling
    constexpr double kReminderRepeat = 24 * 60 * 60;  // then every day
    n.ScheduleRepeating(Term("Lumo House is waiting!"), Term("Come back!"), Term("It's time to play :)"),
                        kFirstReminder, kReminderRepeat);
}

// Clears what belongs to one run: companion, hearts, love level, finish and mystery multipliers.
// Level, coins and upgrades stay. Loading the next level gets here twice, directly and through
// ChangeLevel, with the same result. gameState is not touched; OnLevelReady sets it to LevelStart
// once the level is ready.
void GameManager::ResetLevel() {
    // Music the end group paused plays on; before the saved game has loaded there is no track yet.
    if (auto* audio = scene().FindSystem<Audio>()) audio->ResumeMusic();
    if (CameraManager::Instance && CharacterController::Instance) {
        CameraManager::Instance->CamFollow(CharacterController::Instance->transform().parent());
        CameraManager::Instance->SetToStartPos();
    }
    CharactersManager::currentNpc = Character{};
    CurrentHearts = 0;
    CurrentLoveLevel = 1;
    CurrentHeartsMultiplier = 1;
    // Hearts start at 0, so without this the first loss of the run would already count as game
    // over.
    canGameOver = false;
    ResetMI();
    finishType = FinishType::none;
}

void GameManager::OnLevelReady() {
    // Asks at levels 5, 10, 15 and so on; ratingRequested lets only the first request of this
    // manager through.
    if (Level % 5 == 0) RequestRating();
    gameState = GameState::LevelStart;
}

void GameManager::RequestRating() {
    if (ratingRequested) return;
    ratingRequested = true;
    scene().System<Services>().rating().Request();
}

void GameManager::OnLevelStart() {
    if (gameState == GameState::LevelPlaying) return;
    gameState = GameState::LevelPlaying;
    scene().System<Services>().analytics().LevelStart();
    SaveEverything();
}

void GameManager::OnLevelEnding() {
    // The finish runs once a level: crossing the line again (or a second raise) finds the finish
    // already under way.
    if (gameState != GameState::LevelPlaying) return;
    switch (finishType) {
        case FinishType::Gun:
            GunLoad.Invoke();
            break;
        case FinishType::Ballon:
            // Set before the event is raised, so listeners see the new state whichever of them
            // runs first.
            gameState = GameState::BallonInflating;
            BallonInflate.Invoke();
            break;
        case FinishType::none:
            break;
    }
}

void GameManager::OnBallonInflate() {
    gameState = GameState::BallonInflating;
}
void GameManager::OnBallonStartMoving() {
    gameState = GameState::BallonMoving;
}
void GameManager::OnBallonPop() {
    gameState = GameState::BallonPop;
    Pulse(HapticPulse::Rigid);
}

void GameManager::OnLevelFinished() {
    if (gameState == GameState::LevelFinished) return;
    gameState = GameState::LevelFinished;
    scene().System<Services>().analytics().LevelEnd(Level, "CurrentLevel");
    // The finish screen and the status animations come one second later; the save below does not
    // wait for them, so it does not depend on the app staying open that long.
    Invoke("FinishDelay", 1.0f, [this] { FinishDelay(); });
    SaveEverything();
}

void GameManager::FinishDelay() {
    if (UIManager::Instance) UIManager::Instance->UIFinish();
    DoStatusAnims.Invoke();
}

// The generator is asked for the next level first, then ChangeLevel raises the number:
// OnLevelChange takes 7 to 8, stores it, calls for an ad and reports it to the leaderboard.
void GameManager::OnLevelLoadNext() {
    if (LevelGenerator::Instance) LevelGenerator::Instance->NextLevel();
    ResetLevel();
    ChangeLevel.Invoke(1);
}

void GameManager::OnLevelChange(int value) {
    // A damaged store can hold a level near the top of the int range; it stops there.
    long long next = (long long)Level + value;
    // Added up as long long and then held between 1 and the int maximum: level 2 with -5 becomes 1
    // instead of -3.
    Level = next > 2147483647LL ? 2147483647 : (next < 1 ? 1 : int(next));
    // Stored before the ad is requested, so the new level does not depend on the player coming
    // back from it.
    SaveLevel();
    AdsManager::ShowInterstitialAd();
    scene().System<Services>().analytics().LevelUp();
    GameServicesManager::SaveLeaderboardLevel(Level);
    ResetLevel();
}

void GameManager::OnLevelGameOver() {
    if (gameState == GameState::LevelGameOver) return;
    gameState = GameState::LevelGameOver;
    PlaySound(gameOverSound, gameOverSoundOptions.pitch, gameOverSoundOptions.volume);
    if (UIManager::Instance) UIManager::Instance->TurnOffUI();
    if (Popup::Instance) {
        const std::string& companionName = CharactersManager::currentNpc.characterName;
        const std::string& playerName = CharactersManager::currentCharacter.characterName;
        std::string desc = "<color=#FFB80C>" + companionName + " </color>" + Term("don't like") +
                           " <color=#FFB80C>" + playerName + " </color> :(";
        Popup::Instance->Open([this] { DoRestartLevel(); }, Term("Restart/Game Over!"), desc,
                              Term("Restart/Try again"), false, 2.5f, "");
    }
    if (CameraManager::Instance) CameraManager::Instance->ShopCam(true, 65);
}

std::string GameManager::Term(const std::string& key) const {
    return scene().System<Localization>().Get(key);
}

void GameManager::RestartLevel() {
    if (!Popup::Instance) return;
    Popup::Instance->Open([this] { DoRestartLevel(); }, Term("Restart/Restart Level?"),
                          Term("Restart/Do you want to restart?"), Term("Restart/Restart?"), true, 0.0f, "");
}

// The shared end of both popups. LevelRestart leads to ResetLevel, which clears the run values and
// retargets the camera; after that the runner goes back to the origin and the current character is
// deleted.
void GameManager::DoRestartLevel() {
    if (LevelGenerator::Instance) LevelGenerator::Instance->RestartLevel();
    LevelRestart.Invoke();
    if (CharacterController* cc = CharacterController::Instance) {
        if (cc->runner) cc->runner->transform().SetPosition(Vec3(0));
        cc->DeleteCurrentChar();
    }
}

void GameManager::ClickSound() {
    PlaySound(clickSound);
}

// One transaction: the coins, the multipliers and the roster of one moment land together or not
// at all, whatever stops the app halfway.
void GameManager::SaveEverything() {
    KeyValueStore* store = ValueStore();
    if (!store) return;
    // SaveCoins and SaveMultipliers look the store up themselves through ValueStore; it is the
    // same store, so their writes fall into this batch and count only once Commit succeeds.
    StoreBatch batch(*store);
    SaveCoins();
    SaveMultipliers();
    SaveManager::SaveCharactersInfo();
    if (!batch.Commit()) LogError("the save of this moment could not be stored");
}

// ---------------------------------------------------------------- economy

void GameManager::OnHeartsChange(int value) {
    // Both multipliers apply to losses as well as gains: a value of -3 with a mystery card of 2
    // and an upgrade of 1.5 takes 9 hearts.
    float delta = MIHeartsMultiplier * float(value) * heartsMultiplier;
    CurrentHearts += delta;
    if (CurrentHearts <= 0 && canGameOver && gameState != GameState::LevelGameOver) LevelGameOver.Invoke();
    if (CurrentHearts < 0) CurrentHearts = 0;
    if (CurrentHearts > float(kMaxAmount)) CurrentHearts = float(kMaxAmount);
    // One change moves the love level by one step at most. With multiplier 1, going from 0 to 50
    // hearts at level 1 reaches level 2, and the next change can reach 3, since 50 is over 40. The
    // second test does not undo the rise: it uses the new level's lower bound, which is the
    // threshold just reached.
    if (CurrentHearts >= float(CurrentNeededLove())) ChangeLoveLevel(+1);
    if (CurrentHearts < float(PreviousNeededLove())) ChangeLoveLevel(-1);
    // Arms the game over once 5 hearts are held. Before that a loss leaves hearts at 0 and the run
    // goes on; after it, falling to 0 ends the run.
    if (CurrentHearts >= 5) canGameOver = true;
    HeartsChanged.Invoke(delta);
    Pulse(HapticPulse::Light);
}

void GameManager::ChangeLoveLevel(int value) {
    CurrentLoveLevel += value;
    if (CurrentLoveLevel < 1) CurrentLoveLevel = 1;
    if (CurrentLoveLevel > 4) CurrentLoveLevel = 4;
    Pulse(HapticPulse::Medium);
    // Raised even when the limit leaves the level where it was, so a listener must not take it as
    // proof of a step.
    LoveLevelChanged.Invoke(CurrentLoveLevel);
}

void GameManager::OnCoinsChange(int value) {
    float delta = MICoinsMultiplier * float(value) * coinsMultiplier;
    TotalCoins += double(delta);
    if (TotalCoins < 0) TotalCoins = 0;
    if (TotalCoins > kMaxAmount) TotalCoins = kMaxAmount;
    Pulse(HapticPulse::Light);
    CoinsChanged.Invoke(delta);
}

// Adds the plain amount without either multiplier: 100 adds 100 even with an upgrade of 2, where
// ChangeCoins would add 200.
void GameManager::PlusCoins(int value) {
    TotalCoins += value;
    if (TotalCoins < 0) TotalCoins = 0;
    CoinsChanged.Invoke(float(value));
}

// Stops at 0 without telling the caller, so whether a price can be paid has to be checked before
// the call.
void GameManager::MinusCoins(int value) {
    TotalCoins -= value;
    if (TotalCoins < 0) TotalCoins = 0;
    CoinsChanged.Invoke(float(value));
}

// An upgrade is bought with coins taken just before this event. Both are stored at once, in one
// transaction: a phone that kills the app right after the purchase keeps the upgrade and the
// coins it cost, or neither.
void GameManager::OnHeartsMultiplierChanged(float v) {
    // Upgrades add up instead of multiplying: 0.25 twice takes 1 to 1.5.
    heartsMultiplier += v;
    SaveUpgrade();
}

void GameManager::OnCoinsMultiplierChanged(float v) {
    coinsMultiplier += v;
    SaveUpgrade();
}

void GameManager::SaveUpgrade() {
    KeyValueStore* store = ValueStore();
    if (!store) return;
    StoreBatch batch(*store);
    SaveMultipliers();
    // StoreCoins rather than SaveCoins, so a purchase does not send the earned-currency analytics
    // event.
    StoreCoins();
    if (!batch.Commit()) LogWarn("the upgrade and its coins could not be stored");
}

void GameManager::OnUseMysteryItem() {
    if (MysteryItem* card = MysteryItem::Instance)
        UseMysteryCard(card->Card());
    else
        ResetMI();
}

// A card of kind xItem sets a multiplier that lasts until the next reset, and giveItem hands out
// an amount at once. The amount goes through the usual events, so the bought upgrade applies: 50
// coins at 1.5 give 75. The reset comes first, so an earlier card's multiplier does not enlarge
// the gift.
void GameManager::UseMysteryCard(const MysteryCard& card) {
    ResetMI();
    const bool forCoins = card.giveType == MysteryItemGive::coin || card.giveType == MysteryItemGive::coins;
    const bool forHearts =
        card.giveType == MysteryItemGive::heart || card.giveType == MysteryItemGive::hearts;
    if (card.itemType == MysteryItemType::xItem) {
        if (forCoins)
            MICoinsMultiplier = card.xNumber;
        else if (forHearts)
            MIHeartsMultiplier = card.xNumber;
    } else if (card.itemType == MysteryItemType::giveItem) {
        if (forCoins)
            ChangeCoins.Invoke(TruncInt(double(card.giveNumber)));
        else if (forHearts)
            ChangeHearts.Invoke(TruncInt(double(card.giveNumber)));
    }
}

void GameManager::ResetMI() {
    MIHeartsMultiplier = 1;
    MICoinsMultiplier = 1;
}

void GameManager::LoadData() {
    KeyValueStore* store = ValueStore();
    if (!store) return;
    // A missing key is a first start; anything else that cannot be used is said, with what the
    // store held and what is used instead, so a reset never passes unseen.
    auto corrected = [store](const char* key, const char* used) {
        LogWarn("%s: stored %s cannot be used; using %s", key, store->Describe(key).c_str(), used);
    };
    // A sentinel that no real level uses, so a missing key can be told from a bad value. HasKey
    // covers an entry that is there but comes back as the default.
    const int levelNotRead = std::numeric_limits<int>::min();
    Level = store->GetInt("Level", levelNotRead);
    if (Level < 1) {
        if (Level != levelNotRead || store->HasKey("Level")) corrected("Level", "1");
        Level = 1;
    }

    // Coins are written as a double; a plain float under the key (an older copy) still counts.
    const double notStored = std::nan("");
    // NaN marks not found: it first leads to the float read, and if that gives NaN too, the
    // isfinite test below turns it into 0. The warning is left out when there is no key, since
    // that is a first start.
    double coins = store->GetDouble("Coins", notStored);
    if (std::isnan(coins)) coins = double(store->GetFloat("Coins", float(notStored)));
    if (!std::isfinite(coins) || coins < 0) {
        if (store->HasKey("Coins")) corrected("Coins", "0");
        coins = 0;
    }
    if (coins > kMaxAmount) {
        LogWarn("Coins: stored %g is above the cap; using %g", coins, kMaxAmount);
        coins = kMaxAmount;
    }
    TotalCoins = coins;

    // Written as "not at least 1" so a damaged NaN also becomes 1.
    auto multiplier = [&](const char* key) {
        float m = store->GetFloat(key, std::nanf(""));
        // Multipliers begin at 1, so a stored value below that is treated as damaged. Infinity
        // passes the first test and needs the second.
        if (!(m >= 1) || !std::isfinite(m)) {
            if (store->HasKey(key)) corrected(key, "1");
            m = 1;
        }
        return m;
    };
    heartsMultiplier = multiplier("HeartsMultiplier");
    coinsMultiplier = multiplier("CoinsMultiplier");
}

void GameManager::SaveCoins() {
    StoreCoins();
    if (Services* s = ServicesOfScene()) s->analytics().EarnVirtualCurrency(TruncInt(TotalCoins), "LumoCoin");
}

// Coins alone, without the analytics line that belongs to the save moments.
void GameManager::StoreCoins() {
    if (KeyValueStore* store = ValueStore()) store->SetDouble("Coins", TotalCoins);
}

void GameManager::SaveMultipliers() {
    KeyValueStore* store = ValueStore();
    if (!store) return;
    // The mystery multipliers are not stored, as they end with the level.
    store->SetFloat("HeartsMultiplier", heartsMultiplier);
    store->SetFloat("CoinsMultiplier", coinsMultiplier);
}

void GameManager::SaveLevel() {
    if (KeyValueStore* store = ValueStore()) store->SetInt("Level", Level);
}

int GameManager::LevelDecorIdClamped5() {
    if (currentLevelForDecor == Level) return currentDecorId;
    currentLevelForDecor = Level;
    // Levels 1 to 4 give 0, 5 to 9 give 1 and 25 to 29 give 5. Level 30 gives 6, which wraps to 1,
    // and level 50 gives 10, which wraps to 5.
    int d = Level / 5;
    // Past the first thirty levels the sets run through 1..5 (the same as taking 5 away until at
    // most 5 is left, without a long loop for a very high level).
    if (d > 5) d = (d - 1) % 5 + 1;
    currentDecorId = d;
    return d;
}

}  // namespace lumo
