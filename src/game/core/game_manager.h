#pragma once
#include <deque>
#include <string>

#include "game/characters/character_types.h"
#include "game/core/game_types.h"
#include "platform/audio/sound_clip.h"
#include "platform/events/event.h"
#include "platform/scene/component.h"

namespace lumo {

// The centre of the game: the level flow (state machine), the hub events every component talks
// through, and the economy of hearts, coins, multipliers and love level.
class GameManager : public Component {
  public:
    static GameManager* Instance;
    static GameState gameState;
    static FinishType finishType;

    // --- the hub ---
    static Event<> GameCanBeLoaded;
    static Event<int> ChangeHearts;
    static Event<float> HeartsChanged;
    static Event<int> LoveLevelChanged;
    static Event<int> ChangeCoins;
    static Event<float> CoinsChanged;
    static Event<float> ChangeHeartsMultiplier;
    static Event<float> ChangeCoinsMultiplier;
    static Event<int> ChangeLevel;
    static Event<> LevelStarted;
    static Event<> LevelFinishReached;
    static Event<> LevelEnding;
    static Event<> GunLoad;
    static Event<> BallonInflate;
    static Event<> BallonStartMoving;
    static Event<> BallonPop;
    static Event<> CheckMultiplier;
    static Event<> CreateEndGroup;
    static Event<> LevelFinished;
    static Event<> DoStatusAnims;
    static Event<> LevelLoadNext;
    static Event<> LevelRestart;
    static Event<> LevelGameOver;
    static Event<> NPCSelected;
    static Event<> NewRelationshipStatus;
    static Event<> SaveCard;
    static Event<CharacterRelationship> PlayRelationshipAnim;
    static Event<> ChangeCharacter;
    static Event<> CreateCurrentChar;
    static Event<> SomethingPurchased;
    static Event<> ChangeHeartsModels;
    static Event<> UseMysteryItem;
    static Event<> ScrollMysteryItems;
    static Event<> ShopOpened;
    static Event<> ShopItemClick;
    static Event<> AnimsOpened;
    static Event<> StartUIOpened;
    static Event<> UIOpenStart;
    static Event<> UIOpenShop;
    static Event<> UIOpenSettings;
    static Event<> UICloseSettings;
    static Event<> UIOpenDecorShop;
    static Event<> UIOpenPetsShop;
    static Event<> UIOpenRelationships;
    static Event<> UIOpenAnimations;
    static Event<> OnLangChange;
    static Event<> UserLoggedIn;
    static Event<> RandomPlatformColor;

    // --- the economy: saved values ---
    static int Level;
    // Kept in double so single coins still count near the 2^31 cap (a float stops adding ones
    // above 2^24); stored as a plain number under "Coins".
    static double TotalCoins;
    static float heartsMultiplier;
    static float coinsMultiplier;
    // --- the economy: run values, put back by ResetLevel ---
    static float CurrentHearts;
    static int CurrentLoveLevel;
    static int CurrentHeartsMultiplier;
    static float MIHeartsMultiplier;
    static float MICoinsMultiplier;

    static constexpr double kMaxAmount = 2147483648.0;  // 2^31, the cap of coins and hearts

    // Derived, computed on each read.
    static int CurrentNeededLove();
    static int PreviousNeededLove();
    static int FinalLovePoints();

    // Scene settings and instance state.
    bool cheatsOn = false;
    bool canGameOver = false;
    bool ratingRequested = false;
    int currentLevelForDecor = 0;
    int currentDecorId = 0;
    // Sounds (names in assets/sounds.json; the music is a track of the audio facility).
    std::string clickSound = "click";
    std::string bgMusic = "theme";
    PlayOptions bgMusicOptions{0.6f, 1.0f};
    std::string gameOverSound = "gameOver";
    PlayOptions gameOverSoundOptions{1.0f, 1.0f};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- flow ---
    void LoadGame();
    void OnLevelReady();
    void OnLevelStart();
    void OnLevelEnding();
    void OnBallonInflate();
    void OnBallonStartMoving();
    void OnBallonPop();
    void OnLevelFinished();
    void FinishDelay();
    void OnLevelLoadNext();
    void OnLevelChange(int value);
    void OnLevelGameOver();
    void ResetLevel();
    void RestartLevel();
    void DoRestartLevel();
    void RequestRating();
    void ClickSound();
    void SaveEverything();

    // --- economy ---
    void OnHeartsChange(int value);
    void ChangeLoveLevel(int value);
    void OnCoinsChange(int value);
    static void PlusCoins(int value);
    static void MinusCoins(int value);
    void OnHeartsMultiplierChanged(float v);
    void OnCoinsMultiplierChanged(float v);
    void OnUseMysteryItem();
    // What taking a card does; OnUseMysteryItem applies the card the mystery item holds.
    void UseMysteryCard(const MysteryCard& card);
    static void ResetMI();
    void LoadData();
    // Safe at any moment, with or without a manager in the scene.
    static void SaveCoins();
    static void SaveMultipliers();
    static void SaveLevel();
    static void StoreCoins();
    // The multipliers and the coins in one transaction (an upgrade and what it cost).
    static void SaveUpgrade();
    int LevelDecorIdClamped5();

  private:
    std::string Term(const std::string& key) const;
    void AddRecorders();
    void AddOwnListeners();
    void RegisterConsole();
    void NoteEvent(const std::string& text);

    // The last hub events raised, with their arguments, for the console's `events` key.
    static constexpr size_t kRecentEvents = 20;
    std::deque<std::string> recentEvents_;
};

}  // namespace lumo
