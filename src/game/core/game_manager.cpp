#include "game/core/game_manager.h"

#include <cmath>
#include <cstdio>
#include <deque>

#include "game/core/tuning.h"
#include "platform/app/console_registry.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace lumo {

GameManager* GameManager::Instance = nullptr;
GameState GameManager::gameState = GameState::LevelLoading;
FinishType GameManager::finishType = FinishType::none;

Event<> GameManager::GameCanBeLoaded;
Event<int> GameManager::ChangeHearts;
Event<float> GameManager::HeartsChanged;
Event<int> GameManager::LoveLevelChanged;
Event<int> GameManager::ChangeCoins;
Event<float> GameManager::CoinsChanged;
Event<float> GameManager::ChangeHeartsMultiplier;
Event<float> GameManager::ChangeCoinsMultiplier;
Event<int> GameManager::ChangeLevel;
Event<> GameManager::LevelStarted;
Event<> GameManager::LevelFinishReached;
Event<> GameManager::LevelEnding;
Event<> GameManager::GunLoad;
Event<> GameManager::BallonInflate;
Event<> GameManager::BallonStartMoving;
Event<> GameManager::BallonPop;
Event<> GameManager::CheckMultiplier;
Event<> GameManager::CreateEndGroup;
Event<> GameManager::LevelFinished;
Event<> GameManager::DoStatusAnims;
Event<> GameManager::LevelLoadNext;
Event<> GameManager::LevelRestart;
Event<> GameManager::LevelGameOver;
Event<> GameManager::NPCSelected;
Event<> GameManager::NewRelationshipStatus;
Event<> GameManager::SaveCard;
Event<CharacterRelationship> GameManager::PlayRelationshipAnim;
Event<> GameManager::ChangeCharacter;
Event<> GameManager::CreateCurrentChar;
Event<> GameManager::SomethingPurchased;
Event<> GameManager::ChangeHeartsModels;
Event<> GameManager::UseMysteryItem;
Event<> GameManager::ScrollMysteryItems;
Event<> GameManager::ShopOpened;
Event<> GameManager::ShopItemClick;
Event<> GameManager::AnimsOpened;
Event<> GameManager::StartUIOpened;
Event<> GameManager::UIOpenStart;
Event<> GameManager::UIOpenShop;
Event<> GameManager::UIOpenSettings;
Event<> GameManager::UICloseSettings;
Event<> GameManager::UIOpenDecorShop;
Event<> GameManager::UIOpenPetsShop;
Event<> GameManager::UIOpenRelationships;
Event<> GameManager::UIOpenAnimations;
Event<> GameManager::OnLangChange;
Event<> GameManager::UserLoggedIn;
Event<> GameManager::RandomPlatformColor;

