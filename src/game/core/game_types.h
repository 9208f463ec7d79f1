#pragma once
#include <cstdint>
#include <string>

namespace lumo {

// Where the level flow stands; the one current value is GameManager::gameState.
enum class GameState : int32_t {
    LevelLoading = 0,
    LevelStart,
    ShowingAnims,
    LevelPlaying,
    BallonInflating,
    LevelEnding,
    BallonPop,
    BallonMoving,
    LevelFinished,
    LevelGameOver,
};

// Which finish the current level ends on; decides what crossing the finish line does.
enum class FinishType : int32_t { none = 0, Ballon, Gun };

// A mystery card taken on the path: a multiplier for the rest of the run, or a gift of coins or hearts.
enum class MysteryItemType : int32_t { xItem = 0, giveItem = 1 };
enum class MysteryItemGive : int32_t { coin = 0, heart = 1, coins = 2, hearts = 3 };
struct MysteryCard {
    MysteryItemType itemType = MysteryItemType::xItem;
    MysteryItemGive giveType = MysteryItemGive::coin;
    float xNumber = 1;
    float giveNumber = 0;
};

// Names as the console and the snapshot show them. Parsing accepts the name or the number.
const char* GameStateName(GameState state);
bool ParseGameState(const std::string& text, GameState& out);
const char* FinishTypeName(FinishType type);
bool ParseFinishType(const std::string& text, FinishType& out);

}  // namespace lumo
