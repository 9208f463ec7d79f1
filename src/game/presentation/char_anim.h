#pragma once
#include <cstdint>

namespace lumo {

// The animation triggers of a character model; each trigger's name is the member's name.
enum class CharAnim : int32_t {
    Walking = 0,
    Running = 1,
    BeingCarried = 2,
    Dancing = 3,
    Hanging = 4,
    Falling = 5,
    FallingEnd = 6,
    Jumping = 7,
    Waving = 8,
    KissingGirl = 9,
    KissingGuy = 10,
    ShakingHandsGirl = 11,
    ShakingHandsGuy = 12,
    Hugging = 13,
    Huglong = 14,
    HighFiveGirl = 15,
    HighFiveGuy = 16,
    DropKick = 17,
    DropKickFall = 18,
    Terrified = 19,
    FightingIdle = 20,
    Idle = 21,
    TikTokDance1 = 22,
};

inline constexpr int kCharAnimCount = 23;

// "Walking", "Running", ... ("" for a value outside the enum).
const char* CharAnimName(CharAnim anim);
// Accepts the name or the number.
bool ParseCharAnim(const char* text, CharAnim& out);

}  // namespace lumo
