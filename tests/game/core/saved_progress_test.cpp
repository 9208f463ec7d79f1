/*
 * Checks how progress travels from the key-value store into the game's static state and back, and
 * how it is packed into a cloud copy and restored. Tests of the running game write to the store in
 * the GameFixture's set-up callback, let the game start on those values, then read GameManager's
 * statics or the store again. Tests of the rules alone work on memory stores without a game. A
 * restart is played by ending one fixture before building the next on the same folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/core/save_manager.h"
#include "platform/services/fakes.h"
#include "platform/services/services.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

// The four values a start leaves in GameManager's statics, copied out so they can be compared once
// the fixture is gone.
struct Loaded {
    int level;
    double coins;
    float hearts, coinsMul;
};

// Runs one whole start on prepared storage. The values have to be written in the set-up callback,
// before the game loads them, and the result is built while the fixture is still alive.
Loaded LoadWith(const std::function<void(KeyValueStore&)>& prepare) {
    GameFixture game([&](Scene& s) { prepare(s.System<Storage>().values()); });
    return {GameManager::Level, GameManager::TotalCoins, GameManager::heartsMultiplier,
            GameManager::coinsMultiplier};
}

TEST(SavedProgress, FirstStartIsLevelOneWithNothing) {
    GameFixture game;
    EXPECT_EQ(GameManager::Level, 1);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 0.0);
    EXPECT_FLOAT_EQ(GameManager::heartsMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(GameManager::coinsMultiplier, 1.0f);
    // The two fallbacks differ: -1 means there is no current pet, while the heart starts at id 0.
    EXPECT_EQ(SaveManager::StoredCurrentPetId(game.values()), -1);
    EXPECT_EQ(SaveManager::StoredCurrentHeartId(game.values()), 0);
    ASSERT_NE(CharactersManager::Instance, nullptr);
    EXPECT_EQ(CharactersManager::currentCharacter.id, 0);
    EXPECT_TRUE(CharactersManager::currentCharacter.info.discovered);
    EXPECT_TRUE(CharactersManager::currentCharacter.info.purchased);
    for (const CharacterRelationship& r : CharactersManager::Instance->allRelationships()) {
        EXPECT_EQ(r.status, RelationshipStatus::Strangers) << r.id;
        EXPECT_EQ(r.exp, 0.0f) << r.id;
    }
}

TEST(SavedProgress, StoredValuesOutOfRangeOrDamagedLoadAsAValidStart) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> prepare;
        Loaded expected;
    };
    // What replaces a bad value depends on the damage. A level below 1 becomes 1, negative or NaN
    // coins become 0, and a multiplier below 1 or NaN becomes 1, so 0.5 and -2 load alike. Coins
    // above the cap are cut to kMaxAmount instead of being dropped, so a very rich player does not
    // start again from nothing.
    const std::vector<Case> cases = {
        {"good values",
         [](KeyValueStore& s) {
             s.SetInt("Level", 7);
             s.SetDouble("Coins", 1234.5);
             s.SetFloat("HeartsMultiplier", 2.5f);
             s.SetFloat("CoinsMultiplier", 1.5f);
         },
         {7, 1234.5, 2.5f, 1.5f}},
        {"level 0 and below", [](KeyValueStore& s) { s.SetInt("Level", 0); }, {1, 0, 1, 1}},
        {"negative level", [](KeyValueStore& s) { s.SetInt("Level", -4); }, {1, 0, 1, 1}},
        {"negative coins", [](KeyValueStore& s) { s.SetDouble("Coins", -50); }, {1, 0, 1, 1}},
        {"coins not a number", [](KeyValueStore& s) { s.SetDouble("Coins", std::nan("")); }, {1, 0, 1, 1}},
        {"coins far above the cap",
         [](KeyValueStore& s) { s.SetDouble("Coins", 1e300); },
         {1, GameManager::kMaxAmount, 1, 1}},
        {"coins written as a plain float",
         [](KeyValueStore& s) { s.SetFloat("Coins", 250.0f); },
         {1, 250, 1, 1}},
        {"multipliers below one",
         [](KeyValueStore& s) {
             s.SetFloat("HeartsMultiplier", 0.5f);
             s.SetFloat("CoinsMultiplier", -2);
         },
         {1, 0, 1, 1}},
        {"multiplier not a number",
         [](KeyValueStore& s) { s.SetFloat("HeartsMultiplier", std::nanf("")); },
         {1, 0, 1, 1}},
        {"values of the wrong kind read as missing",
         [](KeyValueStore& s) {
             // Reading is strict about kinds: the text "12" is not parsed into level 12, and the
             // int 3 is not widened to a multiplier of 3. Coins kept as a float are accepted, as
             // the row with 250 shows.
             s.SetString("Level", "12");
             s.SetString("Coins", "lots");
             s.SetInt("HeartsMultiplier", 3);
         },
         {1, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loaded l = LoadWith(c.prepare);
        EXPECT_EQ(l.level, c.expected.level);
        EXPECT_DOUBLE_EQ(l.coins, c.expected.coins);
        EXPECT_FLOAT_EQ(l.hearts, c.expected.hearts);
        EXPECT_FLOAT_EQ(l.coinsMul, c.expected.coinsMul);
    }
}

TEST(SavedProgress, LevelStartAndFinishStoreCoinsAndMultipliers) {
    GameFixture game;
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold. A detour through float
    // anywhere on the way to the store would turn it into 16777216.
    GameManager::TotalCoins = 16777217.0;  // above float precision: must come back exact
    GameManager::heartsMultiplier = 2.0f;
    GameManager::LevelStarted.Invoke();
    EXPECT_DOUBLE_EQ(game.values().GetDouble("Coins"), 16777217.0);
    EXPECT_FLOAT_EQ(game.values().GetFloat("HeartsMultiplier"), 2.0f);
    EXPECT_FLOAT_EQ(game.values().GetFloat("CoinsMultiplier"), 1.0f);
    // The roster goes with them: the current character and every character's progress.
    EXPECT_TRUE(game.values().HasKey("SelectedCharId"));
    EXPECT_TRUE(game.values().GetJson("CharactersInfo").is_array());
    GameManager::TotalCoins = 20;
    // The store still holds the coins of the level start here, so finding 20 afterwards shows that
    // finishing a level saves by itself.
    GameManager::LevelFinished.Invoke();
    EXPECT_DOUBLE_EQ(game.values().GetDouble("Coins"), 20.0);
}

TEST(SavedProgress, SavesAreSafeWithoutAManager) {
    GameFixture game({}, false);
    GameManager::TotalCoins = 5;
    // Takes away the instance but not the static values. The save functions are static too, and
    // the 5 coins must still reach the store through them.
    game.scene.DestroyImmediate(game.scene.Find("GameManager"));
    ASSERT_EQ(GameManager::Instance, nullptr);
    GameManager::SaveCoins();
    GameManager::SaveMultipliers();
    EXPECT_DOUBLE_EQ(game.values().GetDouble("Coins"), 5.0);
}

TEST(SavedProgress, ProgressSurvivesReopeningTheDataFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("lumo_progress_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A failed ASSERT_TRUE leaves just this lambda, not the test that goes on around it.
    auto openDir = [&](Scene& s) { ASSERT_TRUE(s.System<Storage>().Open(dir.string())); };
    {
        // The inner scope ends this game before the second one opens the same folder.
        GameFixture game(openDir);
        GameManager::ChangeCoins.Invoke(30);
        GameManager::LevelStarted.Invoke();
        // The change is added to the multiplier: the starting 1 plus 0.5 gives the 1.5 read back
        // below. It comes after the level start, so a later event has to store it.
        GameManager::ChangeHeartsMultiplier.Invoke(0.5f);
        GameManager::LevelFinished.Invoke();
        GameManager::LevelLoadNext.Invoke();
    }
    {
        GameFixture game(openDir);
        EXPECT_EQ(GameManager::Level, 2);
        EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 30.0);
        EXPECT_FLOAT_EQ(GameManager::heartsMultiplier, 1.5f);
    }
    fs::remove_all(dir);
}

TEST(SavedProgress, CurrentPetNeedsAPurchasedPet) {
    struct Case {
        const char* name;
        nlohmann::json pets;
        int currentPetId;
        int expected;
    };
    // The current id is 3 in all rows, so the list alone decides: a missing, empty or non-list
    // value gives -1, and [1, 3] gives 3.
    const std::vector<Case> cases = {
        {"no pets stored", nullptr, 3, -1},
        {"empty pet list", nlohmann::json::array(), 3, -1},
        {"pet owned", nlohmann::json::array({1, 3}), 3, 3},
        {"damaged pet list", "not a list", 3, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = MakeMemoryStore();
        // A null row leaves the key out altogether, which is a different case from storing an
        // empty array.
        if (!c.pets.is_null()) store->SetJson("PurchasedPets", c.pets);
        store->SetInt("CurrentPetId", c.currentPetId);
        EXPECT_EQ(SaveManager::StoredCurrentPetId(*store), c.expected);
    }
}

TEST(SavedProgress, StartUpReadsThePurchasedPets) {
    GameFixture game([](Scene& s) {
        s.System<Storage>().values().SetJson("PurchasedPets", nlohmann::json::array({2, 4}));
    });
    ASSERT_NE(SaveManager::Instance, nullptr);
    EXPECT_EQ(SaveManager::Instance->purchasedPets, (std::vector<int>{2, 4}));
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

TEST(CloudCopy, PackedProgressRestoresEveryKindOfValue) {
    auto from = MakeMemoryStore();
    from->SetInt("Level", 9);
    // Exact as a double but not as a float, so a copy that narrowed the coins on the way would
    // fail below.
    from->SetDouble("Coins", 16777217.5);
    from->SetFloat("HeartsMultiplier", 2.5f);
    from->SetJson("PurchasedPets", nlohmann::json::array({1, 2}));
    from->SetString("Unrelated", "not progress");
    nlohmann::json packed = SaveManager::PackProgress(*from);
    // Packing picks out the progress keys rather than copying the whole store.
    EXPECT_FALSE(packed.contains("Unrelated"));

    auto to = MakeMemoryStore();
    to->SetInt("CurrentPetId", 4);  // local only: the cloud copy replaces it
    ASSERT_TRUE(SaveManager::RestoreProgress(*to, packed));
    EXPECT_EQ(to->GetInt("Level"), 9);
    EXPECT_DOUBLE_EQ(to->GetDouble("Coins"), 16777217.5);
    EXPECT_FLOAT_EQ(to->GetFloat("HeartsMultiplier"), 2.5f);
    EXPECT_EQ(to->GetJson("PurchasedPets"), nlohmann::json::array({1, 2}));
    // A progress key absent from the copy is removed, not kept. Merging would leave a pet from one
    // progress beside the coins of another.
    EXPECT_FALSE(to->HasKey("CurrentPetId"));
}

TEST(CloudCopy, DamagedCopyLeavesLocalProgressAlone) {
    // All four texts parse as JSON and fail later, in different ways: an array instead of an
    // object, a bare number where a value tagged with its kind belongs, a string tagged as int,
    // and the kind "blob".
    for (const char* text :
         {R"([1,2])", R"({"Level": 3})", R"({"Level": {"int": "x"}})", R"({"Level": {"blob": 1}})"}) {
        auto store = MakeMemoryStore();
        store->SetInt("Level", 5);
        EXPECT_FALSE(SaveManager::RestoreProgress(*store, nlohmann::json::parse(text))) << text;
        // Returning false is not enough. The local level must still be 5, so a refused copy may
        // not have been half written.
        EXPECT_EQ(store->GetInt("Level"), 5) << text;
    }
}

TEST(CloudCopy, OpeningTheSlotLoadsTheGameAgainFromIt) {
    ServiceFakes fakes;
    // The fakes go in during set-up, so the game starts up against them.
    GameFixture game([&](Scene& s) { fakes = s.System<Services>().UseFakes(); });
    auto cloud = MakeMemoryStore();
    cloud->SetInt("Level", 12);
    cloud->SetDouble("Coins", 300);
    std::string text = SaveManager::PackProgress(*cloud).dump();
    fakes.gameServices->slots[SaveManager::kSavedGameName] = GameServices::Bytes(text.begin(), text.end());

    SaveManager::Instance->OpenSavedGame();
    EXPECT_EQ(SaveManager::Instance->mySavedGame, SaveManager::kSavedGameName);
    // The level moves from 1 to 12 within the same running game: opening the slot both rewrites
    // the local store and reloads the statics from it, hence the checks on both.
    EXPECT_EQ(GameManager::Level, 12);
    EXPECT_DOUBLE_EQ(GameManager::TotalCoins, 300.0);
    EXPECT_EQ(game.values().GetInt("Level"), 12);
}

TEST(CloudCopy, EmptyOrFailingSlotChangesNothing) {
    ServiceFakes fakes;
    GameFixture game([&](Scene& s) {
        fakes = s.System<Services>().UseFakes();
        // Level 4 differs from the first-start level 1, so a reset would show up just as a wrong
        // restore would.
        s.System<Storage>().values().SetInt("Level", 4);
    });
    SaveManager::Instance->OpenSavedGame();  // the slot holds nothing
    fakes.gameServices->readError = "network down";
    SaveManager::Instance->OpenSavedGame();
    // The read error stays set, so from here both steps would fail. Checking once at the end
    // covers all three attempts, because nothing in between puts the level back.
    fakes.gameServices->openError = "not signed in";
    SaveManager::Instance->OpenSavedGame();
    EXPECT_EQ(GameManager::Level, 4);
    EXPECT_EQ(game.values().GetInt("Level"), 4);
}

}  // namespace
}  // namespace lumo
