/*
 * Converts between animation values and their trigger names through one table indexed by the
 * enum's value.
 */
#include "game/presentation/char_anim.h"
#include "platform/core/number_parse.h"

#include <cstdlib>
#include <cstring>

namespace lumo {

namespace {
// The order must follow the enum's numbers, and the count must match kCharAnimCount, or names
// shift and lookups meet null entries.
constexpr const char* kNames[kCharAnimCount] = {
    "Walking",         "Running",   "BeingCarried", "Dancing",      "Hanging",      "Falling",
    "FallingEnd",      "Jumping",   "Waving",       "KissingGirl",  "KissingGuy",   "ShakingHandsGirl",
    "ShakingHandsGuy", "Hugging",   "Huglong",      "HighFiveGirl", "HighFiveGuy",  "DropKick",
    "DropKickFall",    "Terrified", "FightingIdle", "Idle",         "TikTokDance1",
};
}  // namespace

const char* CharAnimName(CharAnim anim) {
    int i = static_cast<int>(anim);
    return i >= 0 && i < kCharAnimCount ? kNames[i] : "";
}

bool ParseCharAnim(const char* text, CharAnim& out) {
    if (!text || !*text) return false;
    for (int i = 0; i < kCharAnimCount; ++i)
        if (std::strcmp(text, kNames[i]) == 0) {
            out = static_cast<CharAnim>(i);
            return true;
        }
    // Names are tried first, then a number in range: "8" gives Waving. On failure out is left
    // untouched.
    int v = 0;
    if (ParseInt(text, v, 0, kCharAnimCount - 1)) {
        out = static_cast<CharAnim>(v);
        return true;
    }
    return false;
}

}  // namespace lumo
