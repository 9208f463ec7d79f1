/*
 * Buys multiplier steps through the upgrade buttons and checks the price, the labels, the refusals
 * and what ends up in storage. The buttons live on a canvas in a running game, but coins and
 * multipliers are GameManager statics, which the tests set before creating a button because its
 * labels are read straight away. The last test buys in a separate process on a real database, has
 * it killed, and compares the stored multiplier with the stored coins.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "game/core/game_manager.h"
#include "game/finishes/change_multiplier.h"
#include "platform/scene/game_object.h"
#include "platform/storage/sqlite_database.h"
#include "platform/storage/sqlite_store.h"
#include "platform/storage/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "support/game_fixture.h"
#include "support/kill_harness.h"

namespace lumo {
namespace {

struct UpgradeFixture {
    GameFixture game;
    // Each call makes its own root and canvas, so two buttons share nothing but the GameManager
    // state and its events.
    ChangeMultiplier* Button(Multiplier kind) {
        GameObject* root = game.scene.CreateGameObject("Upgrades");
        root->AddComponent<Canvas>();
        return CreateUpgradeButton(*root, kind, {0.5f, 0.5f}, {0, 0});
    }
};

TEST(Upgrades, PricesRiseWithTheMultiplier) {
    struct Case {
        Multiplier kind;
        float multiplier;
        double price;
    };
    // The price is linear in the current multiplier, 100 times it for coins and 70 times it for
    // hearts: 1.5 gives 150 and 105.
    const Case cases[] = {{Multiplier::coins, 1, 100},  {Multiplier::coins, 1.5f, 150},
                          {Multiplier::coins, 2, 200},  {Multiplier::coins, 7.5f, 750},
                          {Multiplier::hearts, 1, 70},  {Multiplier::hearts, 1.5f, 105},
                          {Multiplier::hearts, 2, 140}, {Multiplier::hearts, 3.5f, 245}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ChangeMultiplier::PriceFor(c.kind, c.multiplier), c.price) << c.multiplier;
}

TEST(Upgrades, BuyingAStepTakesItsPriceAndShowsTheNextOne) {
    UpgradeFixture u;
    GameManager::TotalCoins = 10000;
    GameManager::heartsMultiplier = 1.5f;
    ChangeMultiplier* b = u.Button(Multiplier::hearts);
    EXPECT_EQ(b->multiplierText->text, "1.5x");
    EXPECT_EQ(b->priceText->text, "$105");
    EXPECT_TRUE(b->button->interactable);
    int purchases = 0;
    GameManager::SomethingPurchased.Add(nullptr, [&] { ++purchases; });
    b->button->Click();
    // The step is paid at the multiplier held before it: 1.5 costs 105, and only then does the
    // label move on to 140 for 2.
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 10000 - 105);
    EXPECT_FLOAT_EQ(GameManager::heartsMultiplier, 2.0f);
    EXPECT_EQ(b->multiplierText->text, "2x");
    EXPECT_EQ(b->priceText->text, "$140");
    EXPECT_EQ(purchases, 1);
    // Stored at once, both of them.
    EXPECT_FLOAT_EQ(u.game.values().GetFloat("HeartsMultiplier"), 2.0f);
    EXPECT_DOUBLE_EQ(u.game.values().GetDouble("Coins"), 10000 - 105);
}

TEST(Upgrades, ExactlyThePriceBuysAndLessIsRefusedQuietly) {
    UpgradeFixture u;
    GameManager::TotalCoins = 100;
    ChangeMultiplier* coins = u.Button(Multiplier::coins);
    ChangeMultiplier* hearts = u.Button(Multiplier::hearts);
    EXPECT_TRUE(coins->button->interactable);
    EXPECT_TRUE(coins->notification->activeSelf());
    coins->Use();
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 0);
    EXPECT_FLOAT_EQ(GameManager::coinsMultiplier, 1.5f);
    // Nothing left: both buttons turn grey (the other one refreshed on the purchase).
    EXPECT_FALSE(coins->button->interactable);
    EXPECT_FALSE(hearts->button->interactable);
    EXPECT_FALSE(hearts->notification->activeSelf());
    int purchases = 0;
    GameManager::SomethingPurchased.Add(nullptr, [&] { ++purchases; });
    // Use() is called directly, not through Click(), so the refusal is tested in the purchase
    // itself and not just in the grey button.
    hearts->Use();
    coins->Use();
    EXPECT_EQ(purchases, 0);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 0);
    EXPECT_FLOAT_EQ(GameManager::heartsMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(GameManager::coinsMultiplier, 1.5f);
    // Coins earned on the run make it affordable again.
    GameManager::ChangeCoins.Invoke(200);
    // 200 coins cover the 70 for hearts, and the button must notice without a purchase to refresh
    // it.
    EXPECT_TRUE(hearts->button->interactable);
}

// Coins left after k hearts steps from a multiplier of 1.
double CoinsAfter(double start, int steps) {
    double c = start;
    // Step i is paid at 1 + 0.5i: two steps from 1000 cost 70 and 105 and leave 825.
    for (int i = 0; i < steps; ++i)
        c -= int(ChangeMultiplier::PriceFor(Multiplier::hearts, 1.0f + 0.5f * float(i)));
    return c;
}

// Enough that the buyer does not run dry: step i costs 70 + 35i, so even 100 steps take only
// 180250.
constexpr double kStartCoins = 1e8;

// Buys hearts steps for ever, telling the parent after each purchase has returned.
[[noreturn]] void BuyForever(const std::string& dir, int fd) {
    GameFixture game([&](Scene& s) {
        // _exit ends the process at once without running destructors, and the different codes tell
        // the parent which step failed.
        if (!s.System<Storage>().Open(dir)) _exit(3);
        KeyValueStore& v = s.System<Storage>().values();
        // Seeded only in the first round; later rounds go on from what the killed process left
        // behind.
        if (!v.HasKey("Coins")) v.SetDouble("Coins", kStartCoins);
    });
    if (GameManager::TotalCoins <= 0) _exit(4);
    GameObject* root = game.scene.CreateGameObject("Upgrades");
    root->AddComponent<Canvas>();
    ChangeMultiplier* b = CreateUpgradeButton(*root, Multiplier::hearts, {0.5f, 0.5f}, {0, 0});
    for (;;) {
        b->Use();
        char tick = 1;
        // One unbuffered byte per finished purchase. A failed write is the loop's own way out.
        if (write(fd, &tick, 1) != 1) _exit(6);
    }
}

// kill -9 at any moment of a purchase: the store holds a multiplier and exactly the coins its
// steps cost, never a step without its price or a price without its step.
TEST(Upgrades, AKilledPurchaseKeepsTheStepAndItsCoinsTogether) {
    // The process id keeps test runs at the same time out of each other's directory.
    std::string dir =
        (std::filesystem::temp_directory_path() / ("lumo_upgrade_kill_" + std::to_string(getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    int acknowledged = 0;
    // All rounds share one directory, so each kill lands on a store that has already survived the
    // ones before.
    for (int buysBeforeKill : {1, 3, 7, 15, 31}) {
        SCOPED_TRACE("kill after " + std::to_string(buysBeforeKill) + " purchases");
        test::KillRound round = test::KillAfterAcks(buysBeforeKill, [&](int fd) { BuyForever(dir, fd); });
        int seen = round.acks;
        ASSERT_EQ(seen, buysBeforeKill) << "the buying process stopped on its own, status " << round.status;
        acknowledged += seen;

        // Opened afresh from the file, so the checks see what reached storage and not the dead
        // process's memory.
        auto db = SqliteDatabase::Open(dir + "/" + Storage::kFileName);
        ASSERT_TRUE(db);
        SqliteStore store(db, "progress");
        float m = store.GetFloat("HeartsMultiplier", 1.0f);
        // Rounding absorbs float error: a multiplier of 2.5 is 1.5 / 0.5 = 3 steps.
        int steps = int(std::lround((m - 1.0f) / 0.5f));
        EXPECT_GE(steps, acknowledged) << "a purchase reported done was lost";
        EXPECT_DOUBLE_EQ(store.GetDouble("Coins"), CoinsAfter(kStartCoins, steps)) << "multiplier " << m;
        // The kill may come after a purchase was stored but before it was reported, so the next
        // round counts from the stored steps. If 1 was reported and 2 stored, three more reports
        // require at least 5.
        acknowledged = steps;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumo
