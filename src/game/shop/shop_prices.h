#pragma once
#include <cstdint>

namespace lumo {

// What the shops ask. A random purchase costs n^3 x step coins with n items of its kind owned,
// and a price of its own before the first one; a skin costs the same for every skin of one
// character. The numbers are data (assets/tuning.json, "shop"); these are the fallbacks.
struct ShopPrices {
    int characterFirst = 100;
    int characterStep = 1000;
    int skinOfFirstCharacter = 500;
    int skinStep = 3000;
    int skinAdd = 100;
    int petFirst = 150;
    int petStep = 700;
    int heartFirst = 300;
    int heartStep = 1000;

    static ShopPrices FromTuning();

    // n = characters purchased.
    int64_t Character(int n) const;
    // The price of every skin of character `charId` but the free one (index 1).
    int64_t Skin(int charId) const;
    int64_t SkinAt(int charId, int skinId) const { return skinId == 1 ? 0 : Skin(charId); }
    int64_t Pet(int owned) const;
    int64_t HeartModel(int owned) const;

    // n^3 x step, or `first` for n = 0; never below 0.
    static int64_t Cubed(int n, int first, int step);
};

}  // namespace lumo
