#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/console.h"
#include "platform/app/console_expression.h"
#include "platform/app/console_registry.h"
#include "platform/app/main_loop.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace lumo {
namespace {

TEST(ConsoleExpression, ComparesKeysOfTheSnapshot) {
    const nlohmann::json snap = {
        {"gameState", "LevelPlaying"},
        {"CurrentHearts", 5.0},
        {"Level", 3},
        {"canGameOver", true},
        {"runner", {{"segment", 2}, {"x", -1.5}}},
        {"popup", {{"toast", "Not enough money!"}}},
        {"events", {"LevelStarted", "ChangeHearts 5"}},
        {"count", "12"},
    };
    struct Row {
        const char* expr;
        bool holds;
    };
    const std::vector<Row> rows = {
        {"gameState == LevelPlaying", true},
        {"gameState != LevelPlaying", false},
        {"gameState==LevelStart", false},
        {"CurrentHearts >= 5", true},
        {"CurrentHearts > 5", false},
        {"CurrentHearts == 5.0", true},
        {"Level < 10", true},
        {"Level <= 2", false},
        {"canGameOver == true", true},
        {"canGameOver != 1", false},
        {"runner.segment > 1", true},
        {"runner.x < 0", true},
        {"popup.toast == Not enough money!", true},
        {"popup.toast contains money", true},
        {"events contains ChangeHearts 5", true},
        {"events contains ChangeHearts", false},
        {"events.-1 == ChangeHearts 5", true},
        {"events.0 == LevelStarted", true},
        {"count > 9", true},  // numbers kept as text still compare as numbers
        {"gameState == 3", false},
    };
    for (const Row& r : rows) {
        bool holds = !r.holds;
        std::string actual, error;
        ASSERT_TRUE(ConsoleExpression::Evaluate(snap, r.expr, holds, actual, error))
            << r.expr << ": " << error;
        EXPECT_EQ(holds, r.holds) << r.expr << " (it is " << actual << ")";
    }
}

TEST(ConsoleExpression, UnreadableExpressionsAreErrorsNotFalse) {
    const nlohmann::json snap = {
        {"gameState", "LevelPlaying"}, {"Level", 3}, {"events", nlohmann::json::array()}};
    for (const char* expr :
         {"Level", "== 3", "missing == 1", "runner.segment == 1", "gameState < LevelEnding", "Level < lots",
          "Level < nan", "Level >= 1e999", "events.0 == x"}) {
        bool holds = false;
        std::string actual, error;
        EXPECT_FALSE(ConsoleExpression::Evaluate(snap, expr, holds, actual, error)) << expr;
        EXPECT_FALSE(error.empty()) << expr;
    }
}

// A scene with a console over a script, driven like the headless app.
class ConsoleRun : public ::testing::Test {
  protected:
    Scene scene;
    MainLoop loop{scene};
    Console console{scene};
    std::vector<std::string> out, err;
    int counter = 0;

    void SetUp() override {
        console.out = [this](const std::string& s) { out.push_back(s); };
        console.err = [this](const std::string& s) { err.push_back(s); };
        auto& reg = scene.System<ConsoleRegistry>();
        reg.AddKey("counter", [this] { return nlohmann::json(counter); });
        reg.AddKey("held", [] { return nlohmann::json(Input::PointerHeld()); });
        reg.AddKey("x", [] { return nlohmann::json(Input::PointerPosition().x); });
        reg.AddCommand("bump",
                       [this](const std::vector<std::string>& args, const std::string&) -> std::string {
                           if (args.size() != 1) return "bump wants N";
                           counter += std::stoi(args[0]);
                           return "";
                       });
        reg.AddSetter("counter", [this](const std::string& v) {
            counter = std::stoi(v);
            return true;
        });
    }

    int Run(const std::string& script, int maxFrames = 100000) {
        console.OpenStream(std::make_unique<std::istringstream>(script), "test.lumo");
        for (int i = 0; i < maxFrames; ++i) {
            Input::BeginFrame();
            if (!console.BeforeFrame()) break;
            loop.Frame(1.0f / 60.0f);
            console.AfterFrame(1.0f / 60.0f);
        }
        return console.exitCode();
    }
};

TEST_F(ConsoleRun, AdvancesTimeAndPassesTheScript) {
    int rc =
        Run("# comment line\n"
            "frames 3\n"
            "expect frame == 3\n"
            "wait 0.5   # half a second\n"
            "expect frame == 33\n"
            "bump 2\n"
            "set counter 40\n"
            "expect counter == 40\n"
            "dump counter\n"
            "dump\n");
    EXPECT_EQ(rc, 0) << (err.empty() ? "" : err[0]);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], R"({"counter":40})");
    EXPECT_EQ(nlohmann::json::parse(out[1])["frame"], 33);
}

