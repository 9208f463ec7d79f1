/*
 * Exercises the local ads, analytics, game services and link opening, both alone and through a
 * scene's Services system. Outcomes are reported by events or callbacks once time has moved on, so
 * the tests advance it by hand, with Tick on a single service or RunTweens on the whole scene.
 * Swapping in the recording fakes lets one test read back which calls were made and with what
 * arguments. Tests of saved data open Storage on a scratch folder and delete it at the end.
 */
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../storage/store_test_support.h"
#include "platform/app/console_registry.h"
#include "platform/core/time.h"
#include "platform/services/fakes.h"
#include "platform/services/local_ads.h"
#include "platform/services/local_analytics.h"
#include "platform/services/local_game_services.h"
#include "platform/services/services.h"
#include "platform/storage/storage.h"

namespace lumo {
namespace {

// Collects the placement name of each rewarded video by how it ended. The handlers capture this,
// so the object must stay at its address for as long as the ads can still raise events.
struct AdOutcomes {
    std::vector<std::string> completed, skipped;
    void Listen(Ads& ads) {
        ads.RewardedCompleted.Add(nullptr, [this](std::string p) { completed.push_back(p); });
        ads.RewardedSkipped.Add(nullptr, [this](std::string p) { skipped.push_back(p); });
    }
};

TEST(LocalAds, ARewardedVideoEndsExactlyOnceCompletedOrSkipped) {
    LocalAds ads({.rewardedSeconds = 2.0f});
    AdOutcomes out;
    out.Listen(ads);

    ads.ShowRewarded("levelUp");
    EXPECT_FALSE(ads.RewardedReady());
    ads.ShowRewarded("prizePool");  // ignored while one plays
    // 1.9 seconds is short of the 2.0 second video; the next tick brings the total to 2.1 and ends
    // it.
    ads.Tick(1.9f);
    EXPECT_TRUE(out.completed.empty());
    ads.Tick(0.2f);
    EXPECT_EQ(out.completed, std::vector<std::string>{"levelUp"});
    // Further time must not report the finished video again, and with nothing playing a skip is
    // refused.
    ads.Tick(5.0f);
    EXPECT_FALSE(ads.SkipRewarded());
    EXPECT_EQ(out.completed.size(), 1u);
    EXPECT_TRUE(out.skipped.empty());

    ads.ShowRewarded("needle");
    ads.Tick(1.0f);
    EXPECT_TRUE(ads.SkipRewarded());
    // Had the skip left the timer running, these 5 seconds would also complete the half-played
    // video.
    ads.Tick(5.0f);
    EXPECT_EQ(out.skipped, std::vector<std::string>{"needle"});
    EXPECT_EQ(out.completed.size(), 1u);
    EXPECT_TRUE(ads.RewardedReady());
}

TEST(LocalAds, BannerAndInterstitialFollowTheirSettings) {
    LocalAds ads({.interstitialReady = false});
    int initialized = 0;
    ads.Initialized.Add(nullptr, [&] { ++initialized; });
    ads.Initialize();
    ads.Initialize();
    // The second Initialize call raises no second event.
    EXPECT_EQ(initialized, 1);
    EXPECT_FALSE(ads.InterstitialReady());
    ads.ShowInterstitial();  // nothing to show, nothing happens
    ads.ShowBanner(BannerPosition::Bottom);
    EXPECT_TRUE(ads.IsBannerShowing());
    ads.HideBanner();
    EXPECT_FALSE(ads.IsBannerShowing());
}

TEST(ServicesSystem, AdsRunOnRealTimeSoAPausedGameStillFinishesTheVideo) {
    Scene scene;
    Services& services = scene.System<Services>();
    AdOutcomes out;
    out.Listen(services.ads());
    services.ads().ShowRewarded("levelUp");
    Time::timeScale = 0.0f;
    // 240 frames of 1/60 second make 4 seconds of real time. RunTweens is given a scaled step of
    // zero, so only unscaledDeltaTime can move the video forward.
    for (int i = 0; i < 60 * 4; ++i) {
        Time::unscaledDeltaTime = 1.0f / 60.0f;
        scene.RunTweens(0.0f);
    }
    // The time values are static and shared by the whole test program, so a time scale left at
    // zero would pause later tests too.
    Time::Reset();
    EXPECT_EQ(out.completed, std::vector<std::string>{"levelUp"});
}

TEST(ServicesSystem, TheConsoleEndsTheVideoOnShow) {
    Scene scene;
    Services& services = scene.System<Services>();
    ConsoleRegistry& console = scene.System<ConsoleRegistry>();
    AdOutcomes out;
    out.Listen(services.ads());
    std::string error;
    // The command returns true even with nothing to skip; the refusal comes back as text in error.
    ASSERT_TRUE(console.RunCommand("ad", {"skip"}, "skip", error));
    EXPECT_EQ(error, "no rewarded video is playing");
    services.ads().ShowRewarded("prizePool");
    EXPECT_EQ(console.Key("ads")["rewardedPlaying"], true);
    ASSERT_TRUE(console.RunCommand("ad", {"skip"}, "skip", error));
    // The earlier message was still in error before this run, so an empty string shows that a
    // successful command clears it.
    EXPECT_EQ(error, "");
    services.ads().ShowRewarded("levelUp");
    ASSERT_TRUE(console.RunCommand("ad", {"complete"}, "complete", error));
    EXPECT_EQ(out.skipped, std::vector<std::string>{"prizePool"});
    EXPECT_EQ(out.completed, std::vector<std::string>{"levelUp"});
    EXPECT_EQ(console.Key("ads")["rewardedPlaying"], false);
}

TEST(ServicesSystem, FakesRecordEveryCallAndHapticsHonourTheSwitch) {
    Scene scene;
    Services& services = scene.System<Services>();
    // Set before the swap, so that the fakes have a value to take over.
    services.haptics().enabled = false;
    ServiceFakes fakes = services.UseFakes();
    EXPECT_FALSE(services.haptics().enabled);  // the player's switch survives the swap

    // Made while haptics are off, so this call must be missing from the recorded names.
    services.haptics().Rigid();
    services.haptics().enabled = true;
    services.haptics().Light();
    services.haptics().Success();
    EXPECT_EQ(fakes.haptics->Names(), (std::vector<std::string>{"Light", "Success"}));

    services.ads().HideBanner();
    services.ads().ShowBanner();
    EXPECT_EQ(fakes.ads->Names(), (std::vector<std::string>{"HideBanner", "ShowBanner"}));
    services.ads().ShowRewarded("prizePool");
    std::string got;
    // Listening after ShowRewarded is early enough, because the fake keeps the video open until
    // CompleteRewarded is called.
    services.ads().RewardedCompleted.Add(nullptr, [&](std::string p) { got = p; });
    EXPECT_TRUE(fakes.ads->CompleteRewarded());
    EXPECT_EQ(got, "prizePool");

    services.analytics().LevelEnd(3, "CurrentLevel");
    services.analytics().EarnVirtualCurrency(120, "LumoCoin");
    const ServiceCall* end = fakes.analytics->Last(Analytics::kLevelEnd);
    ASSERT_NE(end, nullptr);
    // The level number travels as "value" and the name as "virtual_currency_name", the same pair
    // of keys the local analytics writes.
    EXPECT_EQ(end->args, (nlohmann::json{{"value", 3}, {"virtual_currency_name", "CurrentLevel"}}));
    EXPECT_EQ(fakes.analytics->Count(Analytics::kEarnVirtualCurrency), 1);

    services.gameServices().ReportLeaderboard("top", 7);
    EXPECT_EQ(fakes.gameServices->Last("ReportLeaderboard")->args["value"], 7);
    services.rating().Request();
    EXPECT_EQ(fakes.rating->Count("Request"), 1);
}

TEST(Url, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // An address needs an http or https scheme, in capitals too, and a host. A bare name, another
    // scheme, an empty host, or a space or newline in the text is refused.
    const Case cases[] = {
        {"https://example.org/page?x=1", true},
        {"HTTP://example.org", true},
        {"http://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {"", false},
        {"https://exa mple.org", false},
        {"https://example.org\n--flag", false},
        {" https://example.org", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Url::IsWebAddress(c.url), c.ok) << c.url;
    Scene scene;
    EXPECT_FALSE(scene.System<Services>().url().Open("file:///etc/passwd"));
    // Headless: accepted and logged, no browser started.
    EXPECT_TRUE(scene.System<Services>().url().Open("https://example.org"));
}

TEST(LocalGameServices, ResultsArriveOnTheNextTick) {
    Scene scene;
    LocalGameServices gs(scene);
    std::vector<bool> results;
    gs.LoginResult.Add(nullptr, [&](bool ok) { results.push_back(ok); });
    gs.Login();
    // Login only queues its result; handlers run from Tick, never inside the call.
    EXPECT_TRUE(results.empty());
    gs.Tick(0.016f);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(gs.IsLoggedIn());
    gs.loginSucceeds = false;
    gs.Login();
    gs.Tick(0.016f);
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
    // A failed login also ends the earlier logged-in state.
    EXPECT_FALSE(gs.IsLoggedIn());
}

TEST(LocalGameServices, LeaderboardAndAchievementsKeepTheBestAndPersist) {
    std::string dir = test::FreshDir("gs");
    {
        // The block destroys the first scene, so the values checked below can only come from the
        // files in the folder.
        Scene scene;
        ASSERT_TRUE(scene.System<Storage>().Open(dir));
        LocalGameServices gs(scene);
        gs.ReportLeaderboard("top", 5);
        gs.ReportLeaderboard("top", 3);
        gs.ReportLeaderboard("top", 5000000000LL);  // beyond 32 bits
        gs.AchievementProgress("allChars", 40);
        gs.AchievementProgress("allChars", 25);  // progress never goes back
        gs.AchievementProgress("couple", 150);   // clamped
        // NaN compares false with every number, so limiting the range by comparisons alone could
        // let it through. The achievement has to stay at 0.
        gs.AchievementProgress("bad", std::nanf(""));
        gs.UnlockAchievement("first");
    }
    Scene scene;
    ASSERT_TRUE(scene.System<Storage>().Open(dir));
    LocalGameServices gs(scene);
    EXPECT_EQ(gs.BestScore("top"), 5000000000LL);
    EXPECT_EQ(gs.AchievementPercent("allChars"), 40.0f);
    EXPECT_EQ(gs.AchievementPercent("couple"), 100.0f);
    // Unlocking is the same as reaching 100 percent.
    EXPECT_EQ(gs.AchievementPercent("first"), 100.0f);
    EXPECT_EQ(gs.AchievementPercent("bad"), 0.0f);
    std::filesystem::remove_all(dir);
}

TEST(LocalGameServices, TheSavedGameSlotRoundTripsBinaryData) {
    Scene scene;
    LocalGameServices gs(scene);
    // An empty error means success, so starting from another text proves that the callback ran.
    std::string error = "unset";
    GameServices::Bytes read;
    gs.ReadGameSlot([&](const std::string& e, const GameServices::Bytes& d) {
        error = e;
        read = d;
    });
    gs.Tick(0);
    EXPECT_EQ(error, "no saved game is open");

    // A zero byte, a byte above 0x7f, a quote and a newline are what storage as plain text would
    // cut short or alter.
    GameServices::Bytes data = {0, 1, 0xff, 0x7f, '"', '\n'};
    ASSERT_TRUE(gs.SaveGameSlot("My_Saved_Game", data));
    // Loading also leaves the slot open, which the later ReadGameSlot call depends on.
    gs.LoadGameSlot("My_Saved_Game", [&](const std::string& e, const GameServices::Bytes& d) {
        error = e;
        read = d;
    });
    gs.Tick(0);  // opened
    gs.Tick(0);  // read
    EXPECT_EQ(error, "");
    EXPECT_EQ(read, data);

    // A damaged slot reads as empty rather than as garbage.
    scene.System<Storage>().values().SetString(LocalGameServices::SlotKey("My_Saved_Game"), "zz1");
    gs.ReadGameSlot([&](const std::string& e, const GameServices::Bytes& d) {
        error = e;
        read = d;
    });
    gs.Tick(0);
    // Damage is not reported as an error, so callers have to be ready for empty data after a
    // successful read.
    EXPECT_EQ(error, "");
    EXPECT_TRUE(read.empty());
}

TEST(LocalAnalytics, AppendsOneJsonLinePerEventToTheDataFolder) {
    std::string dir = test::FreshDir("analytics");
    Scene scene;
    Services& services = scene.System<Services>();
    services.analytics().LevelStart();  // no data folder yet: nothing written
    // Services already exists at this point, so the folder has to be looked up when an event is
    // logged, not when the service is built.
    ASSERT_TRUE(scene.System<Storage>().Open(dir));
    services.analytics().LevelStart();
    services.analytics().LevelEnd(4, "CurrentLevel");
    services.analytics().LogEvent("custom", {{"text", "ภาษาไทย \"q\"\nline"}});

    std::ifstream in(dir + "/analytics.jsonl");
    std::vector<nlohmann::json> lines;
    // JSON escapes the newline inside the custom text, so each event still takes exactly one line
    // of the file.
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    // An event without parameters leaves the key out instead of writing an empty object.
    EXPECT_FALSE(lines[0].contains("params"));
    EXPECT_EQ(lines[1]["params"]["value"], 4);
    EXPECT_EQ(lines[1]["params"]["virtual_currency_name"], "CurrentLevel");
    EXPECT_EQ(lines[2]["params"]["text"], "ภาษาไทย \"q\"\nline");
    std::filesystem::remove_all(dir);
}

TEST(LocalAnalytics, AFullFileIsRotatedNotGrownForever) {
    std::string dir = test::FreshDir("analytics-rotate");
    Scene scene;
    ASSERT_TRUE(scene.System<Storage>().Open(dir));
    LocalAnalytics analytics(scene);
    // Small enough that ten short events go past it and force a rotation.
    analytics.maxFileBytes = 200;
    for (int i = 0; i < 10; ++i) analytics.LogEvent("e", {{"i", i}});
    namespace fs = std::filesystem;
    std::string path = analytics.FilePath();
    ASSERT_TRUE(fs::exists(path + ".1"));
    // The size may pass the limit by the event that reaches it, so the bound leaves 100 bytes of
    // room for one line.
    EXPECT_LT(fs::file_size(path), 200u + 100u);
    EXPECT_LT(fs::file_size(path + ".1"), 200u + 100u);
    // The newest event is always in the current file.
    std::ifstream in(path);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    EXPECT_EQ(nlohmann::json::parse(last)["params"]["i"], 9);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lumo
