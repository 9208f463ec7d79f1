/*
 * Follows a player's progress with characters and skins: the first start, loading of saved or
 * damaged data, random draws, purchases, the free skin earned with a video, and the console's view
 * of it. A purchase runs from the coin check through the roster entry and currentCharacter to the
 * store, and the tests look at these stages separately. The coins, the level, the current
 * character and the companion are static and shared between worlds, so tests set them right before
 * the step that depends on them.
 */
#include <gtest/gtest.h>

#include <set>

#include "characters_fixture.h"
#include "platform/app/console_registry.h"
#include "platform/core/rng.h"

using namespace lumo;
using lumo::test::CharactersFixture;

TEST_F(CharactersFixture, FirstStartOwnsTheFirstCharacterAndEverySkinZero) {
    Build(Names(5));
    Load();
    const auto& r = cm->_characters;
    EXPECT_TRUE(r[0].info.discovered);
    EXPECT_TRUE(r[0].info.purchased);
    EXPECT_EQ(CharactersManager::currentCharacter.characterName, "Anna");
    for (const Character& c : r) {
        EXPECT_TRUE(c.SkinPurchased(0)) << c.characterName;
        // The address difference is the position in the roster, and ids have to equal it because
        // characters are addressed by index.
        EXPECT_EQ(c.id, &c - &r[0]);
    }
    EXPECT_FALSE(r[1].info.purchased);
    EXPECT_EQ(cm->PurchasedChars(), 1);
    EXPECT_EQ(cm->AvailableForPurchase(), 4);
    EXPECT_EQ(CharactersManager::GetCharByName("Cleo").id, 2);
    // The placeholder has id 0, the same as the first character, so only the name tells that
    // nothing was found.
    Character none = CharactersManager::GetCharByName("Zed");
    EXPECT_EQ(none.characterName, "Not found");
    EXPECT_EQ(none.id, 0);
}

TEST_F(CharactersFixture, CheatsUnlockEveryCharacterAndSkin) {
    Build(Names(4), 3);
    // Set before loading, after which the three skins per character show up as ids 0, 1 and 2.
    gm->cheatsOn = true;
    Load();
    for (const Character& c : cm->_characters) {
        EXPECT_TRUE(c.info.purchased && c.info.discovered) << c.characterName;
        EXPECT_EQ(c.info.purchasedSkinIds, (std::vector<int>{0, 1, 2})) << c.characterName;
    }
}

TEST_F(CharactersFixture, SavedProgressComesBackAndNothingExtraIsLost) {
    Build(Names(3));
    nlohmann::json info = nlohmann::json::array();
    // Five entries for a roster of three. Entries 0 and 1 are purchased, and entry 1 wears skin 2,
    // which is among its purchased skins.
    for (int i = 0; i < 5; ++i)
        info.push_back({{"discovered", true},
                        {"purchased", i < 2},
                        {"currentSkinId", i == 1 ? 2 : 0},
                        {"purchasedSkinIds", i == 1 ? nlohmann::json{0, 2} : nlohmann::json{0}}});
    info[2] = "damaged";
    store().SetJson("CharactersInfo", info);
    store().SetInt("SelectedCharId", 1);
    Load();
    EXPECT_EQ(CharactersManager::currentCharacter.characterName, "Bert");
    EXPECT_EQ(CharactersManager::currentCharacter.info.currentSkinId, 2);
    // The list marked everyone as discovered before entry 2 was overwritten, so false here means
    // that nothing of it was taken over.
    EXPECT_FALSE(cm->_characters[2].info.discovered);  // the damaged entry keeps the start info
    // The two surplus entries stay in this list, from which the next save can write them back.
    EXPECT_EQ(cm->charsInfo.size(), 5u);
    // Entries past the end of the roster are applied to nobody but written back as they were.
    cm->SaveCharactersInfo();
    nlohmann::json saved = store().GetJson("CharactersInfo");
    ASSERT_EQ(saved.size(), 5u);
    EXPECT_EQ(saved[4], info[4]);
}

TEST_F(CharactersFixture, DamagedSelectionFallsBackToTheFirstCharacter) {
    Build(Names(3));
    // Lies outside the roster of three, so it must not be used as an index.
    store().SetInt("SelectedCharId", 42);
    Load();
    EXPECT_EQ(CharactersManager::currentCharacter.characterName, "Anna");
}

