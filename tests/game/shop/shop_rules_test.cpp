#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/shop/item_shops.h"
#include "game/shop/prize_pool.h"
#include "game/shop/shop_prices.h"
#include "platform/core/rng.h"

namespace lumo {
namespace {

TEST(ShopRules, PricesOfEachKind) {
    const ShopPrices p;
    struct Case {
        int n;
        int64_t character, pet, heart;
    };
    for (const Case& c : {Case{0, 100, 150, 300}, Case{1, 1000, 700, 1000}, Case{2, 8000, 5600, 8000},
                          Case{3, 27000, 18900, 27000}, Case{8, 512000, 358400, 512000}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(p.Character(c.n), c.character);
        EXPECT_EQ(p.Pet(c.n), c.pet);
        EXPECT_EQ(p.HeartModel(c.n), c.heart);
    }
    // Skins: index 1 is free; every other one costs the same for one character.
    EXPECT_EQ(p.SkinAt(0, 1), 0);
    EXPECT_EQ(p.SkinAt(0, 2), 500);
    EXPECT_EQ(p.SkinAt(1, 0), 3100);
    EXPECT_EQ(p.SkinAt(2, 3), 12100);
    EXPECT_EQ(p.SkinAt(3, 2), 27100);
}

TEST(ShopRules, RandomPurchaseDrawsOnlyWhatIsNotOwned) {
    Rng::Game().Seed(3);
    EXPECT_EQ(DrawUnowned({}, 9), 1);  // the first one bought is always id 1
    EXPECT_EQ(DrawUnowned({0, 2}, 9), 1);
    std::vector<int> owned{1};
    for (int i = 0; i < 8; ++i) {
        int id = DrawUnowned(owned, 9);
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 9);
        EXPECT_FALSE(Owns(owned, id)) << id;
        owned.push_back(id);
    }
    EXPECT_EQ(std::set<int>(owned.begin(), owned.end()).size(), 9u);
    EXPECT_EQ(DrawUnowned(owned, 9), -1);
    // A damaged list with ids outside the range or twice still ends, and counts each id once.
    std::vector<int> damaged{1, 1, 42, -3, 0, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(OwnedCount(damaged, 9), 8);
    EXPECT_EQ(DrawUnowned(damaged, 9), 8);
}

TEST(ShopRules, PrizeKindFallsThroughWhatIsExhausted) {
    struct Case {
        float roll;
        int charsLeft, petsOwned, petsLeft, heartsOwned, heartsLeft;
        PrizeKind want;
    };
    const Case cases[] = {
        {0.1f, 10, 0, 9, 1, 8, PrizeKind::Coins},      // 30 % of draws are coins
        {0.5f, 4, 0, 9, 1, 8, PrizeKind::Character},   // four or more characters left
        {0.5f, 3, 4, 5, 1, 8, PrizeKind::Pet},         // then pets up to five
        {0.5f, 3, 5, 4, 1, 8, PrizeKind::HeartModel},  // then heart looks up to five
        {0.5f, 3, 5, 4, 5, 4, PrizeKind::Coins},       // then always coins
        {0.5f, 0, 4, 0, 1, 8, PrizeKind::HeartModel},  // no pet left though fewer than five owned
        {0.5f, 0, 9, 0, 1, 0, PrizeKind::Coins},       // no heart look left either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PrizeKindName(c.want));
        EXPECT_EQ(ChoosePrizeKind(c.roll, c.charsLeft, c.petsOwned, c.petsLeft, c.heartsOwned, c.heartsLeft),
                  c.want);
    }
}

}  // namespace
}  // namespace lumo
