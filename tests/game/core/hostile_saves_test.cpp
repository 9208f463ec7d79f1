#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "../../platform/storage/store_test_support.h"
#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "platform/storage/sqlite_database.h"
#include "platform/storage/sqlite_store.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

// A game whose stores live in dir, as the app runs it.
GameFixture GameIn(const std::string& dir) {
    return GameFixture([&](Scene& s) { ASSERT_TRUE(s.System<Storage>().Open(dir)); });
}

std::string RawValue(sqlite3* db, const std::string& key) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM progress WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW)
        out.assign(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                   size_t(sqlite3_column_bytes(st, 0)));
    sqlite3_finalize(st);
    return out;
}

void SetRawValue(sqlite3* db, const std::string& key, const std::string& text) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "UPDATE progress SET value = ?1 WHERE key = ?2", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, text.data(), int(text.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, key.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
}

// One more entry, nested a hundred thousand deep, at the end of each stored list: copying or
// writing that out used to run off the stack at the first save of every start.
TEST(HostileSaves, ADeeplyNestedEntryCostsThatEntryAndNotTheGame) {
    std::string dir = test::FreshDir("deep");
    {
        GameFixture game = GameIn(dir);
        CharactersManager::Instance->_characters[2].info.purchased = true;
        CharactersManager::Instance->_characters[2].info.collectedCoins = 77;
        GameManager::LevelStarted.Invoke();  // stores the roster
        GameManager::LevelFinished.Invoke();
        GameManager::SaveCard.Invoke();
    }
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir + "/lumo.db").c_str(), &db), SQLITE_OK);
        const std::string deep = std::string(100000, '[') + std::string(100000, ']');
        for (const char* key : {"CharactersInfo", "CharacterRelationships"}) {
            std::string text = RawValue(db, key);
            ASSERT_FALSE(text.empty()) << key;
            ASSERT_EQ(text.back(), ']');
            text.insert(text.size() - 1, "," + deep);
            SetRawValue(db, key, text);
        }
        sqlite3_close(db);
    }
    LogCapture log;
    {
        GameFixture game = GameIn(dir);
        EXPECT_TRUE(CharactersManager::Instance->_characters[2].info.purchased);
        EXPECT_EQ(CharactersManager::Instance->_characters[2].info.collectedCoins, 77);
        GameManager::LevelStarted.Invoke();
        GameManager::SaveCard.Invoke();
        game.Seconds(0.5f);
    }
    EXPECT_TRUE(log.Contains("'CharactersInfo' entry "));
    EXPECT_TRUE(log.Contains("'CharacterRelationships' entry "));
    EXPECT_TRUE(log.Contains("nests deeper than 64 levels"));
    // What was saved again holds no trace of the damage and still reads whole.
    GameFixture again = GameIn(dir);
    EXPECT_TRUE(CharactersManager::Instance->_characters[2].info.purchased);
    EXPECT_LT(again.values().GetJson("CharactersInfo").dump().size(), 10000u);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// Rows as a damaged file or a hand edit leaves them: each one read is corrected, and the log says
// what the store held and what the game uses now.
TEST(HostileSaves, EveryCorrectionOfAStoredValueIsLogged) {
    struct Case {
        const char* key;
        int type;  // the kind the row claims
        const char* value;
        const char* logged;  // what the line must say
        std::function<bool()> loaded;
    };
    const Case cases[] = {
        {"Level", 4, "'seven'", "Level: stored text \"seven\" cannot be used; using 1",
         [] { return GameManager::Level == 1; }},
        {"Level", 1, "-3", "Level: stored int -3 cannot be used; using 1",
         [] { return GameManager::Level == 1; }},
        {"Level", 1, "1099511627776", "Level: stored int 1099511627776 cannot be used; using 1",
         [] { return GameManager::Level == 1; }},
        {"Coins", 3, "'lots'", "Coins: stored double \"lots\" cannot be used; using 0",
         [] { return GameManager::TotalCoins == 0; }},
        {"Coins", 3, "NULL", "Coins: stored double (empty) cannot be used; using 0",  // how a NaN is kept
         [] { return GameManager::TotalCoins == 0; }},
        {"Coins", 3, "-12.5", "Coins: stored double -12.5 cannot be used; using 0",
         [] { return GameManager::TotalCoins == 0; }},
        {"HeartsMultiplier", 2, "1e300", "HeartsMultiplier: stored float 1e+300 cannot be used; using 1",
         [] { return GameManager::heartsMultiplier == 1; }},
        {"CoinsMultiplier", 2, "0.25", "CoinsMultiplier: stored float 0.25 cannot be used; using 1",
         [] { return GameManager::coinsMultiplier == 1; }},
        {"CharacterRelationships", 6, "'[{\"id\": 0, \"exp\": 1e12}]'",
         "CharacterRelationships entry 0: stored experience 1e+12 is out of range; using 2.14748e+09",
         [] { return CharactersManager::Instance->allRelationships()[0].exp == 2147483648.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        std::string dir = test::FreshDir("values");
        {
            auto db = SqliteDatabase::Open(dir + "/lumo.db");
            SqliteStore store(db, "progress");
            std::string sql = "INSERT INTO progress (key, type, value) VALUES ('" + std::string(c.key) +
                              "', " + std::to_string(c.type) + ", " + c.value + ")";
            ASSERT_TRUE(db->Exec(sql.c_str()));
        }
        LogCapture log;
        GameFixture game = GameIn(dir);
        EXPECT_TRUE(c.loaded());
        EXPECT_TRUE(log.Contains(c.logged)) << "no line: " << c.logged;
        fs::remove_all(dir);
    }
    // A first start corrects nothing and says nothing about it.
    LogCapture log;
    GameFixture fresh;
    EXPECT_FALSE(log.Contains("cannot be used"));
    EXPECT_FALSE(log.Contains("out of range"));
}

}  // namespace
}  // namespace lumo
