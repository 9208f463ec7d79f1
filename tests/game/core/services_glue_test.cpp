/*
 * Checks which calls the game makes to ads, analytics, notifications, rating, haptics and the game
 * service as its events fire. The fixture class installs the fakes while the scene is being set
 * up, so calls made at start-up are recorded as well. Tests then invoke events or call a fake
 * directly, and read back counts, order and arguments. Records pile up from the start, so a test
 * comparing a full list either does it first or clears the fake beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/ui/popup.h"
#include "platform/path/level_generator.h"
#include "platform/services/fakes.h"
#include "platform/services/services.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

// The real scene with every outside service replaced by a recording fake.
class ServicesGlue : public ::testing::Test {
  protected:
    // Must stay declared before game: members are initialised in this order, and game's set-up
    // callback assigns to fakes. The other way round it would write to an object not yet
    // constructed.
    ServiceFakes fakes;
    GameFixture game{[this](Scene& s) { fakes = s.System<Services>().UseFakes(); }};

    // Shares its name with the scope that holds the event constants. In
    // Analytics(Analytics::kLevelStart) the lookup before :: ignores functions, so both uses work.
    int Analytics(const char* name) const { return fakes.analytics->Count(name); }
};

TEST_F(ServicesGlue, StartUpSchedulesOneDailyReminderAndSignsIn) {
    // The order counts: a CancelAll after ScheduleRepeating would wipe the new reminder, and
    // without it repeats from earlier runs could add up.
    EXPECT_EQ(fakes.notifications->Names(),
              (std::vector<std::string>{"GrantDataPrivacyConsent", "CancelAll", "ScheduleRepeating"}));
    const ServiceCall* reminder = fakes.notifications->Last("ScheduleRepeating");
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->args["title"], "Lumo House is waiting!");
    // First after 300 seconds, which is five minutes, then every 86400 seconds, which is one day.
    EXPECT_DOUBLE_EQ(reminder->args["firstSeconds"].get<double>(), 300.0);
    EXPECT_DOUBLE_EQ(reminder->args["repeatSeconds"].get<double>(), 86400.0);
    EXPECT_EQ(fakes.gameServices->Count("Login"), 1);
}

TEST_F(ServicesGlue, LevelStartIsCountedOnceAndSavesReportTheCoins) {
    GameManager::TotalCoins = 12.9;
    GameManager::LevelStarted.Invoke();
    // A second start of the same level: the level start and the coin report stay at one, while the
    // banner is shown again.
    GameManager::LevelStarted.Invoke();
    EXPECT_EQ(Analytics(Analytics::kLevelStart), 1);
    EXPECT_EQ(Analytics(Analytics::kEarnVirtualCurrency), 1);
    const ServiceCall* earn = fakes.analytics->Last(Analytics::kEarnVirtualCurrency);
    EXPECT_EQ(earn->args[Analytics::kValue], 12);  // truncated
    EXPECT_EQ(earn->args[Analytics::kVirtualCurrencyName], "LumoCoin");
    // Each run gets one fresh banner.
    EXPECT_EQ(fakes.ads->Count("ShowBanner"), 2);
    EXPECT_TRUE(fakes.ads->bannerShowing);
}

TEST_F(ServicesGlue, FinishAndNextLevelReportOnce) {
    GameManager::LevelStarted.Invoke();
    GameManager::LevelFinished.Invoke();
    GameManager::LevelFinished.Invoke();
    EXPECT_EQ(Analytics(Analytics::kLevelEnd), 1);
    const ServiceCall* end = fakes.analytics->Last(Analytics::kLevelEnd);
    // The end event carries the level just played, 1. The leaderboard further down gets the level
    // reached by then, 2.
    EXPECT_EQ(end->args[Analytics::kValue], 1);
    EXPECT_EQ(end->args[Analytics::kVirtualCurrencyName], "CurrentLevel");

    GameManager::LevelLoadNext.Invoke();
    EXPECT_EQ(Analytics(Analytics::kLevelUp), 1);
    EXPECT_EQ(fakes.ads->interstitialsShown, 1);
    const ServiceCall* board = fakes.gameServices->Last("ReportLeaderboard");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->args["value"], 2);
}

TEST_F(ServicesGlue, NoInterstitialLoadedMeansNoneShownAndTheGameGoesOn) {
    fakes.ads->interstitialReady = false;
    GameManager::LevelLoadNext.Invoke();
    EXPECT_EQ(fakes.ads->Count("ShowInterstitial"), 0);
    EXPECT_EQ(GameManager::Level, 2);
}

TEST_F(ServicesGlue, RatingIsAskedOnceOnLevelFiveAndNeverAgainInThisRun) {
    auto ready = [&] { LevelGenerator::LevelReady.Invoke(); };
    GameManager::Level = 4;
    ready();
    EXPECT_EQ(fakes.rating->Count("Request"), 0);
    GameManager::Level = 5;
    ready();
    EXPECT_EQ(fakes.rating->Count("Request"), 1);
    // Neither a replay of level 5 nor level 10 afterwards may raise the count above 1.
    game.gm().DoRestartLevel();  // level 5 again
    game.StartLevel();
    GameManager::Level = 10;
    ready();
    EXPECT_EQ(fakes.rating->Count("Request"), 1);
}

TEST_F(ServicesGlue, HeartsCoinsAndTheBalloonPulse) {
    GameManager::LevelStarted.Invoke();
    // Drops the pulses recorded so far, so the list below holds just those of the next three
    // events.
    fakes.haptics->Clear();
    // Three events give four pulses, because reaching a new love level adds one to that of the
    // hearts.
    GameManager::ChangeHearts.Invoke(10);  // love level 2 on the way
    GameManager::ChangeCoins.Invoke(1);
    GameManager::BallonPop.Invoke();
    EXPECT_EQ(fakes.haptics->Names(), (std::vector<std::string>{"Medium", "Light", "Light", "Rigid"}));
}

TEST_F(ServicesGlue, SignInResultIsToldToThePlayer) {
    int loggedIn = 0;
    GameManager::UserLoggedIn.Add(nullptr, [&] { ++loggedIn; });
    // The fake answers according to this flag, so it has to be set before Login is called.
    fakes.gameServices->loginSucceeds = false;
    fakes.gameServices->Login();
    EXPECT_EQ(loggedIn, 0);
    // Before the run the start screen has the player's eye: the note waits for the first drag.
    ASSERT_EQ(GameManager::gameState, GameState::LevelStart);
    EXPECT_EQ(Popup::Instance->lastToast(), "");
    GameManager::LevelStarted.Invoke();
    EXPECT_EQ(Popup::Instance->lastToast(), "Login failed");
    // During the run it is told at once.
    fakes.gameServices->loginSucceeds = true;
    fakes.gameServices->Login();
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(Popup::Instance->lastToast(), "Login successful");
}

}  // namespace
}  // namespace lumo
