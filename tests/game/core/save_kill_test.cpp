#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "../../platform/storage/store_test_support.h"
#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "platform/storage/sqlite_database.h"
#include "platform/storage/sqlite_store.h"
#include "support/game_fixture.h"
#include "support/kill_harness.h"

namespace lumo {
namespace {

// The game's whole save of a level end, again and again, each save's values all made from one
// number, telling the parent through the pipe after each save has returned. Never returns.
[[noreturn]] void SaveEverythingForever(const std::string& dir, int fd) {
    GameFixture game([&](Scene& s) {
        if (!s.System<Storage>().Open(dir)) _exit(3);
    });
    CharactersManager* cm = CharactersManager::Instance;
    if (!cm || cm->_characters.size() < 2) _exit(4);
    for (int n = int(game.values().GetDouble("Coins")) + 1;; ++n) {
        GameManager::TotalCoins = n;
        GameManager::heartsMultiplier = float(n + 1);
        GameManager::coinsMultiplier = float(n + 2);
        cm->_characters[1].info.collectedCoins = n;
        game.gm().SaveEverything();
        char tick = 1;
        if (write(fd, &tick, 1) != 1) _exit(6);
    }
}

// kill -9 lands at a different point of the save each round: what the store holds afterwards is
// always one whole save (coins, both multipliers and the roster of the same moment), never older
// than the last one reported done.
TEST(SaveKill, KilledDuringTheSaveOfALevelEndTheStoreHoldsOneWholeSave) {
    std::string dir = test::FreshDir("savekill");
    int acknowledged = 0;
    for (int savesBeforeKill : {1, 2, 3, 5, 8, 13, 21, 34}) {
        SCOPED_TRACE("kill after " + std::to_string(savesBeforeKill) + " more saves");
        test::KillRound round =
            test::KillAfterAcks(savesBeforeKill, [&](int fd) { SaveEverythingForever(dir, fd); });
        int seen = round.acks;
        ASSERT_EQ(seen, savesBeforeKill) << "the saving process stopped on its own, status " << round.status;

        auto db = SqliteDatabase::Open(dir + "/" + Storage::kFileName);
        ASSERT_TRUE(db);
        SqliteStore store(db, "progress");
        double coins = store.GetDouble("Coins");
        EXPECT_GE(coins, acknowledged + savesBeforeKill);
        EXPECT_EQ(store.GetFloat("HeartsMultiplier"), float(coins + 1));
        EXPECT_EQ(store.GetFloat("CoinsMultiplier"), float(coins + 2));
        nlohmann::json info = store.GetJson("CharactersInfo");
        ASSERT_TRUE(info.is_array() && info.size() > 1) << info.dump();
        EXPECT_EQ(info[1].value("collectedCoins", -1), int(coins)) << info[1].dump();
        acknowledged = int(coins);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumo
