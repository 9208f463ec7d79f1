#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/storage/sqlite_database.h"
#include "platform/storage/sqlite_store.h"
#include "platform/storage/storage.h"
#include "store_test_support.h"
#include "support/kill_harness.h"

namespace lumo {
namespace {

using nlohmann::json;

json RecordList(int n) {
    json list = json::array();
    for (int i = 0; i < 16; ++i)
        list.push_back(
            {{"id", i}, {"n", n}, {"name", "character " + std::to_string(i)}, {"skins", {0, 1, 2}}});
    return list;
}

// Saves in a loop the way the game does at a level's end (several values at once, a single value,
// a batch of separate writes), telling
// the parent through the pipe after each save has returned. Never returns.
[[noreturn]] void SaveForever(const std::string& dir, int fd) {
    Scene scene;
    Storage& storage = scene.System<Storage>();
    if (!storage.Open(dir)) _exit(3);
    KeyValueStore& v = storage.values();
    for (int n = v.GetInt("Counter") + 1;; ++n) {
        if (!v.SetMany({{"Counter", n}, {"CharactersInfo", RecordList(n)}})) _exit(4);
        if (!v.SetInt("Level", n)) _exit(5);
        {
            StoreBatch batch(v);
            v.SetInt("BatchFirst", n);
            v.SetJson("BatchList", RecordList(n));
            v.SetInt("BatchLast", n);
            if (!batch.Commit()) _exit(7);
        }
        char tick = 1;
        if (write(fd, &tick, 1) != 1) _exit(6);
    }
}

// kill -9 lands at a different point of a save each round; whatever it interrupts, the store must
// open cleanly and hold a whole, consistent save no older than the last one reported done.
TEST(StorageCrash, KillDuringSavesNeverLeavesAHalfWrittenStore) {
    std::string dir = test::FreshDir("crash");
    int acknowledgedTotal = 0;
    const int rounds[] = {1, 2, 5, 9, 17, 30};
    for (int savesBeforeKill : rounds) {
        SCOPED_TRACE("kill after " + std::to_string(savesBeforeKill) + " saves");
        test::KillRound round = test::KillAfterAcks(savesBeforeKill, [&](int fd) { SaveForever(dir, fd); });
        int seen = round.acks;
        ASSERT_EQ(seen, savesBeforeKill) << "the saving process stopped on its own, status " << round.status;
        acknowledgedTotal += seen;

        auto db = SqliteDatabase::Open(dir + "/" + Storage::kFileName);
        ASSERT_TRUE(db);
        EXPECT_EQ(db->movedAsideTo(), "") << "the store was found damaged";
        SqliteStore store(db, "progress");
        int counter = store.GetInt("Counter");
        EXPECT_GE(counter, acknowledgedTotal);
        json list = store.GetJson("CharactersInfo");
        ASSERT_EQ(list, RecordList(counter));
        int level = store.GetInt("Level");
        EXPECT_TRUE(level == counter || level == counter - 1) << level << " vs " << counter;
        // A batch lands whole or not at all.
        int first = store.GetInt("BatchFirst");
        EXPECT_EQ(store.GetInt("BatchLast"), first);
        EXPECT_EQ(store.GetJson("BatchList"), RecordList(first));
        EXPECT_TRUE(first == counter || first == counter - 1) << first << " vs " << counter;
        acknowledgedTotal = counter;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lumo