TEST_F(CharactersFixture, RandomCharacterWidensWithTheLevel) {
    struct Case {
        int roster, level, pool;
    };
    // The expected pool fits min(roster, 3 + level / 3) in whole numbers: level 5 gives 3 + 1 = 4,
    // level 7 gives 5 but is cut to 4 on a roster of four, and level 99 gives 36, cut to 8.
    const Case cases[] = {{8, 1, 3}, {8, 2, 3}, {8, 3, 4},  {8, 5, 4}, {8, 6, 5},
                          {8, 7, 5}, {4, 7, 4}, {8, 99, 8}, {2, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "roster " << c.roster << " level " << c.level);
        lumo::test::CharactersWorld f;
        f.Build(Names(c.roster));
        GameManager::Level = c.level;
        std::set<int> seen;
        // If eight characters are equally likely, the chance of missing a given one in 400 draws
        // is (7/8)^400, far too small to make the test flicker.
        for (int i = 0; i < 400; ++i) seen.insert(f.cm->RandomCharacter().id);
        EXPECT_EQ(int(seen.size()), c.pool);
        // The set is sorted, so its last id is the largest. Together with the size this shows that
        // the pool is the front of the roster, ids 0 to pool - 1.
        EXPECT_EQ(*seen.rbegin(), c.pool - 1);
    }
}

TEST_F(CharactersFixture, DrawsThatExcludeCharactersEndOnSmallRosters) {
    Build(Names(3));
    Load();
    CharactersManager::currentNpc = cm->_characters[1];
    // Anna is current and Bert is the companion, which leaves Cleo as the only possible answer.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(cm->RandomCharacterNotCurrentOrNpc().characterName, "Cleo");
    Character a, b;
    // Only the current character is excluded here. If Bert were left out as the companion too, a
    // roster of three could not yield two different names.
    ASSERT_TRUE(cm->GetTwoCharacters(a, b));
    EXPECT_NE(a.characterName, b.characterName);
    EXPECT_NE(a.characterName, "Anna");
    EXPECT_NE(b.characterName, "Anna");
    EXPECT_NE(cm->GetRandomCharImage("portrait_Anna"), "portrait_Anna");

    // Two characters: nothing left to draw, and the calls say so instead of spinning for ever.
    lumo::test::CharactersWorld f;
    f.Build(Names(2));
    f.Load();
    // The companion is static and still holds Bert of the first world, so it is set again from
    // this one.
    CharactersManager::currentNpc = f.cm->_characters[1];
    EXPECT_EQ(f.cm->RandomCharacterNotCurrentOrNpc().characterName, "Not found");
    // One candidate remains besides Anna, but two are needed, so the call returns false.
    EXPECT_FALSE(f.cm->GetTwoCharacters(a, b));
}

TEST_F(CharactersFixture, ChoosingAndPurchasingCharacters) {
    Build(Names(4));
    Load();
    int changes = 0;
    GameManager::ChangeCharacter.Add(nullptr, [&] { ++changes; });
    cm->ChangeCharacter(2);
    EXPECT_EQ(popup().lastToast(), "Character not purchased!");
    EXPECT_EQ(CharactersManager::currentCharacter.characterName, "Anna");
    EXPECT_EQ(changes, 0);

    // Without a price the purchase is free. It also discovers the character and makes it current,
    // which accounts for the single change event.
    cm->PurchaseChar(2);
    EXPECT_EQ(CharactersManager::currentCharacter.characterName, "Cleo");
    EXPECT_TRUE(cm->_characters[2].info.discovered);
    EXPECT_EQ(popup().lastInfo(), "Character unlocked! <#FFB80C>Cleo");
    EXPECT_EQ(popup().popupInfoImage->sprite, "portrait_Cleo");
    EXPECT_EQ(changes, 1);
    // Two of four characters are owned now: 2 / 4 = 50 percent.
    EXPECT_FLOAT_EQ(LastProgress(), 50.0f);
    cm->PurchaseChar(2);  // already purchased: nothing
    EXPECT_EQ(changes, 1);

    // A bought character is stored with the coins it took, at the moment of the purchase.
    GameManager::TotalCoins = 1500;
    EXPECT_TRUE(cm->PurchaseChar(1, 1000));
    EXPECT_EQ(GameManager::TotalCoins, 500);
    // The default of -1 tells a value that was never stored from a real total.
    EXPECT_EQ(store().GetDouble("Coins", -1), 500);
    EXPECT_EQ(store().GetInt("SelectedCharId", -1), 1);
    EXPECT_EQ(store().GetJson("CharactersInfo")[1]["purchased"], true);
    EXPECT_FALSE(cm->PurchaseChar(1, 1000));
    EXPECT_EQ(GameManager::TotalCoins, 500);

    // Discovering a character does not purchase it.
    cm->DiscoverChar(3);
    EXPECT_TRUE(cm->_characters[3].info.discovered);
    EXPECT_FALSE(cm->_characters[3].info.purchased);
}

