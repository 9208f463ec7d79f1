#pragma once
#include <cstdint>

namespace lumo {

// The seeded game RNG (xoshiro128**, seeded through splitmix64). Written out by hand so a seed
// gives the same sequence with every compiler and standard library.
class Rng {
  public:
    explicit Rng(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t GetSeed() const { return seed_; }

    uint32_t NextU32();
    // [a, b) for ints; returns a when the range is empty.
    int Range(int a, int b);
    // [a, b] inclusive for floats.
    float Range(float a, float b);
    // [0, 1] inclusive.
    float Value();

    // The one game-wide instance every game draw goes through.
    static Rng& Game();

  private:
    uint64_t seed_ = 1;
    uint32_t s_[4] = {};
};

}  // namespace lumo