TEST_F(ConsoleRun, FailedExpectNamesItsLineAndStops) {
    int rc = Run("frames 1\n\nexpect counter == 1\nbump 5\n");
    EXPECT_EQ(rc, 1);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_EQ(err[0].rfind("test.lumo:3: ", 0), 0u) << err[0];
    EXPECT_EQ(counter, 0);  // nothing after the failure ran
}

TEST_F(ConsoleRun, UntilWaitsForTheConditionOrTimesOut) {
    // Nothing ever bumps the counter, so the second until gives up after its half second.
    int rc = Run("until frame >= 30\nexpect frame == 30\nuntil counter == 1 0.5\n");
    EXPECT_EQ(rc, 1);
    ASSERT_EQ(err.size(), 1u);
    EXPECT_NE(err[0].find("test.lumo:3: until timed out"), std::string::npos) << err[0];
    EXPECT_NEAR(Time::time, 1.0f, 0.05f);
}

TEST_F(ConsoleRun, UnknownCommandsAndBadArgumentsFail) {
    for (const char* script :
         {"jump 3\n", "frames many\n", "bump\n", "set nothing 1\n", "expect counter\n"}) {
        err.clear();
        EXPECT_EQ(Run(script), 1) << script;
        EXPECT_EQ(err.size(), 1u) << script;
    }
}

TEST_F(ConsoleRun, DragAndHoldDriveThePointer) {
    int rc =
        Run("drag begin 100 200\n"
            "expect held == true\n"
            "drag move 30 0\n"
            "expect x == 130\n"
            "drag end\n"
            "expect held == false\n"
            "hold 0.5 2\n"  // starts and ends its own drag in the middle
            "expect held == false\n"
            "expect x == 600\n"  // 540 + 30 frames x 2 px
            "quit\n"
            "expect counter == 99\n");
    EXPECT_EQ(rc, 0) << (err.empty() ? "" : err[0]);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// A term file with bytes that are not UTF-8 must not stop the console from writing its state.
TEST_F(ConsoleRun, DumpAndExpectSurviveTextThatIsNotUtf8) {
    auto& reg = scene.System<ConsoleRegistry>();
    reg.AddKey("label", [] { return nlohmann::json("Caf\xC3 \xFF!"); });
    reg.AddKey("labels", [] { return nlohmann::json::array({"ok", "\xE0\x80"}); });
    int rc = Run("dump\ndump label\nexpect labels != []\n");
    EXPECT_EQ(rc, 0) << (err.empty() ? "" : err[0]);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[1], "{\"label\":\"Caf\xEF\xBF\xBD \xEF\xBF\xBD!\"}");
    EXPECT_EQ(nlohmann::json::parse(out[0])["labels"][0], "ok");
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// No line can ask for more than a day of game time or a number the game cannot hold: it is an
// error naming its line, not a wait for ever, a wrapped count or a value cast out of range.
TEST_F(ConsoleRun, CountsDurationsAndNumbersOutOfRangeAreRefused) {
    const char* lines[] = {
        "frames 2147483648",
        "frames 5184001",
        "frames 1e9",
        "wait 1e30",
        "wait 86401",
        "hold 1e30",
        "hold 1 1e39",
        "until counter == 1 1e30",
        "until counter == 1 -1",
        "seed 1e300",
        "seed -1",
        "seed 18446744073709551616",
        "seed 2.5",
        "drag begin 1e300 0",
        "drag move 0 -1e39",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        err.clear();
        EXPECT_EQ(Run(std::string(line) + "\nbump 1\n", 2000), 1);
        ASSERT_EQ(err.size(), 1u);
        EXPECT_EQ(err[0].rfind("test.lumo:1: ", 0), 0u) << err[0];
    }
    EXPECT_EQ(counter, 0);
    // The largest ones that fit still run.
    EXPECT_EQ(Run("seed 18446744073709551615\nwait 86400\n", 1), 0) << (err.empty() ? "" : err.back());
}

TEST_F(ConsoleRun, AByteOrderMarkDoesNotHideTheFirstCommand) {
    EXPECT_EQ(Run("\xEF\xBB\xBF"
                  "bump 2\nexpect counter == 2\n"),
              0)
        << (err.empty() ? "" : err[0]);
    EXPECT_EQ(counter, 2);
    // Only at the very start of the script; elsewhere it is part of a line like any other bytes.
    err.clear();
    EXPECT_EQ(Run("bump 1\n\xEF\xBB\xBF"
                  "bump 1\n"),
              1);
}

TEST(ConsoleOpen, AFolderIsNotAScript) {
    Scene scene;
    Console console(scene);
    std::string dir = std::filesystem::temp_directory_path().string();
    EXPECT_FALSE(console.Open(dir));
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {
// A line of blanks other than spaces and tabs (form feed, vertical tab) holds no command.
TEST_F(ConsoleRun, ALineOfOtherBlanksIsEmpty) {
    for (const char* line : {"\f", " \f\f\f", "\v\t\f"}) {
        EXPECT_EQ(console.Execute(line), "") << "line of " << std::string(line).size() << " bytes";
    }
}
}  // namespace
}  // namespace lumo
