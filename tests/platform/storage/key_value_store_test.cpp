/*
 * Runs one set of checks on typing, round trips, deletion and listing against the in-memory store
 * and the SQLite store, through their common interface. Each case starts with an empty folder and
 * a store made by the factory in its test parameter. A value is kept together with its kind, and a
 * getter for another kind gives its fallback instead of converting. The instantiation at the end
 * supplies the two factories; a further store joins the checks by being added there.
 */
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/storage/sqlite_database.h"
#include "platform/storage/sqlite_store.h"
#include "store_test_support.h"

namespace lumo {
namespace {

using nlohmann::json;

// Both stores must follow the same typing rules, so every case runs against each.
struct StoreKind {
    // Becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Returns null when the store cannot be made, which SetUp turns into a failure before the test
    // body runs.
    std::function<std::unique_ptr<KeyValueStore>(const std::string& dir)> make;
};

class KeyValueStoreTest : public ::testing::TestWithParam<StoreKind> {
  protected:
    void SetUp() override {
        dir_ = test::FreshDir("kv");
        store_ = GetParam().make(dir_);
        ASSERT_TRUE(store_);
    }
    void TearDown() override {
        // The store goes first so that its database is closed before the files under it are
        // deleted.
        store_.reset();
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
    std::unique_ptr<KeyValueStore> store_;
};

TEST_P(KeyValueStoreTest, MissingKeysReadAsTheEmptyValueOrTheFallback) {
    KeyValueStore& s = *store_;
    EXPECT_FALSE(s.HasKey("Level"));
    EXPECT_EQ(s.GetInt("Level"), 0);
    EXPECT_EQ(s.GetFloat("Coins"), 0.0f);
    EXPECT_EQ(s.GetDouble("D"), 0.0);
    EXPECT_EQ(s.GetString("S"), "");
    EXPECT_FALSE(s.GetBool("B"));
    EXPECT_TRUE(s.GetJson("CharactersInfo").is_null());
    EXPECT_EQ(s.GetInt("Level", 7), 7);
    EXPECT_EQ(s.GetString("S", "x"), "x");
}

TEST_P(KeyValueStoreTest, ValuesReadBackExactlyAsWritten) {
    KeyValueStore& s = *store_;
    // The smallest int, written as a subtraction because 2147483648 without its sign does not fit
    // an int.
    ASSERT_TRUE(s.SetInt("Level", -2147483647 - 1));
    ASSERT_TRUE(s.SetFloat("Coins", 16777216.0f));
    // Text with a fixed number of decimals would turn 1e-30 into 0, and 0.1 needs up to 17
    // significant digits to come back as the same double.
    ASSERT_TRUE(s.SetFloat("Tiny", 1e-30f));
    ASSERT_TRUE(s.SetDouble("D", 0.1));
    // The quotes and SQL words must be stored as data; pasted into a statement they would end the
    // string early.
    ASSERT_TRUE(s.SetString("S", "ภาษาไทย \"quoted\" 'x'; DROP TABLE progress; --"));
    ASSERT_TRUE(s.SetBool("B", true));
    json records = json::array({{{"id", 0}, {"exp", 2147483647}, {"name", "Ана"}}, {{"id", 1}}});
    ASSERT_TRUE(s.SetJson("CharacterRelationships", records));

    EXPECT_EQ(s.GetInt("Level"), -2147483647 - 1);
    EXPECT_EQ(s.GetFloat("Coins"), 16777216.0f);
    EXPECT_EQ(s.GetFloat("Tiny"), 1e-30f);
    EXPECT_EQ(s.GetDouble("D"), 0.1);
    EXPECT_EQ(s.GetString("S"), "ภาษาไทย \"quoted\" 'x'; DROP TABLE progress; --");
    EXPECT_TRUE(s.GetBool("B"));
    EXPECT_EQ(s.GetJson("CharacterRelationships"), records);

    ASSERT_TRUE(s.SetInt("Level", 3));  // overwrite keeps one row
    EXPECT_EQ(s.GetInt("Level"), 3);
}

TEST_P(KeyValueStoreTest, AValueOfAnotherTypeReadsAsMissing) {
    KeyValueStore& s = *store_;
    s.SetFloat("Coins", 12.5f);
    s.SetInt("Level", 4);
    s.SetString("Name", "4");
    s.SetJson("List", json::array({1, 2}));
    EXPECT_TRUE(s.HasKey("Coins"));
    // 12.5 is not cut to 12, and a float is not widened to a double either: the kind has to match
    // exactly.
    EXPECT_EQ(s.GetInt("Coins", -1), -1);
    EXPECT_EQ(s.GetDouble("Coins", -1), -1);
    EXPECT_EQ(s.GetFloat("Level", -1), -1);
    // A nonzero int does not count as true.
    EXPECT_FALSE(s.GetBool("Level"));
    EXPECT_EQ(s.GetInt("Name"), 0);
    EXPECT_TRUE(s.GetJson("Name").is_null());
    EXPECT_EQ(s.GetString("List"), "");
    // Rewriting with another type replaces the kind as well as the value.
    s.SetInt("Coins", 5);
    EXPECT_EQ(s.GetInt("Coins"), 5);
    EXPECT_EQ(s.GetFloat("Coins", -1), -1);
}

TEST_P(KeyValueStoreTest, SetManyTypesEachEntryByItsValue) {
    KeyValueStore& s = *store_;
    ASSERT_TRUE(s.SetMany({{"Level", 2},
                           {"Coins", 10.5},
                           {"On", true},
                           {"Name", "Ann"},
                           {"PurchasedPets", json::array({1, 3})},
                           {"Empty", json::array()},
                           {"Huge", 5000000000LL}}));
    EXPECT_EQ(s.GetInt("Level"), 2);
    EXPECT_EQ(s.GetFloat("Coins"), 10.5f);
    EXPECT_TRUE(s.GetBool("On"));
    EXPECT_EQ(s.GetString("Name"), "Ann");
    EXPECT_EQ(s.GetJson("PurchasedPets"), json::array({1, 3}));
    EXPECT_EQ(s.GetJson("Empty"), json::array());
    EXPECT_EQ(s.GetJson("Huge"), 5000000000LL);  // not cut to 32 bits
    // The number does not fit an int, so the fallback is returned and not the wrapped value
    // 705032704 (5000000000 minus 2 to the power 32).
    EXPECT_EQ(s.GetInt("Huge", -1), -1);
}

TEST_P(KeyValueStoreTest, DeleteKeyAndDeleteAll) {
    KeyValueStore& s = *store_;
    s.SetInt("A", 1);
    s.SetInt("B", 2);
    EXPECT_TRUE(s.DeleteKey("A"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(s.DeleteKey("never-there"));
    EXPECT_FALSE(s.HasKey("A"));
    EXPECT_EQ(s.GetInt("B"), 2);
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("B"));
}

TEST_P(KeyValueStoreTest, KindsAndKeysCanBeListedForACopyOfTheStore) {
    KeyValueStore& s = *store_;
    // Written out of alphabetical order on purpose, because Keys must return them sorted in both
    // stores.
    s.SetInt("b.int", 1);
    s.SetFloat("a.float", 1);
    s.SetDouble("c.double", 1);
    s.SetString("e.string", "1");
    s.SetBool("d.bool", true);
    s.SetJson("f.json", json::array());
    EXPECT_EQ(s.Keys(),
              (std::vector<std::string>{"a.float", "b.int", "c.double", "d.bool", "e.string", "f.json"}));
    EXPECT_EQ(s.TypeOf("a.float"), StoredType::Float);
    EXPECT_EQ(s.TypeOf("b.int"), StoredType::Int);
    EXPECT_EQ(s.TypeOf("c.double"), StoredType::Double);
    EXPECT_EQ(s.TypeOf("d.bool"), StoredType::Bool);
    EXPECT_EQ(s.TypeOf("e.string"), StoredType::String);
    EXPECT_EQ(s.TypeOf("f.json"), StoredType::Json);
    EXPECT_EQ(s.TypeOf("missing"), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, KeyValueStoreTest,
    ::testing::Values(StoreKind{"Memory", [](const std::string&) { return MakeMemoryStore(); }},
                      StoreKind{"Sqlite",
                                [](const std::string& dir) -> std::unique_ptr<KeyValueStore> {
                                    // The local pointer ends with this function, so the store has
                                    // to keep the database open through its own share of it.
                                    auto db = SqliteDatabase::Open(dir + "/lumo.db");
                                    if (!db) return nullptr;
                                    return std::make_unique<SqliteStore>(db, "progress");
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo
