/*
 * Checks how hearts and coins grow, shrink and are stored, by raising hub events or calling
 * GameManager and reading its statics. A change passes through the multipliers, is added to the
 * total, and is announced by a second event that the log records. Hearts also drive the love level
 * and, once five have been reached, the game over. Totals, multipliers and state are static, so
 * loops over several cases must reset whatever an earlier case left behind.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/game_manager.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

// Records every raise of the hub events the economy announces.
struct EconomyLog {
    std::vector<int> loveLevels;
    std::vector<float> heartsDeltas;
    std::vector<float> coinsDeltas;
    int gameOvers = 0;
    // The handlers keep a pointer to this log, so it must stay at one address and live for as long
    // as events are raised.
    EconomyLog() {
        GameManager::LoveLevelChanged.Add(nullptr, [this](int l) { loveLevels.push_back(l); });
        GameManager::HeartsChanged.Add(nullptr, [this](float d) { heartsDeltas.push_back(d); });
        GameManager::CoinsChanged.Add(nullptr, [this](float d) { coinsDeltas.push_back(d); });
        GameManager::LevelGameOver.Add(nullptr, [this] { ++gameOvers; });
    }
};

class EconomyTest : public ::testing::Test {
  protected:
    GameFixture game;
    // Declared after game on purpose: building a scene resets the hub, which would drop handlers
    // added before it.
    EconomyLog log;
    void Playing() { GameManager::LevelStarted.Invoke(); }
};

struct LoveCase {
    const char* name;
    float heartsMultiplier;
    // Runs in step with loveAfterEach: entry i there is the level expected right after change i,
    // so both lists need the same length.
    std::vector<int> changes;
    std::vector<int> loveAfterEach;
};

// Thresholds for leaving levels 1, 2 and 3 are 10, 40 and 90 hearts, scaled by the multiplier. At
// 1.5 they are 15, 60 and 135: the last case collects 13.5, 15, 58.5 and 73.5 hearts, giving
// levels 1, 2, 2 and 3.
TEST_F(EconomyTest, LoveLevelMovesOneStepPerChange) {
    const std::vector<LoveCase> cases = {
        {"nine hearts stay at 1, the tenth reaches 2, one less drops back",
         1.0f,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, -1},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1}},
        {"a big gain moves only one step, the next change moves again", 1.0f, {50, 1}, {2, 3}},
        {"a big loss moves only one step down", 1.0f, {50, 1, 1, -52}, {2, 3, 3, 2}},
        {"upgraded hearts count 1.5 each against higher thresholds", 1.5f, {9, 1, 29, 10}, {1, 2, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts hearts and love level back to the start. Without it the third case would begin at
        // level 3, where the second one ended.
        game.gm().ResetLevel();
        GameManager::heartsMultiplier = c.heartsMultiplier;
        for (size_t i = 0; i < c.changes.size(); ++i) {
            GameManager::ChangeHearts.Invoke(c.changes[i]);
            EXPECT_EQ(GameManager::CurrentLoveLevel, c.loveAfterEach[i]) << "after change " << i;
        }
    }
}

TEST_F(EconomyTest, TopLoveLevelAnnouncesItselfAgain) {
    // Written straight to the statics, so nothing is announced yet and the log holds only what the
    // next change raises. 200 hearts are already past the 160 that level 4 asks for.
    GameManager::CurrentHearts = 200;
    GameManager::CurrentLoveLevel = 4;
    GameManager::ChangeHearts.Invoke(1);
    EXPECT_EQ(GameManager::CurrentLoveLevel, 4);
    EXPECT_EQ(log.loveLevels, std::vector<int>{4});
}

TEST_F(EconomyTest, HeartsAreMultipliedAndAnnouncedAfterMultipliers) {
    GameManager::heartsMultiplier = 1.5f;
    GameManager::MIHeartsMultiplier = 2.0f;
    // 3 * 1.5 * 2 = 9, and listeners get that 9, not the 3 that was raised.
    GameManager::ChangeHearts.Invoke(3);
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 9.0f);
    ASSERT_EQ(log.heartsDeltas.size(), 1u);
    EXPECT_FLOAT_EQ(log.heartsDeltas[0], 9.0f);
}

struct GameOverCase {
    const char* name;
    std::vector<int> changes;
    // Also decides the expected end state: above zero, the run must finish in LevelGameOver.
    int gameOvers;
    float heartsAfter;
};

// In the first case hearts go 5, 2, -1: five arms the game over, the fall below zero raises it,
// and the total is then set to 0. With 4 and -5 the total also falls below zero, but nothing was
// armed.
TEST_F(EconomyTest, GameOverIsArmedAtFiveHearts) {
    const std::vector<GameOverCase> cases = {
        {"five reached, then two losses: the second ends the run", {5, -3, -3}, 1, 0},
        {"never reached five: falling to zero is not game over", {4, -5}, 0, 0},
        {"hearts at zero before arming, losses change nothing", {-1, -1}, 0, 0},
        {"further losses after game over raise it no more", {5, -5, -1, -1}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have ended in game over or still be playing, and LevelStarted has to
        // begin from LevelStart.
        GameManager::gameState = GameState::LevelStart;
        game.gm().ResetLevel();
        Playing();
        // The log lives for the whole test, so its count is cleared to cover this case alone.
        log.gameOvers = 0;
        for (int v : c.changes) GameManager::ChangeHearts.Invoke(v);
        EXPECT_EQ(log.gameOvers, c.gameOvers);
        EXPECT_FLOAT_EQ(GameManager::CurrentHearts, c.heartsAfter);
        EXPECT_EQ(GameManager::gameState == GameState::LevelGameOver, c.gameOvers > 0);
    }
}

TEST_F(EconomyTest, GameOverHandlersRunBeforeTheHeartsAreClamped) {
    // Starts at a value the handler cannot see here, so a handler that never ran fails the check
    // too.
    float seen = 1;
    GameManager::LevelGameOver.Add(nullptr, [&] { seen = GameManager::CurrentHearts; });
    Playing();
    GameManager::ChangeHearts.Invoke(5);
    GameManager::ChangeHearts.Invoke(-8);
    // 5 - 8 = -3: a game over handler that reads the hearts must be ready for a negative total.
    EXPECT_FLOAT_EQ(seen, -3.0f);
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 0.0f);
}

TEST_F(EconomyTest, CoinsFromPickupsUseBothMultipliersAndTheCap) {
    GameManager::coinsMultiplier = 1.5f;
    GameManager::MICoinsMultiplier = 2.0f;
    GameManager::ChangeCoins.Invoke(2);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 6.0);
    EXPECT_EQ(log.coinsDeltas, std::vector<float>{6.0f});

    GameManager::TotalCoins = GameManager::kMaxAmount - 1;
    // Worth 300 after both multipliers, with room for only 1 below the cap, so the excess is lost.
    GameManager::ChangeCoins.Invoke(100);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, GameManager::kMaxAmount);
}

TEST_F(EconomyTest, SingleCoinsStillCountAboveFloatPrecision) {
    GameManager::TotalCoins = 16777216.0;  // 2^24: a float total would stop growing here
    // Pickups and direct payments take different paths, and both must keep the total in double: 3
    // + 1 single coins land exactly on 16777220.
    for (int i = 0; i < 3; ++i) GameManager::ChangeCoins.Invoke(1);
    GameManager::PlusCoins(1);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 16777220.0);
}

TEST_F(EconomyTest, PlusAndMinusCoinsIgnoreMultipliersAndNeverGoNegative) {
    // Would make the 50 below count as 150 if PlusCoins applied it.
    GameManager::coinsMultiplier = 3;
    GameManager::TotalCoins = 100;
    GameManager::PlusCoins(50);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 150.0);
    // More than the 150 held, so the total stops at zero.
    GameManager::MinusCoins(500);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 0.0);
    // The amount taken is announced as it was asked, not its negative.
    EXPECT_EQ(log.coinsDeltas, (std::vector<float>{50.0f, 500.0f}));
    // Neither stores the total: that waits for the next save moment.
    EXPECT_FALSE(game.values().HasKey("Coins"));
}

TEST_F(EconomyTest, MysteryCards) {
    GameManager::coinsMultiplier = 1.5f;
    // A coin multiplier card doubles every pickup for the rest of the run...
    game.gm().UseMysteryCard({MysteryItemType::xItem, MysteryItemGive::coins, 2.0f, 0});
    GameManager::ChangeCoins.Invoke(1);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 3.0);
    // ...until a gift card, which cancels it and pays through the upgrade multiplier only.
    game.gm().UseMysteryCard({MysteryItemType::giveItem, MysteryItemGive::coin, 0, 10.9f});
    EXPECT_FLOAT_EQ(GameManager::MICoinsMultiplier, 1.0f);
    // The gift's 10.9 loses its fraction before the upgrade multiplier: 10 * 1.5 = 15. Multiplying
    // first would give 16.35.
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 3.0 + 15.0);

    game.gm().UseMysteryCard({MysteryItemType::xItem, MysteryItemGive::hearts, 3.0f, 0});
    EXPECT_FLOAT_EQ(GameManager::MIHeartsMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(GameManager::MICoinsMultiplier, 1.0f);
    // The gift cancels the triple before it pays, so 4 hearts arrive and not 12.
    game.gm().UseMysteryCard({MysteryItemType::giveItem, MysteryItemGive::heart, 0, 4});
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 4.0f);
    // An unknown kind of gift only cancels the earlier card.
    GameManager::MIHeartsMultiplier = 5;
    game.gm().UseMysteryCard({MysteryItemType::giveItem, MysteryItemGive(7), 0, 4});
    EXPECT_FLOAT_EQ(GameManager::MIHeartsMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 4.0f);
}

// MinusCoins alone stores nothing. The multiplier events save the coin total along with the
// upgrade, so the price must be taken before they are raised, or the store would keep the upgrade
// with the unpaid total.
TEST_F(EconomyTest, UpgradesAreStoredTogetherWithTheCoinsPaid) {
    GameManager::TotalCoins = 1000;
    GameManager::MinusCoins(300);  // the upgrade button takes the price, then raises the event
    GameManager::ChangeHeartsMultiplier.Invoke(0.5f);
    GameManager::ChangeCoinsMultiplier.Invoke(0.5f);
    EXPECT_FLOAT_EQ(GameManager::heartsMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(GameManager::coinsMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(game.values().GetFloat("HeartsMultiplier"), 1.5f);
    EXPECT_FLOAT_EQ(game.values().GetFloat("CoinsMultiplier"), 1.5f);
    EXPECT_DOUBLE_EQ(game.values().GetDouble("Coins"), 700.0);
}

// The rows follow 10 * multiplier * level squared: 1.5 at level 4 needs 240, and the level below
// it 135. Level 1 has nothing below it, so its previous value is 0.
TEST_F(EconomyTest, DerivedLoveValues) {
    struct Row {
        float hm;
        int love;
        int needed, previous;
    };
    for (Row r : {Row{1, 1, 10, 0}, Row{1, 2, 40, 10}, Row{1, 3, 90, 40}, Row{1, 4, 160, 90},
                  Row{1.5f, 1, 15, 0}, Row{1.5f, 2, 60, 15}, Row{1.5f, 4, 240, 135}}) {
        GameManager::heartsMultiplier = r.hm;
        GameManager::CurrentLoveLevel = r.love;
        EXPECT_EQ(GameManager::CurrentNeededLove(), r.needed) << r.hm << " " << r.love;
        EXPECT_EQ(GameManager::PreviousNeededLove(), r.previous) << r.hm << " " << r.love;
    }
    GameManager::CurrentHeartsMultiplier = 3;
    GameManager::CurrentHearts = 12.9f;
    // The hearts lose their fraction before the multiplication: 12 * 3 = 36, where 12.9 * 3 would
    // give 38.
    EXPECT_EQ(GameManager::FinalLovePoints(), 36);
    // Huge values stay at the top of the range instead of wrapping to negative love points.
    GameManager::CurrentHeartsMultiplier = 10;
    GameManager::CurrentHearts = float(GameManager::kMaxAmount);
    EXPECT_EQ(GameManager::FinalLovePoints(), 2147483647);
    GameManager::heartsMultiplier = 1e9f;
    GameManager::CurrentLoveLevel = 4;
    EXPECT_EQ(GameManager::CurrentNeededLove(), 2147483647);
}

// The id goes up every five levels: 5 to 9 give 1, and 25 to 29 give 5. Level 30 would be the
// sixth step and wraps to 1, never back to the 0 of the first four levels. The largest int checks
// that the arithmetic does not overflow.
TEST_F(EconomyTest, LevelDecorIdRunsThroughOneToFiveAfterThirtyLevels) {
    const std::vector<std::pair<int, int>> rows = {{1, 0},  {4, 0},  {5, 1},  {29, 5},        {30, 1},
                                                   {54, 5}, {55, 1}, {60, 2}, {2147483647, 4}};
    for (auto [level, decor] : rows) {
        GameManager::Level = level;
        EXPECT_EQ(game.gm().LevelDecorIdClamped5(), decor) << "level " << level;
    }
}

}  // namespace
}  // namespace lumo
