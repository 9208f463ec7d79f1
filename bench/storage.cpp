/*
 * Measures saving and loading game progress through SqliteStore on a real database file in the
 * temporary directory. Each benchmark builds its own BenchDb before the timed loop and drops it
 * afterwards, so opening and deleting files stay out of the figures. The writes compare the FULL
 * and NORMAL synchronous settings, and one transaction against separate commits. The roster list
 * is the large value that they all share.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/storage/sqlite_database.h"
#include "platform/storage/sqlite_store.h"

namespace {

using lumo::SqliteDatabase;
using lumo::SqliteStore;
using nlohmann::json;

// The roster's saved info: one record per character, as "CharactersInfo" holds it.
json RosterInfo(int round) {
    // Only currentSkinId depends on the round: rounds 0 and 1 give 0 and 1, so the two lists
    // differ in content but not in size.
    json list = json::array();
    for (int i = 0; i < 16; ++i)
        list.push_back({{"discovered", true},
                        {"purchased", i % 2 == 0},
                        {"currentSkinId", round % 3},
                        {"purchasedSkinIds", {0, 1, 2}},
                        {"name", "character " + std::to_string(i)}});
    return list;
}

// Owns a scratch directory with the database and store in it. The name holds the process id, so
// parallel runs keep apart, but two instances in one process would share a path and must not
// overlap.
struct BenchDb {
    explicit BenchDb(const char* sync) {
        dir = (std::filesystem::temp_directory_path() / ("lumo-bench-" + std::to_string(getpid()))).string();
        // SQLite creates a missing file but not a missing directory, so this comes before Open.
        std::filesystem::create_directories(dir);
        db = SqliteDatabase::Open(dir + "/lumo.db");
        db->SetSynchronous(sync);
        store = std::make_unique<SqliteStore>(db, "progress");
    }
    ~BenchDb() {
        // Members would outlive this body, so both are released by hand before their files are
        // removed.
        store.reset();
        db.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir;
    std::shared_ptr<SqliteDatabase> db;
    std::unique_ptr<SqliteStore> store;
};

void WriteRecordList(benchmark::State& state, const char* sync) {
    BenchDb b(sync);
    json lists[2] = {RosterInfo(0), RosterInfo(1)};
    int i = 0;
    for (auto _ : state) {
        // The index alternates 0, 1, 0, 1, so each write replaces the stored list with a different
        // one.
        bool ok = b.store->SetJson("CharactersInfo", lists[i++ & 1]);
        benchmark::DoNotOptimize(ok);
    }
}

// The level-end save: five keys in one transaction.
void WriteLevelSave(benchmark::State& state, const char* sync) {
    BenchDb b(sync);
    json list = RosterInfo(0);
    int n = 0;
    for (auto _ : state) {
        // The counter changes the coins and the character on each save: the first writes 101.5 and
        // 1, and the id wraps to 0 at 16.
        ++n;
        bool ok = b.store->SetMany({{"Coins", 100.5 + n},
                                    {"HeartsMultiplier", 1.5},
                                    {"CoinsMultiplier", 2.0},
                                    {"SelectedCharId", n % 16},
                                    {"CharactersInfo", list}});
        benchmark::DoNotOptimize(ok);
    }
}

// The same five keys written one call each, as separate commits or inside one batch.
void WriteLevelSaveByKey(benchmark::State& state, bool batched) {
    // Both variants use FULL, which leaves the number of commits as the difference between them.
    BenchDb b("FULL");
    json list = RosterInfo(0);
    int n = 0;
    for (auto _ : state) {
        ++n;
        if (batched) b.store->BeginBatch();
        b.store->SetFloat("Coins", 100.5f + static_cast<float>(n));
        b.store->SetFloat("HeartsMultiplier", 1.5f);
        b.store->SetFloat("CoinsMultiplier", 2.0f);
        b.store->SetInt("SelectedCharId", n % 16);
        b.store->SetJson("CharactersInfo", list);
        // Ending the batch inside the iteration keeps its commit within the measured time.
        if (batched) benchmark::DoNotOptimize(b.store->EndBatch());
    }
}

void ReadRecordList(benchmark::State& state) {
    BenchDb b("FULL");
    // Written once before timing, so the loop measures reads alone.
    b.store->SetJson("CharactersInfo", RosterInfo(0));
    for (auto _ : state) benchmark::DoNotOptimize(b.store->GetJson("CharactersInfo"));
}

}  // namespace

BENCHMARK_CAPTURE(WriteRecordList, full, "FULL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteRecordList, normal, "NORMAL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteLevelSave, full, "FULL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteLevelSave, normal, "NORMAL")->Unit(benchmark::kMicrosecond);
// The middle argument becomes the name suffix and the last one is passed as batched.
BENCHMARK_CAPTURE(WriteLevelSaveByKey, separate_full, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WriteLevelSaveByKey, batched_full, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadRecordList)->Unit(benchmark::kMicrosecond);
