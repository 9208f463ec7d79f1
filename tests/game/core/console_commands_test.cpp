/*
 * Drives the game through the console registry of a full game scene: raising hub events by name,
 * setting values from text and reading keys back. Text goes in through the registry, and the
 * outcome is read from the GameManager statics, from the stored values or from the JSON a key
 * returns. Those statics are shared across the program, so every test builds a fresh game first,
 * and the rows within a test build on one another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "platform/app/console_registry.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

class ConsoleCommands : public ::testing::Test {
  protected:
    GameFixture game;
    ConsoleRegistry& reg() { return game.scene.System<ConsoleRegistry>(); }
    // Bad arguments do not make RunCommand return false: the command itself is known, so the
    // refusal arrives as text in error. An empty result therefore means the event was raised.
    std::string Raise(const std::vector<std::string>& args) {
        std::string error;
        EXPECT_TRUE(reg().RunCommand("raise", args, "", error));
        return error;
    }
    // Drops the error text, since the range test needs only accepted or refused.
    bool Set(const std::string& name, const std::string& value) {
        std::string error;
        return reg().Set(name, value, error);
    }
};

TEST_F(ConsoleCommands, RaiseChecksTheEventAndItsArgument) {
    EXPECT_EQ(Raise({"ChangeHearts", "5"}), "");
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 5.0f);
    // The argument is added to the multiplier: 1 + 0.5 = 1.5. Hearts already collected are not
    // rescaled, so the 5 from above still stands at the end.
    EXPECT_EQ(Raise({"ChangeHeartsMultiplier", "0.5"}), "");
    EXPECT_FLOAT_EQ(GameManager::heartsMultiplier, 1.5f);
    EXPECT_EQ(Raise({"PlayRelationshipAnim", "0"}), "");
    for (const std::vector<std::string>& bad :
         std::vector<std::vector<std::string>>{{},
                                               {"NoSuchEvent"},
                                               {"ChangeHearts"},
                                               {"ChangeHearts", "many"},
                                               {"ChangeHearts", "2.5"},
                                               {"LevelStarted", "1"},
                                               {"ChangeCoinsMultiplier", "x"},
                                               {"ChangeHearts", "1", "2"}}) {
        EXPECT_NE(Raise(bad), "") << (bad.empty() ? "(nothing)" : bad[0]);
    }
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 5.0f);  // refused raises changed nothing
}

TEST_F(ConsoleCommands, SettersRefuseValuesOutsideTheirRange) {
    struct Row {
        const char* name;
        const char* value;
        bool accepted;
    };
    // Order matters: refused rows follow an accepted one for the same name, so the checks after
    // the loop also show that a refusal left the earlier value alone. 2147483648 is one past the
    // largest int and still fits, because coins are held as a double.
    for (Row r : {Row{"Level", "7", true}, Row{"Level", "0", false}, Row{"Level", "x", false},
                  Row{"TotalCoins", "2147483648", true}, Row{"TotalCoins", "-1", false},
                  Row{"TotalCoins", "nan", false}, Row{"CurrentHearts", "12", true},
                  Row{"heartsMultiplier", "2", true}, Row{"coinsMultiplier", "0", false},
                  Row{"cheatsOn", "true", true}, Row{"cheatsOn", "maybe", false},
                  Row{"finishType", "Gun", true}, Row{"finishType", "Rocket", false}}) {
        EXPECT_EQ(Set(r.name, r.value), r.accepted) << r.name << " " << r.value;
    }
    EXPECT_EQ(GameManager::Level, 7);
    EXPECT_EQ(game.values().GetInt("Level"), 7);  // the level number is stored when it changes
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 2147483648.0);
    EXPECT_TRUE(game.gm().cheatsOn);
    EXPECT_EQ(GameManager::finishType, FinishType::Gun);
}

TEST_F(ConsoleCommands, EventsKeyListsTheLastRaisesInOrder) {
    GameManager::LevelStarted.Invoke();
    GameManager::ChangeHearts.Invoke(3);
    nlohmann::json events = reg().Key("events");
    ASSERT_TRUE(events.is_array());
    // Only the tail is compared, as starting the game may have raised events of its own.
    // HeartsChanged is raised from within ChangeHearts, yet comes after it.
    std::vector<std::string> tail(events.end() - 3, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"LevelStarted", "ChangeHearts 3", "HeartsChanged 3"}));

    // Thirty raises are more than the list holds, so the oldest entries must give way and the
    // newest stay last.
    for (int i = 0; i < 30; ++i) GameManager::ChangeCoins.Invoke(i);
    events = reg().Key("events");
    EXPECT_EQ(events.size(), 20u);
    EXPECT_EQ(events.back(), "CoinsChanged 29");
}

TEST_F(ConsoleCommands, SnapshotShowsStatesByName) {
    EXPECT_EQ(reg().Key("gameState"), "LevelStart");
    EXPECT_EQ(reg().Key("finishType"), "none");
    GameManager::LevelStarted.Invoke();
    EXPECT_EQ(reg().Key("gameState"), "LevelPlaying");
}

}  // namespace
}  // namespace lumo