TEST_F(CharactersFixture, CharacterAchievementsByName) {
    Build(Names(4));
    cm->characterAchievements = {{"Bert", "ach_bert"}};
    Load();
    cm->PurchaseChar(1);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"ach_bert"}));
    cm->PurchaseChar(2);
    // Cleo has no entry in the table, so her purchase unlocks nothing, though the progress still
    // moves to 3 of 4, or 75 percent.
    EXPECT_EQ(Unlocked().size(), 1u);
    EXPECT_FLOAT_EQ(LastProgress(), 75.0f);
}

TEST_F(CharactersFixture, BuyingSkinsWithCoins) {
    Build(Names(3));
    Load();
    // One coin below the price: the refusal must leave both the coins and the skins as they were.
    GameManager::TotalCoins = 499;
    EXPECT_FALSE(cm->BuyNewSkin(2, 500));
    EXPECT_EQ(popup().lastToast(), "Not enough money!");
    EXPECT_EQ(GameManager::TotalCoins, 499);
    EXPECT_FALSE(CharactersManager::currentCharacter.SkinPurchased(2));

    GameManager::TotalCoins = 500;
    // Exactly the price is enough. The bought skin is put on at once, and it has to show in the
    // roster entry as well as in currentCharacter.
    EXPECT_TRUE(cm->BuyNewSkin(2, 500));
    EXPECT_EQ(GameManager::TotalCoins, 0);
    EXPECT_EQ(CharactersManager::currentCharacter.info.currentSkinId, 2);
    EXPECT_TRUE(cm->_characters[0].SkinPurchased(2));
    EXPECT_EQ(popup().lastInfo(), "Skin unlocked! <#FFB80C>Anna");
    // Selecting an owned skin stores the roster at once.
    nlohmann::json saved = store().GetJson("CharactersInfo");
    EXPECT_EQ(saved[0]["currentSkinId"], 2);
    EXPECT_EQ(store().GetInt("SelectedCharId", -1), 0);
    // ... and its price with it, not at some later save.
    EXPECT_EQ(store().GetDouble("Coins", -1), 0);
    // A second press of Buy on a skin now owned takes nothing again.
    GameManager::TotalCoins = 800;
    // The 800 coins would cover the price, so an unchanged total shows that ownership is checked
    // before paying. True means that the skin is owned, not that coins were taken.
    EXPECT_TRUE(cm->BuyNewSkin(2, 500));
    EXPECT_EQ(GameManager::TotalCoins, 800);

    // A skin that does not exist costs nothing.
    GameManager::TotalCoins = 1000;
    // Ids run from 0 to 3 here, and 1000 coins would cover the price, so the refusal comes from
    // the skin id.
    EXPECT_FALSE(cm->BuyNewSkin(9, 100));
    EXPECT_EQ(GameManager::TotalCoins, 1000);
    // Switching back to an owned skin.
    cm->SelectSkin(0, 0);
    EXPECT_EQ(CharactersManager::currentCharacter.info.currentSkinId, 0);
}

