/*
 * Tests Storage and the SQLite classes under it with real files in a scratch folder, some of them
 * damaged on purpose. Where persistence matters, data is written inside an inner block whose end
 * closes the database, and the same path is then opened again. The damage tests first move the
 * write-ahead log into the main file, so that their edits hit the stored data. Opening a damaged
 * file must set it aside, rescue what still reads and report the rest through the log, which
 * LogCapture collects. The last tests cover what a transaction promises to its writer and to other
 * connections.
 */
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/storage/sqlite_database.h"
#include "platform/storage/sqlite_store.h"
#include "platform/storage/storage.h"
#include "store_test_support.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Returns bare file names, not paths. Copies of the -wal and -shm side files carry the same
// marker, so callers that want the main file have to filter those out.
std::vector<std::string> CorruptCopies(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) out.push_back(name);
    }
    return out;
}

// Binary mode and truncation make the file hold exactly these bytes, with nothing left of a longer
// earlier content.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reads unformatted bytes, so whitespace and zeros are kept. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = test::FreshDir("storage"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string dir;
};

TEST_F(StorageTest, StartsInMemoryAndKeepsNothingAfterwards) {
    Scene scene;
    Storage& storage = scene.System<Storage>();
    EXPECT_FALSE(storage.IsOpen());
    EXPECT_EQ(storage.DataDir(), "");
    // Writes succeed before any folder is opened; they go to the memory store.
    EXPECT_TRUE(storage.values().SetInt("Level", 3));
    EXPECT_EQ(storage.values().GetInt("Level"), 3);
}