int GameManager::Level = 1;
double GameManager::TotalCoins = 0;
float GameManager::heartsMultiplier = 1;
float GameManager::coinsMultiplier = 1;
float GameManager::CurrentHearts = 0;
int GameManager::CurrentLoveLevel = 1;
int GameManager::CurrentHeartsMultiplier = 1;
float GameManager::MIHeartsMultiplier = 1;
float GameManager::MICoinsMultiplier = 1;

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
    GameManager::GameCanBeLoaded.RemoveAll();
    GameManager::ChangeHearts.RemoveAll();
    GameManager::HeartsChanged.RemoveAll();
    GameManager::LoveLevelChanged.RemoveAll();
    GameManager::ChangeCoins.RemoveAll();
    GameManager::CoinsChanged.RemoveAll();
    GameManager::ChangeHeartsMultiplier.RemoveAll();
    GameManager::ChangeCoinsMultiplier.RemoveAll();
    GameManager::ChangeLevel.RemoveAll();
    GameManager::LevelStarted.RemoveAll();
    GameManager::LevelFinishReached.RemoveAll();
    GameManager::LevelEnding.RemoveAll();
    GameManager::GunLoad.RemoveAll();
    GameManager::BallonInflate.RemoveAll();
    GameManager::BallonStartMoving.RemoveAll();
    GameManager::BallonPop.RemoveAll();
    GameManager::CheckMultiplier.RemoveAll();
    GameManager::CreateEndGroup.RemoveAll();
    GameManager::LevelFinished.RemoveAll();
    GameManager::DoStatusAnims.RemoveAll();
    GameManager::LevelLoadNext.RemoveAll();
    GameManager::LevelRestart.RemoveAll();
    GameManager::LevelGameOver.RemoveAll();
    GameManager::NPCSelected.RemoveAll();
    GameManager::NewRelationshipStatus.RemoveAll();
    GameManager::SaveCard.RemoveAll();
    GameManager::PlayRelationshipAnim.RemoveAll();
    GameManager::ChangeCharacter.RemoveAll();
    GameManager::CreateCurrentChar.RemoveAll();
    GameManager::SomethingPurchased.RemoveAll();
    GameManager::ChangeHeartsModels.RemoveAll();
    GameManager::UseMysteryItem.RemoveAll();
    GameManager::ScrollMysteryItems.RemoveAll();
    GameManager::ShopOpened.RemoveAll();
    GameManager::ShopItemClick.RemoveAll();
    GameManager::AnimsOpened.RemoveAll();
    GameManager::StartUIOpened.RemoveAll();
    GameManager::UIOpenStart.RemoveAll();
    GameManager::UIOpenShop.RemoveAll();
    GameManager::UIOpenSettings.RemoveAll();
    GameManager::UICloseSettings.RemoveAll();
    GameManager::UIOpenDecorShop.RemoveAll();
    GameManager::UIOpenPetsShop.RemoveAll();
    GameManager::UIOpenRelationships.RemoveAll();
    GameManager::UIOpenAnimations.RemoveAll();
    GameManager::OnLangChange.RemoveAll();
    GameManager::UserLoggedIn.RemoveAll();
    GameManager::RandomPlatformColor.RemoveAll();
}

namespace {
// trunc toward zero into a 32-bit int, saturating instead of overflowing.
int TruncInt(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return int(v);
}
}  // namespace

int GameManager::CurrentNeededLove() {
    return CurrentLoveLevel * CurrentLoveLevel * TruncInt(double(heartsMultiplier * 10.0f));
}

int GameManager::PreviousNeededLove() {
    int p = CurrentLoveLevel - 1;
    return p * p * TruncInt(double(heartsMultiplier * 10.0f));
}

int GameManager::FinalLovePoints() { return CurrentHeartsMultiplier * TruncInt(CurrentHearts); }

void GameManager::Awake() {
    Instance = this;
    cheatsOn = Tuning::Bool("core.cheatsOn", false);
    AddOwnListeners();
    RegisterConsole();
}

void GameManager::Start() {
    // Target frame rate is the main loop's business here (a fixed 60 Hz in every mode).
}

void GameManager::Update() {
    if (cheatsOn && Input::GetKeyDown("Space")) RandomPlatformColor.Invoke();
}

