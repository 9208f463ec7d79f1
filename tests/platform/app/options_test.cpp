/*
 * Feeds command lines to ParseOptions and checks the AppOptions that come back. Both tests go
 * through Parse, which turns plain strings into an argc/argv pair with a program name in front. A
 * good line leaves error empty; a refused one must put some text there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/options.h"

using namespace lumo;

namespace {
AppOptions Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "lumo");
    // The pointers are taken after the insert, since growing args can move the strings; they stay
    // valid until Parse returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseOptions(int(argv.size()), argv.data());
}
}  // namespace

TEST(Options, GoodCommandLines) {
    AppOptions o =
        Parse({"--headless", "--seed", "42", "--data-dir", "/tmp/x", "--fresh-data", "--script", "-"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.mode, AppMode::Headless);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_TRUE(o.freshData);
    EXPECT_EQ(o.script, "-");

    o = Parse({"--offscreen", "540x960", "--seconds", "2.5"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.mode, AppMode::Offscreen);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_FLOAT_EQ(o.runSeconds, 2.5f);

    // 18446744073709551615 is 2^64 - 1, the largest 64-bit seed. A detour through double would
    // round it up to 2^64.
    o = Parse({"--bot", "--levels", "5", "--seed", "18446744073709551615"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_EQ(o.botLevels, 5);
    EXPECT_EQ(o.seed, 18446744073709551615u);

    o = Parse({});
    EXPECT_EQ(o.mode, AppMode::Window);
    EXPECT_EQ(o.seed, 1u);
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
    // Some rows sit just past a limit: 18446744073709551616 is 2^64, one more than the largest
    // seed, and 86401 is one second more than 24 * 60 * 60.
    const std::vector<std::vector<std::string>> bad = {
        {"--seed"},
        {"--seed", "abc"},
        {"--seed", "-5"},
        {"--seed", ""},
        {"--offscreen", "0x5"},
        {"--offscreen", "wide"},
        {"--offscreen", "99999x2"},
        {"--seconds", "soon"},
        {"--seconds", "-1"},
        {"--seconds", "nan"},
        {"--seconds", "1e7"},    // months of game time for one run
        {"--seconds", "86401"},  // a day is the most
        {"--seed", "1e300"},
        {"--seed", "99999999999999999999"},
        {"--seed", "18446744073709551616"},
        {"--offscreen", "540x960junk"},
        {"--offscreen", "540"},
        {"--offscreen", "x960"},
        {"--levels", "many"},
        {"--levels", "0"},
        {"--frobnicate"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        AppOptions o = Parse(args);
        EXPECT_FALSE(o.error.empty());
    }
}
