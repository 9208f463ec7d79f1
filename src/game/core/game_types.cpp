/*
 * Converts game states and finish types to text and back. Both directions use the same name
 * tables, where an entry's position is the enum's numeric value, so table order must follow the
 * enum. Out-of-range values print as "?".
 */
#include "game/core/game_types.h"
#include "platform/core/number_parse.h"

#include <cstdlib>

namespace lumo {
namespace {
constexpr const char* kStateNames[] = {"LevelLoading",    "LevelStart",   "ShowingAnims", "LevelPlaying",
                                       "BallonInflating", "LevelEnding",  "BallonPop",    "BallonMoving",
                                       "LevelFinished",   "LevelGameOver"};
constexpr const char* kFinishNames[] = {"none", "Ballon", "Gun"};

// Tries an exact, case-sensitive name first, then a number with bounds 0 and N - 1. For finish
// names, "Gun" gives 2.
template <size_t N>
bool ParseName(const std::string& text, const char* const (&names)[N], int& out) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            out = int(i);
            return true;
        }
    return ParseInt(text, out, 0, int(N) - 1);
}
}  // namespace

const char* GameStateName(GameState state) {
    int i = int(state);
    return i >= 0 && i < int(std::size(kStateNames)) ? kStateNames[i] : "?";
}

bool ParseGameState(const std::string& text, GameState& out) {
    // Parsing into a local leaves the caller's out untouched on failure.
    int v = 0;
    if (!ParseName(text, kStateNames, v)) return false;
    out = GameState(v);
    return true;
}

const char* FinishTypeName(FinishType type) {
    int i = int(type);
    return i >= 0 && i < int(std::size(kFinishNames)) ? kFinishNames[i] : "?";
}

bool ParseFinishType(const std::string& text, FinishType& out) {
    int v = 0;
    if (!ParseName(text, kFinishNames, v)) return false;
    out = FinishType(v);
    return true;
}

}  // namespace lumo