TEST_F(CharactersFixture, FreeSkinThroughTheSocialPageAndAVideo) {
    Build(Names(3));
    Load();
    GameManager::TotalCoins = 10;
    // One call opens the current character's page, starts loading the video, puts up the dialog
    // and subscribes to the reward.
    cm->OpenInstagramLink(1);
    EXPECT_EQ(fakes.url->Last("Open")->args, "https://example.org/lumo/Anna");
    EXPECT_EQ(fakes.ads->Count("LoadRewarded"), 1);
    EXPECT_EQ(popup().title->text, "Almost there!");
    EXPECT_EQ(popup().description->text, "Now watch this video to get your skin");
    EXPECT_EQ(popup().ConfirmText(), "Watch video");
    EXPECT_EQ(popup().DeclineText(), "No, thanks");
    EXPECT_TRUE(popup().buttonClose->gameObject()->activeSelf());
    // Declining the dialog keeps waiting for the video; skipping it grants nothing.
    popup().Close();
    EXPECT_TRUE(cm->rewardedSubscribed());
    cm->ShowRewardedAd();
    ASSERT_TRUE(fakes.ads->SkipRewarded());
    // Skipping ends the subscription, so the offer has to be opened again before a later video can
    // pay out.
    EXPECT_FALSE(cm->rewardedSubscribed());
    EXPECT_FALSE(CharactersManager::currentCharacter.SkinPurchased(1));

    // Another placement's video does not pay out the skin.
    cm->OpenInstagramLink(1);
    cm->OpenInstagramLink(1);  // twice: still granted once
    // The reward must be matched by placement. The subscription has to outlive this foreign video,
    // because the right one still grants the skin below.
    fakes.ads->ShowRewarded("levelUpBonus");
    fakes.ads->CompleteRewarded();
    EXPECT_FALSE(CharactersManager::currentCharacter.SkinPurchased(1));
    popup().ButtonClick();  // "Watch video"
    EXPECT_EQ(fakes.ads->Last("ShowRewarded")->args, CharactersManager::kFreeSkinPlacement);
    ASSERT_TRUE(fakes.ads->CompleteRewarded());
    EXPECT_TRUE(CharactersManager::currentCharacter.SkinPurchased(1));
    EXPECT_EQ(CharactersManager::currentCharacter.info.currentSkinId, 1);
    // A single 1 in the list shows that opening the offer twice did not grant the skin twice.
    EXPECT_EQ(CharactersManager::currentCharacter.info.purchasedSkinIds, (std::vector<int>{0, 1}));
    EXPECT_EQ(GameManager::TotalCoins, 10);
    EXPECT_FALSE(cm->rewardedSubscribed());
    // The thanks come after a delay: not within the first 30 frames, but by frame 66, about 1.1 s
    // after the reward.
    RunFor(0.5f);
    EXPECT_NE(popup().title->text, "Thanks!");
    RunFor(0.6f);
    EXPECT_EQ(popup().title->text, "Thanks!");
    EXPECT_EQ(popup().ConfirmText(), "Ok!");
    EXPECT_EQ(popup().DeclineText(), "");
}

TEST_F(CharactersFixture, SnapshotKeys) {
    Build(Names(3));
    Load();
    auto& reg = scene.System<ConsoleRegistry>();
    EXPECT_EQ(reg.Key("currentCharacter"), "Anna");
    auto chars = reg.Key("characters");
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0]["purchasedSkinIds"], nlohmann::json::array({0}));
    EXPECT_EQ(chars[1]["gender"], "Male");
    auto rels = reg.Key("relationships");
    ASSERT_EQ(rels.size(), 3u);
    EXPECT_EQ(rels[2]["charName1"], "Bert");
    EXPECT_EQ(rels[2]["status"], "Strangers");
    std::string err;
    GameManager::TotalCoins = 600;
    // The arguments are character, skin and price. The 600 coins cover the 500, and the bought
    // skin becomes the current one in the snapshot.
    ASSERT_TRUE(reg.RunCommand("buySkin", {"Anna", "3", "500"}, "", err));
    EXPECT_EQ(err, "");
    EXPECT_EQ(reg.Key("characters")[0]["currentSkinId"], 3);
    // Bert was never bought, so the command reports this through err and does not buy him a skin.
    reg.RunCommand("buySkin", {"Bert", "1"}, "", err);
    EXPECT_EQ(err, "Bert is not purchased");
}