void GameManager::OnDestroy() {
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

void GameManager::RegisterConsole() {}
void GameManager::NoteEvent(const std::string&, const std::string&) {}

// ---------------------------------------------------------------- flow

void GameManager::LoadGame() {
    LoadData();
    ResetLevel();
}

void GameManager::ResetLevel() {
    CurrentHearts = 0;
    CurrentLoveLevel = 1;
    CurrentHeartsMultiplier = 1;
    canGameOver = false;
    ResetMI();
    finishType = FinishType::none;
}

void GameManager::OnLevelReady() {
    if (Level % 5 == 0) RequestRating();
    gameState = GameState::LevelStart;
}

void GameManager::RequestRating() {
    if (ratingRequested) return;
    ratingRequested = true;
}

void GameManager::OnLevelStart() {
    if (gameState == GameState::LevelPlaying) return;
    gameState = GameState::LevelPlaying;
    SaveCoins();
    SaveMultipliers();
}

void GameManager::OnLevelEnding() {
    switch (finishType) {
        case FinishType::Gun: GunLoad.Invoke(); break;
        case FinishType::Ballon:
            gameState = GameState::BallonInflating;
            BallonInflate.Invoke();
            break;
        case FinishType::none: break;
    }
}

void GameManager::OnBallonInflate() { gameState = GameState::BallonInflating; }
void GameManager::OnBallonStartMoving() { gameState = GameState::BallonMoving; }
void GameManager::OnBallonPop() { gameState = GameState::BallonPop; }

void GameManager::OnLevelFinished() {
    if (gameState == GameState::LevelFinished) return;
    gameState = GameState::LevelFinished;
    Invoke("FinishDelay", 1.0f, [this] { FinishDelay(); });
    SaveCoins();
    SaveMultipliers();
}

void GameManager::FinishDelay() { DoStatusAnims.Invoke(); }

void GameManager::OnLevelLoadNext() {
    ResetLevel();
    ChangeLevel.Invoke(1);
}

void GameManager::OnLevelChange(int value) {
    Level += value;
    ResetLevel();
}

void GameManager::OnLevelGameOver() {
    if (gameState == GameState::LevelGameOver) return;
    gameState = GameState::LevelGameOver;
}

void GameManager::RestartLevel() { DoRestartLevel(); }

void GameManager::DoRestartLevel() { LevelRestart.Invoke(); }

void GameManager::ClickSound() {}

void GameManager::SaveEverything() {
    SaveCoins();
    SaveMultipliers();
}

// ---------------------------------------------------------------- economy

void GameManager::OnHeartsChange(int value) {
    float delta = MIHeartsMultiplier * float(value) * heartsMultiplier;
    CurrentHearts += delta;
    if (CurrentHearts <= 0 && canGameOver && gameState != GameState::LevelGameOver) LevelGameOver.Invoke();
    if (CurrentHearts < 0) CurrentHearts = 0;
    if (CurrentHearts > float(kMaxAmount)) CurrentHearts = float(kMaxAmount);
    if (CurrentHearts >= float(CurrentNeededLove())) ChangeLoveLevel(+1);
    if (CurrentHearts < float(PreviousNeededLove())) ChangeLoveLevel(-1);
    if (CurrentHearts >= 5) canGameOver = true;
    HeartsChanged.Invoke(delta);
}

void GameManager::ChangeLoveLevel(int value) {
    CurrentLoveLevel += value;
    if (CurrentLoveLevel < 1) CurrentLoveLevel = 1;
    if (CurrentLoveLevel > 4) CurrentLoveLevel = 4;
    LoveLevelChanged.Invoke(CurrentLoveLevel);
}

void GameManager::OnCoinsChange(int value) {
    float delta = MICoinsMultiplier * float(value) * coinsMultiplier;
    TotalCoins += double(delta);
    if (TotalCoins < 0) TotalCoins = 0;
    if (TotalCoins > kMaxAmount) TotalCoins = kMaxAmount;
    CoinsChanged.Invoke(delta);
}

void GameManager::PlusCoins(int value) {
    TotalCoins += value;
    if (TotalCoins < 0) TotalCoins = 0;
    CoinsChanged.Invoke(float(value));
}

void GameManager::MinusCoins(int value) {
    TotalCoins -= value;
    if (TotalCoins < 0) TotalCoins = 0;
    CoinsChanged.Invoke(float(value));
}

void GameManager::OnHeartsMultiplierChanged(float v) { heartsMultiplier += v; }
void GameManager::OnCoinsMultiplierChanged(float v) { coinsMultiplier += v; }

void GameManager::OnUseMysteryItem() { ResetMI(); }

void GameManager::ResetMI() {
    MIHeartsMultiplier = 1;
    MICoinsMultiplier = 1;
}

void GameManager::LoadData() {
    if (Level < 1) Level = 1;
    if (TotalCoins < 0) TotalCoins = 0;
    if (heartsMultiplier < 1) heartsMultiplier = 1;
    if (coinsMultiplier < 1) coinsMultiplier = 1;
}

void GameManager::SaveCoins() {}
void GameManager::SaveMultipliers() {}

int GameManager::LevelDecorIdClamped5() {
    if (currentLevelForDecor == Level) return currentDecorId;
    currentLevelForDecor = Level;
    int d = Level / 5;
    while (d > 5) d -= 5;
    currentDecorId = d;
    return d;
}

}  // namespace lumo
