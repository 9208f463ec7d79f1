/*
 * Works out what characters, skins, pets and hearts cost, from numbers read once out of the tuning
 * data with the struct's defaults as fallback. Prices of the random purchases go through Cubed,
 * while skins follow a square of the character id.
 */
#include "game/shop/shop_prices.h"

#include <algorithm>

#include "game/core/tuning.h"

namespace lumo {

ShopPrices ShopPrices::FromTuning() {
    ShopPrices p;
    auto read = [](const char* key, int fallback) {
        // A negative price in the data would pay the player for buying; it reads as the default.
        int v = Tuning::Int(std::string("shop.") + key, fallback);
        return v < 0 ? fallback : v;
    };
    p.characterFirst = read("characterFirstPrice", p.characterFirst);
    p.characterStep = read("characterPriceStep", p.characterStep);
    p.skinOfFirstCharacter = read("skinPriceFirstCharacter", p.skinOfFirstCharacter);
    p.skinStep = read("skinPriceStep", p.skinStep);
    p.skinAdd = read("skinPriceAdd", p.skinAdd);
    p.petFirst = read("petFirstPrice", p.petFirst);
    p.petStep = read("petPriceStep", p.petStep);
    p.heartFirst = read("heartFirstPrice", p.heartFirst);
    p.heartStep = read("heartPriceStep", p.heartStep);
    return p;
}

// The product is formed in 64 bits: 130 items at a step of 1000 already give 2197000000, more than
// a 32-bit int holds.
int64_t ShopPrices::Cubed(int n, int first, int step) {
    if (n <= 0) return std::max(first, 0);
    const int64_t k = n;
    return k * k * k * std::max<int64_t>(step, 0);
}

int64_t ShopPrices::Character(int n) const {
    return Cubed(n, characterFirst, characterStep);
}

// Character 0 has its own flat price. With the defaults, character 2 costs 2 * 2 * 3000 + 100 =
// 12100 per skin.
int64_t ShopPrices::Skin(int charId) const {
    if (charId <= 0) return skinOfFirstCharacter;
    const int64_t i = charId;
    return i * i * skinStep + skinAdd;
}

int64_t ShopPrices::Pet(int owned) const {
    return Cubed(owned, petFirst, petStep);
}

int64_t ShopPrices::HeartModel(int owned) const {
    return Cubed(owned, heartFirst, heartStep);
}

}  // namespace lumo
