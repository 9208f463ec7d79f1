/*
 * Walks the game through its states, from start-up over playing to a finish, a game over, a
 * restart or the next level. Tests raise hub events as the game would, let time pass through the
 * fixture where a step is delayed, then read the state, the stored values and the dialog. Several
 * events are raised twice, because repeating one must not store or schedule anything again. The
 * state is static and a new scene resets it, so each test starts with its own fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/ui/popup.h"
#include "platform/input/input.h"
#include "platform/ui/label.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

class FlowTest : public ::testing::Test {
  protected:
    GameFixture game;
    // Adds a listener that counts raises from now on and returns a number to pass to Seen. Each
    // count has its own heap int, so the pointer inside the handler stays good when counters_
    // grows and moves its elements.
    int Count(Event<>& e) {
        auto* n = new int(0);
        counters_.emplace_back(n);
        e.Add(nullptr, [n] { ++*n; });
        return int(counters_.size() - 1);
    }
    int Seen(int counter) const { return *counters_[size_t(counter)]; }

  private:
    // Owns the ints that the hub handlers write to, so an entry must not be removed while its
    // event can still be raised.
    std::vector<std::unique_ptr<int>> counters_;
};

TEST_F(FlowTest, StartUpLoadsTheGameAndReachesLevelStart) {
    EXPECT_EQ(GameManager::gameState, GameState::LevelStart);
    EXPECT_EQ(GameManager::Level, 1);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 0.0);
    EXPECT_FLOAT_EQ(GameManager::heartsMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(GameManager::coinsMultiplier, 1.0f);
    EXPECT_EQ(GameManager::CurrentLoveLevel, 1);
    EXPECT_EQ(GameManager::finishType, FinishType::none);
}

// Starting a level is a save moment. The first start stores 40; the second comes while already
// playing and must be ignored, so 75 stays out of the store.
TEST_F(FlowTest, SecondLevelStartedChangesAndStoresNothing) {
    GameManager::TotalCoins = 40;
    GameManager::LevelStarted.Invoke();
    EXPECT_EQ(GameManager::gameState, GameState::LevelPlaying);
    EXPECT_DOUBLE_EQ(game.values().GetDouble("Coins"), 40.0);

    GameManager::TotalCoins = 75;
    GameManager::LevelStarted.Invoke();
    EXPECT_EQ(GameManager::gameState, GameState::LevelPlaying);
    EXPECT_DOUBLE_EQ(game.values().GetDouble("Coins"), 40.0);
}

// LevelEnding only picks the branch for finishType. The gun gets its load event and keeps the
// playing state, while Ballon enters BallonInflating at once and then follows its own events
// through moving to pop.
TEST_F(FlowTest, LevelEndingFollowsTheFinishKind) {
    int gunLoads = Count(GameManager::GunLoad);
    int inflates = Count(GameManager::BallonInflate);

    GameManager::LevelStarted.Invoke();
    GameManager::LevelEnding.Invoke();  // no finish set up: the run goes on
    EXPECT_EQ(GameManager::gameState, GameState::LevelPlaying);

    GameManager::finishType = FinishType::Gun;
    GameManager::LevelEnding.Invoke();
    EXPECT_EQ(Seen(gunLoads), 1);
    EXPECT_EQ(GameManager::gameState, GameState::LevelPlaying);  // the gun sets its own state

    GameManager::finishType = FinishType::Ballon;
    GameManager::LevelEnding.Invoke();
    EXPECT_EQ(Seen(inflates), 1);
    EXPECT_EQ(GameManager::gameState, GameState::BallonInflating);
    GameManager::BallonStartMoving.Invoke();
    EXPECT_EQ(GameManager::gameState, GameState::BallonMoving);
    GameManager::BallonPop.Invoke();
    EXPECT_EQ(GameManager::gameState, GameState::BallonPop);
}

TEST_F(FlowTest, TwoLevelFinishedRunTheEndStepsOnce) {
    int statusAnims = Count(GameManager::DoStatusAnims);
    GameManager::LevelStarted.Invoke();
    GameManager::TotalCoins = 12;
    GameManager::LevelFinished.Invoke();
    // Changed between the two raises so that a second save would show: the store must still hold
    // 12.
    GameManager::TotalCoins = 99;
    GameManager::LevelFinished.Invoke();
    EXPECT_EQ(GameManager::gameState, GameState::LevelFinished);
    EXPECT_DOUBLE_EQ(game.values().GetDouble("Coins"), 12.0);

    game.Seconds(0.9f);
    EXPECT_EQ(Seen(statusAnims), 0);  // the level-end screen waits a second
    game.Seconds(0.2f);
    EXPECT_EQ(Seen(statusAnims), 1);
    // Long enough for a delayed step from the second LevelFinished to have run as well, had one
    // been scheduled.
    game.Seconds(2.0f);
    EXPECT_EQ(Seen(statusAnims), 1);
}

TEST_F(FlowTest, NextLevelRaisesChangeLevelOnceAndStoresIt) {
    std::vector<int> changes;
    GameManager::ChangeLevel.Add(nullptr, [&](int v) { changes.push_back(v); });
    GameManager::LevelStarted.Invoke();
    // Seven is past the five hearts that arm the game over, so the canGameOver check below has
    // something to clear.
    GameManager::ChangeHearts.Invoke(7);
    GameManager::MICoinsMultiplier = 3;
    GameManager::finishType = FinishType::Gun;
    GameManager::LevelFinished.Invoke();

    // Goes through ChangeLevel with a step of 1, not a level number: level 1 becomes 2 and is
    // stored at once.
    GameManager::LevelLoadNext.Invoke();
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(GameManager::Level, 2);
    EXPECT_EQ(game.values().GetInt("Level"), 2);
    // The run values start over for the new level.
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 0.0f);
    EXPECT_FLOAT_EQ(GameManager::MICoinsMultiplier, 1.0f);
    EXPECT_EQ(GameManager::finishType, FinishType::none);
    EXPECT_FALSE(game.gm().canGameOver);

    EXPECT_TRUE(game.StartLevel());
}

// The sum is held between 1 and the largest int: one more at the top stays there instead of
// wrapping, and 3 - 10 gives 1, which is also what gets stored.
TEST_F(FlowTest, LevelNumberStaysInRange) {
    GameManager::Level = 2147483647;  // e.g. read from a damaged store
    GameManager::ChangeLevel.Invoke(1);
    EXPECT_EQ(GameManager::Level, 2147483647);
    GameManager::Level = 3;
    GameManager::ChangeLevel.Invoke(-10);
    EXPECT_EQ(GameManager::Level, 1);
    EXPECT_EQ(game.values().GetInt("Level"), 1);
}

TEST_F(FlowTest, GameOverTwiceChangesNothingTheSecondTime) {
    int gameOvers = Count(GameManager::LevelGameOver);
    GameManager::LevelStarted.Invoke();
    GameManager::ChangeHearts.Invoke(5);
    GameManager::ChangeHearts.Invoke(-5);
    EXPECT_EQ(GameManager::gameState, GameState::LevelGameOver);
    GameManager::LevelGameOver.Invoke();  // e.g. while the first game-over dialog is open
    // The hub still passes the second raise to its listeners, the first having come from the
    // hearts reaching zero. A listener that must act once has to guard itself.
    EXPECT_EQ(Seen(gameOvers), 2);
    EXPECT_EQ(GameManager::gameState, GameState::LevelGameOver);
}

// Six hearts arm the game over and losing them raises it. Confirming the dialog must then leave a
// level that can be started with no hearts carried over.
TEST_F(FlowTest, GameOverDialogOffersToTryAgain) {
    // Checked with ASSERT because the pointer is dereferenced further down.
    ASSERT_NE(Popup::Instance, nullptr);
    GameManager::LevelStarted.Invoke();
    GameManager::ChangeHearts.Invoke(6);
    GameManager::ChangeHearts.Invoke(-6);
    ASSERT_EQ(GameManager::gameState, GameState::LevelGameOver);
    game.Seconds(3.0f);  // the dialog waits 2.5 s so the loss can be seen
    Popup& popup = *Popup::Instance;
    ASSERT_TRUE(popup.DialogOpen());
    EXPECT_EQ(popup.title->text, "Game Over!");
    EXPECT_EQ(popup.ConfirmText(), "Try again");
    EXPECT_NE(popup.description->text.find("doesn't like"), std::string::npos);
    popup.ButtonClick();
    EXPECT_TRUE(game.StartLevel());
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 0.0f);
}

TEST_F(FlowTest, RestartButtonAsksFirst) {
    GameManager::LevelStarted.Invoke();
    game.gm().RestartLevel();
    // Far shorter than the game over wait, as this dialog opens without that delay.
    game.Seconds(0.5f);
    Popup& popup = *Popup::Instance;
    ASSERT_TRUE(popup.DialogOpen());
    EXPECT_EQ(popup.title->text, "Restart level?");
    EXPECT_EQ(GameManager::gameState, GameState::LevelPlaying);  // nothing happens until confirmed
    // Stands for the player's confirmation; only now is the level put back.
    popup.ButtonClick();
    EXPECT_TRUE(game.StartLevel());
}

TEST_F(FlowTest, RestartPutsTheRunBackAndTheLevelIsReadyAgain) {
    GameManager::LevelStarted.Invoke();
    // Twelve hearts pass the 10 that level 1 asks for, so there is a love level to undo. The level
    // number must not move, since a restart repeats the same level.
    GameManager::ChangeHearts.Invoke(12);
    EXPECT_EQ(GameManager::CurrentLoveLevel, 2);
    game.gm().DoRestartLevel();
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 0.0f);
    EXPECT_EQ(GameManager::CurrentLoveLevel, 1);
    EXPECT_EQ(GameManager::Level, 1);
    EXPECT_TRUE(game.StartLevel());
}

// Level 4 is too early and leaves the flag down, while level 5 sets it. OnLevelReady is called
// directly, so no levels have to be played to get there.
TEST_F(FlowTest, RatingIsAskedAtMostOncePerRunOfTheApp) {
    GameManager::Level = 4;
    game.gm().OnLevelReady();
    EXPECT_FALSE(game.gm().ratingRequested);
    GameManager::Level = 5;
    game.gm().OnLevelReady();
    EXPECT_TRUE(game.gm().ratingRequested);
}

TEST_F(FlowTest, SpaceStepsThePlatformsOnlyWithCheats) {
    int colours = Count(GameManager::RandomPlatformColor);
    // The key goes down after BeginFrame and before the loop runs, so the press belongs to the
    // frame the game reads. Letting it go afterwards makes the next call a new press and not a
    // held key.
    auto pressSpace = [&] {
        Input::BeginFrame();
        Input::KeyDown("Space");
        game.loop.Frame(GameFixture::kFrame);
        Input::KeyUp("Space");
    };
    game.gm().cheatsOn = false;
    pressSpace();
    EXPECT_EQ(Seen(colours), 0);
    game.gm().cheatsOn = true;
    pressSpace();
    EXPECT_EQ(Seen(colours), 1);
}

// Both fixtures are alive here, yet they share one static hub. Building the second drops the
// handler added under the first, and the game's own handlers are in place again, as the change to
// LevelPlaying shows.
TEST_F(FlowTest, HubListenersOfAnOldSceneDoNotHearANewOne) {
    int heard = 0;
    GameManager::LevelStarted.Add(nullptr, [&] { ++heard; });
    GameFixture second;  // a new scene resets the hub
    GameManager::LevelStarted.Invoke();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(GameManager::gameState, GameState::LevelPlaying);
}

}  // namespace
}  // namespace lumo
