/*
 * Turns a 64-bit seed into a repeatable stream of draws. Seed fills four state words, NextU32
 * steps them, and Value and both Range overloads scale its output, so one extra draw shifts every
 * later result.
 */
#include "platform/core/rng.h"

namespace lumo {
namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
inline uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
}  // namespace

void Rng::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    s_[0] = uint32_t(a);
    s_[1] = uint32_t(a >> 32);
    s_[2] = uint32_t(b);
    s_[3] = uint32_t(b >> 32);
    // From an all-zero state NextU32 would return 0 forever.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Rng::NextU32() {
    uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

int Rng::Range(int a, int b) {
    // An empty range uses no draw, so the sequence stays where it was.
    if (b <= a) return a;
    // Widened first because b - a can overflow int.
    uint64_t span = uint64_t(int64_t(b) - int64_t(a));
    // Lemire's multiply-shift; the tiny bias is irrelevant for a game and keeps one draw per call.
    uint64_t r = (uint64_t(NextU32()) * span) >> 32;
    return int(int64_t(a) + int64_t(r));
}

float Rng::Value() {
    // 24 bits fit a float exactly, so the top draw 0xFFFFFF gives exactly 1.
    return float(NextU32() >> 8) / float(0xFFFFFF);
}

float Rng::Range(float a, float b) {
    return a + (b - a) * Value();
}

Rng& Rng::Game() {
    static Rng instance(1);
    return instance;
}

}  // namespace lumo
