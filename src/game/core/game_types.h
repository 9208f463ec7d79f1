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

// Names as the console and the snapshot show them. Parsing accepts the name or the number.
const char* GameStateName(GameState state);
bool ParseGameState(const std::string& text, GameState& out);
const char* FinishTypeName(FinishType type);
bool ParseFinishType(const std::string& text, FinishType& out);

}  // namespace lumo