TEST_F(StorageTest, ProgressAndSettingsSurviveAReopenAndStayApart) {
    json relationships = json::array({{{"id", 0}, {"exp", 120}, {"status", 1}}, {{"id", 1}, {"exp", 0}}});
    {
        Scene scene;
        Storage& storage = scene.System<Storage>();
        ASSERT_TRUE(storage.Open(dir + "/nested/data"));  // the folder is created
        EXPECT_TRUE(fs::exists(dir + "/nested/data/lumo.db"));
        storage.values().SetInt("Level", 12);
        storage.values().SetFloat("Coins", 1234.5f);
        storage.values().SetJson("CharacterRelationships", relationships);
        storage.prefs().SetInt("Music", 1);
        storage.prefs().SetFloat("MusicVolume", 0.25f);
        storage.values().SetInt("Music", 7);  // same key, other store
    }
    Scene scene;
    Storage& storage = scene.System<Storage>();
    ASSERT_TRUE(storage.Open(dir + "/nested/data"));
    EXPECT_EQ(storage.values().GetInt("Level"), 12);
    EXPECT_EQ(storage.values().GetFloat("Coins"), 1234.5f);
    EXPECT_EQ(storage.values().GetJson("CharacterRelationships"), relationships);
    EXPECT_EQ(storage.prefs().GetInt("Music"), 1);
    EXPECT_EQ(storage.prefs().GetFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(storage.values().GetInt("Music"), 7);
    EXPECT_FALSE(storage.prefs().HasKey("Level"));
    // An ordinary close and reopen must not be taken for damage.
    EXPECT_TRUE(CorruptCopies(dir + "/nested/data").empty());
}

TEST_F(StorageTest, TheDatabaseRunsWithAWriteAheadLogAndFullSync) {
    auto db = SqliteDatabase::Open(dir + "/lumo.db");
    ASSERT_TRUE(db);
    auto pragma = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        // The journal mode is recorded in the file, but the synchronous setting belongs to one
        // connection, so the question has to go through the database's own handle.
        sqlite3_prepare_v2(db->handle(), sql, -1, &st, nullptr);
        std::string out;
        // The text belongs to the statement and is gone after finalize, so it is copied first. A
        // query without a row leaves the string empty.
        if (sqlite3_step(st) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        return out;
    };
    EXPECT_EQ(pragma("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(pragma("PRAGMA synchronous"), "2");  // FULL
}

// A file that is not a database, or one cut short, is moved aside whole and the game starts fresh.
TEST_F(StorageTest, ADamagedDatabaseIsMovedAsideAndStartedFresh) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p) { WriteFile(p, std::string(5000, '\x5a') + "not a database"); }},
        {"garbage with side files",
         [](const std::string& p) {
             // Begins like a real header, but has a space where the format needs a zero byte after
             // the 3.
             WriteFile(p, "SQLite format 3 but not really");
             WriteFile(p + "-wal", "junk wal");
             WriteFile(p + "-shm", "junk shm");
         }},
        {"cut short",
         [](const std::string& p) {
             {
                 auto db = SqliteDatabase::Open(p);
                 SqliteStore store(db, "progress");
                 json big = json::array();
                 // 400 names of 100 characters make at least 40000 bytes, so the value covers many
                 // pages and cutting the file in half goes through it.
                 for (int i = 0; i < 400; ++i) big.push_back({{"id", i}, {"name", std::string(100, 'x')}});
                 store.SetJson("CharactersInfo", big);
                 // Moves the log's content into the main file and empties the log. Without this
                 // the rows might exist only in the side file that is removed next.
                 db->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
             }
             // The last connection to close normally deletes the side files already; remove just
             // returns false for a file that is not there.
             fs::remove(p + "-wal");
             fs::remove(p + "-shm");
             // The header still records the full number of pages, which the shortened file can no
             // longer supply.
             fs::resize_file(p, fs::file_size(p) / 2);
         }},
        {"header smashed",
         [](const std::string& p) {
             {
                 auto db = SqliteDatabase::Open(p);
                 SqliteStore store(db, "progress");
                 store.SetInt("Level", 9);
                 db->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
             }
             fs::remove(p + "-wal");
             fs::remove(p + "-shm");
             std::string bytes = ReadFile(p);
             // The first 16 bytes, which identify the format, stay intact, while the rest of the
             // 100-byte header becomes nonsense. The file is still recognised as a database but
             // cannot be used as one.
             for (size_t i = 16; i < 100 && i < bytes.size(); ++i) bytes[i] = '\xff';
             WriteFile(p, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The subtraction gives the index of the case, which works because c refers into the
        // array. It is needed because two names share their first six letters: they become
        // "garbag0" and "garbag1".
        std::string caseDir = dir + "/" + std::string(c.name).substr(0, 6) + std::to_string(&c - cases);
        fs::create_directories(caseDir);
        std::string path = caseDir + "/lumo.db";
        c.damage(path);
        // Read before Open, which moves the file away from this path.
        std::string damaged = ReadFile(path);

        LogCapture log;
        Scene scene;
        Storage& storage = scene.System<Storage>();
        ASSERT_TRUE(storage.Open(caseDir));
        EXPECT_TRUE(log.Contains("is damaged")) << (log.lines.empty() ? "" : log.lines[0]);
        EXPECT_EQ(storage.values().GetInt("Level"), 0);
        // The fresh file has to accept writes, not merely open.
        EXPECT_TRUE(storage.values().SetInt("Level", 2));
        EXPECT_EQ(storage.values().GetInt("Level"), 2);

        std::vector<std::string> copies = CorruptCopies(caseDir);
        ASSERT_FALSE(copies.empty());
        // The damaged bytes are kept untouched for whoever wants to look at them.
        bool kept = false;
        // Side files may have been set aside as well, so the comparison uses the copy that has
        // neither suffix.
        for (const auto& name : copies)
            if (name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos)
                kept = ReadFile(caseDir + "/" + name) == damaged;
        EXPECT_TRUE(kept);
    }
}

// A file that fails its check still holds values that read cleanly; they are the player's
// progress and go into the fresh file, and what could not be read is named in the log.
TEST_F(StorageTest, ADamagedDatabaseKeepsEveryValueThatStillReads) {
    const std::string filler(20000, 'x');  // long enough to run over several pages of its own
    // Returns the byte offsets of the 4096-byte pages that pick accepts. The search starts at the
    // second page, because the first holds the header and the table definitions, and smashing it
    // would be a different kind of damage.
    auto pagesWhere = [](const std::string& bytes, const std::function<bool(const std::string&)>& pick) {
        std::vector<size_t> pages;
        for (size_t p = 4096; p + 4096 <= bytes.size(); p += 4096)
            if (pick(bytes.substr(p, 4096))) pages.push_back(p);
        return pages;
    };
    struct Case {
        const char* name;
        // Picks the pages to smash; the keys whose values are then lost.
        std::function<bool(const std::string& page)> smash;
        // An empty list also means that all the matching pages are smashed instead of one.
        std::vector<std::string> lost;
    };
    // A long value spills into overflow pages: four bytes that link to the next page, then
    // content. A page with 4092 x's after its first four bytes therefore lies wholly inside the
    // filler. A first byte of 0x0a marks a leaf page of an index, which only repeats keys, so
    // every value should survive its loss.
    const Case cases[] = {
        {"a page in the middle of one long value",
         [&](const std::string& page) { return page.substr(4) == std::string(4092, 'x'); },
         {"CharactersInfo"}},
        {"the key indexes", [](const std::string& page) { return page[0] == '\x0a'; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string caseDir = dir + "/" + std::to_string(&c - cases);
        std::string path = caseDir + "/lumo.db";
        {
            Scene scene;
            Storage& storage = scene.System<Storage>();
            ASSERT_TRUE(storage.Open(caseDir));
            storage.values().SetInt("Level", 7);
            storage.values().SetDouble("Coins", 1134.5);
            storage.values().SetJson("CharactersInfo", filler);
            storage.values().SetJson("CharacterRelationships", json::array({{{"id", 0}, {"exp", 40}}}));
            storage.prefs().SetInt("Music", 1);
        }
        {
            // Opened once more only to get everything into the main file, since the page search
            // below reads that file alone.
            auto db = SqliteDatabase::Open(path);
            db->Exec("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        std::string bytes = ReadFile(path);
        std::vector<size_t> pages = pagesWhere(bytes, c.smash);
        // If no page matched, the file would stay whole and the checks below would prove nothing
        // about recovery.
        ASSERT_FALSE(pages.empty());
        // One page inside a long value's chain is enough to break it.
        const size_t smashed = c.lost.empty() ? pages.size() : 1;
        // The replacement has the same length, so the remaining offsets in the list stay correct
        // and the file keeps its size.
        for (size_t i = 0; i < smashed; ++i) bytes.replace(pages[i], 4096, std::string(4096, '\xff'));
        WriteFile(path, bytes);

        LogCapture log;
        Scene scene;
        Storage& storage = scene.System<Storage>();
        ASSERT_TRUE(storage.Open(caseDir));
        EXPECT_TRUE(log.Contains("is damaged"));
        int copies = 0;
        for (const std::string& name : CorruptCopies(caseDir))
            copies += name.find("-wal") == std::string::npos && name.find("-shm") == std::string::npos;
        // A second copy would mean that the rescued file was itself judged damaged and moved
        // aside.
        EXPECT_EQ(copies, 1);
        KeyValueStore& v = storage.values();
        EXPECT_EQ(v.GetInt("Level"), 7);
        EXPECT_EQ(v.GetDouble("Coins"), 1134.5);
        EXPECT_EQ(v.GetJson("CharacterRelationships"), json::array({{{"id", 0}, {"exp", 40}}}));
        EXPECT_EQ(storage.prefs().GetInt("Music"), 1);
        // A value that is only partly readable must be absent, not stored in a shortened form.
        EXPECT_EQ(v.HasKey("CharactersInfo"), c.lost.empty());
        if (c.lost.empty()) {
            EXPECT_EQ(v.GetJson("CharactersInfo"), filler);
        }
        for (const std::string& key : c.lost)
            EXPECT_TRUE(log.Contains("progress lost from the damaged file: " + key));
        EXPECT_TRUE(log.Contains("values of progress kept from the damaged file"));
        // The fresh file is sound, and holds what was kept.
        storage.Close();
        // A new capture is needed because the first one already holds the damage message of the
        // earlier open.
        LogCapture again;
        ASSERT_TRUE(storage.Open(caseDir));
        EXPECT_FALSE(again.Contains("is damaged"));
        EXPECT_EQ(storage.values().GetInt("Level"), 7);
    }
}

TEST_F(StorageTest, DamagedRowsReadAsMissing) {
    std::string path = dir + "/lumo.db";
    {
        Scene scene;
        ASSERT_TRUE(scene.System<Storage>().Open(dir));
        scene.System<Storage>().values().SetInt("Level", 4);
    }
    // Rows as a broken build or a hand edit might leave them.
    sqlite3* db = nullptr;
    // Written through SQLite directly, because the store's setters pair each value with its right
    // kind and could not produce these rows.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const char* rows =
        "INSERT INTO progress (key, type, value) VALUES"
        " ('CharactersInfo', 6, '[{\"id\":0,'),"  // cut-off record
        " ('Coins', 2, 'lots'),"                  // float kind, text value
        " ('SelectedCharId', 1, 3.5),"            // int kind, real value
        " ('Big', 1, 99999999999),"               // beyond int
        " ('Flag', 5, 7),"                        // bool that is neither 0 nor 1
        " ('Unknown', 42, 1)";                    // a kind this build does not know
    ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    LogCapture log;
    Scene scene;
    ASSERT_TRUE(scene.System<Storage>().Open(dir));
    KeyValueStore& v = scene.System<Storage>().values();
    EXPECT_TRUE(v.GetJson("CharactersInfo").is_null());
    EXPECT_TRUE(log.Contains("'CharactersInfo' holds a record that cannot be read"));
    EXPECT_EQ(v.GetFloat("Coins", -1), -1);
    EXPECT_EQ(v.GetInt("SelectedCharId", -1), -1);
    EXPECT_EQ(v.GetInt("Big", -1), -1);
    // A test for nonzero would read the 7 as true.
    EXPECT_FALSE(v.GetBool("Flag", false));
    EXPECT_EQ(v.GetInt("Unknown", -1), -1);
    EXPECT_EQ(v.GetInt("Level"), 4);  // the sound rows are untouched
    // The database structure is sound and only single values are wrong, so the file must stay in
    // place.
    EXPECT_TRUE(CorruptCopies(dir).empty());
}

TEST_F(StorageTest, AFolderThatCannotBeUsedLeavesTheStoresInMemory) {
    // A plain file where the folder should be makes Open fail for any user, which removing
    // permissions would not do for an administrator.
    WriteFile(dir + "/not-a-folder", "x");
    LogCapture log;
    Scene scene;
    Storage& storage = scene.System<Storage>();
    // Set before the failed Open, to show that the memory store is not replaced or emptied by the
    // attempt.
    storage.values().SetInt("Level", 5);
    EXPECT_FALSE(storage.Open(dir + "/not-a-folder"));
    EXPECT_FALSE(storage.IsOpen());
    EXPECT_EQ(storage.values().GetInt("Level"), 5);  // nothing lost
    EXPECT_TRUE(storage.values().SetInt("Level", 6));
    EXPECT_FALSE(log.lines.empty());
}

TEST_F(StorageTest, SetManyIsAllOrNothing) {
    auto db = SqliteDatabase::Open(dir + "/lumo.db");
    ASSERT_TRUE(db);
    SqliteStore store(db, "progress");
    ASSERT_TRUE(store.SetMany({{"Coins", 10.0}, {"Level", 2}}));
    // A row the database refuses, in the middle of the batch.
    ASSERT_TRUE(
        db->Exec("CREATE TRIGGER refuse BEFORE INSERT ON progress WHEN NEW.key = 'Poison'"
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    LogCapture log;
    // Coins comes before Poison both in this order and sorted by key, so one write has already
    // gone through when the trigger aborts and has to be rolled back.
    EXPECT_FALSE(store.SetMany({{"Coins", 20.0}, {"Poison", 1}, {"Level", 3}}));
    EXPECT_TRUE(log.Contains("writing 'Poison' failed"));
    EXPECT_EQ(store.GetFloat("Coins"), 10.0f);
    EXPECT_EQ(store.GetInt("Level"), 2);
    // The store is usable afterwards: no transaction was left open.
    EXPECT_TRUE(store.SetMany({{"Coins", 30.0}, {"Level", 4}}));
    EXPECT_EQ(store.GetFloat("Coins"), 30.0f);
    EXPECT_TRUE(store.SetInt("Level", 5));
}

TEST_F(StorageTest, ABatchIsOneTransactionThatOthersSeeOnlyWhenItEnds) {
    auto db = SqliteDatabase::Open(dir + "/lumo.db");
    SqliteStore store(db, "progress");
    auto other = SqliteDatabase::Open(dir + "/lumo.db");  // as another process would read it
    SqliteStore watcher(other, "progress");
    {
        StoreBatch batch(store);
        store.SetFloat("Coins", 50.0f);
        {
            // The inner batch ends without a Commit call, and its write must still land together
            // with the outer one.
            StoreBatch inner(store);  // nested batches join the outer one
            store.SetInt("Level", 3);
        }
        // SQLite refuses a BEGIN inside an open transaction, so SetMany has to join the batch
        // instead of starting its own.
        EXPECT_TRUE(store.SetMany({{"HeartsMultiplier", 1.5}}));
        EXPECT_EQ(store.GetFloat("Coins"), 50.0f);  // the writer sees its own writes
        // With a write-ahead log a reader is not blocked by the open transaction; it sees the last
        // committed state, in which these keys do not exist.
        EXPECT_FALSE(watcher.HasKey("Coins"));
        EXPECT_FALSE(watcher.HasKey("Level"));
        EXPECT_TRUE(batch.Commit());
    }
    EXPECT_EQ(watcher.GetFloat("Coins"), 50.0f);
    EXPECT_EQ(watcher.GetInt("Level"), 3);
    EXPECT_EQ(watcher.GetFloat("HeartsMultiplier"), 1.5f);
    // Unbalanced ends are refused rather than committing someone else's batch.
    EXPECT_FALSE(db->EndBatch());
    // The memory store accepts batches too, so game code needs no special case.
    auto memory = MakeMemoryStore();
    // Declared after the store it refers to, so it is destroyed first, while that store still
    // exists.
    StoreBatch batch(*memory);
    EXPECT_TRUE(memory->SetInt("Level", 1));
    EXPECT_TRUE(batch.Commit());
}

}  // namespace
}  // namespace lumo
