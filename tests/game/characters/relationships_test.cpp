/*
 * Checks how pairs of characters collect points, rise from Strangers to Married, are stored and
 * are named on screen. The tests drive LevelUpRelationship either with a record id or, without
 * one, through the pair formed by the current character and the static currentNpc. Results are
 * then read from the manager's list, the store, the popup and the fixture's event counters.
 * Loading comes first where saved data or a current character matters, while the pair records
 * exist as soon as Build() returns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters_fixture.h"
#include "platform/i18n/localization.h"

using namespace lumo;
using lumo::test::CharactersFixture;

TEST_F(CharactersFixture, OneRecordPerPairInRosterOrder) {
    Build(Names(3));
    ASSERT_EQ(cm->allRelationships().size(), 3u);
    const std::pair<const char*, const char*> pairs[] = {
        {"Anna", "Bert"}, {"Anna", "Cleo"}, {"Bert", "Cleo"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Rel(i).id, i);
        EXPECT_EQ(Rel(i).charName1, pairs[i].first);
        EXPECT_EQ(Rel(i).charName2, pairs[i].second);
        EXPECT_EQ(Rel(i).status, RelationshipStatus::Strangers);
    }
    // The two ids may come in either order: (2, 1) finds Bert & Cleo, which is stored as 1 and 2.
    EXPECT_EQ(cm->GetRelationshipByIds(2, 1).id, 2);
    EXPECT_EQ(cm->GetRelationshipByIds(0, 2).id, 1);
    EXPECT_EQ(cm->GetRelationshipById(2).charName1, "Bert");
    // Look-ups for display answer with the first record when nothing matches.
    EXPECT_EQ(cm->GetRelationshipById(77).id, 0);
    EXPECT_EQ(cm->GetRelationshipByIds(0, 0).id, 0);
    // The search by name answers -1 instead, so a missing pair can be told from record 0.
    EXPECT_EQ(cm->FindRelationship("Anna", "Zed"), -1);

    // Six names give 6 * 5 / 2 = 15 pairs. The last one is Elsa & Fabi, hence Elsa as its first
    // name.
    lumo::test::CharactersWorld f;
    f.Build(Names(6));
    EXPECT_EQ(f.cm->allRelationships().size(), 15u);
    EXPECT_EQ(f.cm->allRelationships().back().charName1, "Elsa");
}

TEST_F(CharactersFixture, GainsMoveTheStatus) {
    struct Case {
        const char* what;
        RelationshipStatus from;
        float exp;
        int add;
        RelationshipStatus to;
        float expAfter;
        bool activated;
        int statusEvents;
    };
    // The new status follows from the new total: 900 + 150 = 1050 passes 1000 and gives Friends,
    // and 20000 passes both 1000 and 10000, which is still a single status event. A loss takes
    // points but not the status: 1200 - 1000 = 200 would count as Strangers, yet the pair stays
    // Friends. Totals are held between 0 and 2^31, so 100 - 500 ends at 0. Only a gain above 0
    // activates the pair.
    const Case cases[] = {
        {"900 + 150", RelationshipStatus::Strangers, 900, 150, RelationshipStatus::Friends, 1050, true, 1},
        {"0 + 20000 skips one", RelationshipStatus::Strangers, 0, 20000, RelationshipStatus::BestFriends,
         20000, true, 1},
        {"999000 + 5000", RelationshipStatus::Lovers, 999000, 5000, RelationshipStatus::Married, 1004000,
         true, 1},
        {"Married stays", RelationshipStatus::Married, 1004000, 5000000, RelationshipStatus::Married, 6004000,
         true, 0},
        {"gain of 0", RelationshipStatus::Strangers, 10, 0, RelationshipStatus::Strangers, 10, false, 0},
        {"loss never lowers", RelationshipStatus::Friends, 1200, -1000, RelationshipStatus::Friends, 200,
         false, 0},
        {"floor at 0", RelationshipStatus::Strangers, 100, -500, RelationshipStatus::Strangers, 0, false, 0},
        {"cap at 2^31", RelationshipStatus::Married, 2147483000.0f, 2000000000, RelationshipStatus::Married,
         2147483648.0f, true, 0},
    };
    Build(Names(3));
    Load();
    // Without an id the pair is looked up from this static and the current character, who is Anna
    // after loading an empty store.
    CharactersManager::currentNpc = cm->_characters[2];  // Anna & Cleo: record 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one record, so status, points and the activated flag are set afresh;
        // otherwise the flag from an earlier gain would hide a case that must not activate.
        Rel(1).status = c.from;
        Rel(1).exp = c.exp;
        Rel(1).activated = false;
        saveCards = newStatus = 0;
        cm->LevelUpRelationship(c.add);
        EXPECT_EQ(Rel(1).status, c.to);
        EXPECT_FLOAT_EQ(Rel(1).exp, c.expAfter);
        EXPECT_EQ(Rel(1).activated, c.activated);
        EXPECT_EQ(newStatus, c.statusEvents);
        EXPECT_EQ(saveCards, 1);  // stored every time, even for 0
        EXPECT_EQ(cm->lastChangedRel.id, 1);
        nlohmann::json saved = store().GetJson("CharacterRelationships");
        ASSERT_TRUE(saved.is_array());
        EXPECT_FLOAT_EQ(saved[1]["exp"].get<float>(), c.expAfter);
    }
    // By id (walking characters, cards) reaches the same list.
    cm->LevelUpRelationship(1500, 2);
    EXPECT_EQ(Rel(2).status, RelationshipStatus::Friends);
    // Record 1 was left activated by the last case and record 2 by the gain of 1500; record 0 was
    // never touched.
    EXPECT_EQ(cm->ActivetedRelationships(), 2);
}

TEST_F(CharactersFixture, GainWithoutAPairChangesNothing) {
    Build(Names(3));
    Load();
    // No companion taken this level: the love points belong to no pair.
    CharactersManager::currentNpc = Character{};
    std::vector<std::string> lines;
    // The sink writes into the local lines, so the previous one has to be put back before the test
    // ends.
    auto prev = SetLogSink([&](LogLevel, const std::string& l) { lines.push_back(l); });
    cm->LevelUpRelationship(5000);
    // An id past the three records is refused as well, not redirected to the first record as the
    // display look-ups do.
    cm->LevelUpRelationship(5000, 99);
    SetLogSink(prev);
    EXPECT_EQ(saveCards, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Rel(i).exp, 0);
        EXPECT_FALSE(Rel(i).activated);
    }
    // One line for the missing companion and one for the unknown id.
    EXPECT_EQ(lines.size(), 2u);
}

TEST(RelationshipRules, StatusFromExpAndCapacities) {
    // The pairs sit on both sides of a threshold: 999 is still status 0 and 1000 is already 1.
    // Points below 0 count as status 0, and there is nothing above 4 however large the total.
    const std::pair<int, int> exp[] = {{0, 0},       {999, 0},     {1000, 1},   {9999, 1},
                                       {10000, 2},   {99999, 2},   {100000, 3}, {999999, 3},
                                       {1000000, 4}, {5000000, 4}, {-5, 0},     {2147483647, 4}};
    for (auto [e, s] : exp) EXPECT_EQ(CharactersManager::GetStatusFromExp(e), s) << e;
    // The capacity is the total at which the next status begins: status 0 ends at 1000, the first
    // value that GetStatusFromExp maps to 1. A status below 0 is treated like 0, and status 4,
    // which has no successor, still gets a finite bound.
    const std::pair<int, int> cap[] = {{-1, 1000},  {0, 1000},    {1, 10000},
                                       {2, 100000}, {3, 1000000}, {4, 10000000}};
    for (auto [s, c] : cap) EXPECT_EQ(CharactersManager::RelationshipCapacity(s), c) << s;
}

TEST_F(CharactersFixture, AllCouplesAchievementComesWithTheLastPair) {
    Build(Names(3));
    Load();
    cm->allCouplesAchievement = "ach_couples";
    cm->LevelUpRelationship(10, 0);
    cm->LevelUpRelationship(10, 1);
    EXPECT_TRUE(Unlocked().empty());
    cm->LevelUpRelationship(0, 2);  // stored, but a gain of 0 activates nothing
    EXPECT_TRUE(Unlocked().empty());
    // The smallest possible gain activates the third and last pair. The list then holds exactly
    // one unlock, so the earlier calls sent none.
    cm->LevelUpRelationship(1, 2);
    EXPECT_EQ(Unlocked(), (std::vector<std::string>{"ach_couples"}));
}

TEST_F(CharactersFixture, StoredRelationshipsAreReadBackSafely) {
    Build(Names(3));
    nlohmann::json list = nlohmann::json::array();
    list.push_back({{"id", 0},
                    {"charName1", "Anna"},
                    {"charName2", "Bert"},
                    {"activated", true},
                    {"status", 1},
                    {"exp", 1500}});
    // The stored id 40 disagrees with position 1, the points lie beyond the upper bound of 2^31,
    // and the status and activated keys are absent.
    list.push_back({{"id", 40}, {"charName1", "Anna"}, {"charName2", "Cleo"}, {"exp", 1e12}});
    list.push_back({{"id", 2}, {"charName1", "Bert"}, {"charName2", "Cleo"}, {"exp", -7}});
    // A fourth record for names outside the roster: it must not enter the list of three, yet has
    // to survive the next save.
    list.push_back({{"id", 3}, {"charName1", "Old"}, {"charName2", "Pair"}, {"exp", 5}});
    store().SetJson("CharacterRelationships", list);
    // The list is read at this point, so it had to be in the store beforehand.
    Load();
    EXPECT_TRUE(Rel(0).activated);
    EXPECT_FLOAT_EQ(Rel(0).exp, 1500);
    EXPECT_EQ(Rel(1).id, 1);  // the position, whatever was stored
    EXPECT_FLOAT_EQ(Rel(1).exp, 2147483648.0f);
    EXPECT_FLOAT_EQ(Rel(2).exp, 0);
    EXPECT_EQ(cm->allRelationships().size(), 3u);
    cm->SaveRelationships();
    EXPECT_EQ(store().GetJson("CharacterRelationships").size(), 4u);  // the extra record is kept
}

TEST_F(CharactersFixture, NewPairIsAnnouncedOnce) {
    Build(Names(3));
    Load();
    // Has to be set before NPCSelected fires, because the announced pair is made from it and the
    // current character.
    CharactersManager::currentNpc = cm->_characters[1];
    GameManager::NPCSelected.Invoke();
    EXPECT_EQ(popup().lastInfo(), "New relationship found!\n <#FFB80C>Anna & Bert</color>");
    EXPECT_EQ(popup().popupInfoImage->sprite, "portrait_Anna");
    EXPECT_EQ(popup().popupInfoImage2->sprite, "portrait_Bert");
    // The gain activates the pair. The unrelated text put up next would be overwritten if
    // selecting Bert again announced the pair a second time.
    cm->LevelUpRelationship(10);
    popup().Info("other");
    GameManager::NPCSelected.Invoke();
    EXPECT_EQ(popup().lastInfo(), "other");
}

TEST_F(CharactersFixture, StatusLabels) {
    using S = RelationshipStatus;
    struct Case {
        S status;
        Gender g1, g2;
        bool noKiss1, noKiss2, pairNoKiss, activated;
        const char* term;
    };
    const Gender F = Gender::Female, M = Gender::Male;
    // A pair that is not activated reads as Strangers whatever its status, even Married. Friends
    // and Best Friends ignore gender and the no-kiss flags. From Lovers on, the romantic term
    // needs two genders and no flag on either character or on the pair: F and M with the pair flag
    // give "Bro and sis!", two women "Like Sisters", two men "Like Brothers". Married has one
    // substitute for these cases, "Friends For Life".
    const Case cases[] = {
        {S::Married, F, M, false, false, false, false, "Ships/Strangers"},
        {S::Strangers, F, M, false, false, false, true, "Ships/Strangers"},
        {S::Friends, F, F, false, false, false, true, "Ships/Friends"},
        {S::BestFriends, M, M, true, false, false, true, "Ships/Best Friends"},
        {S::Lovers, F, M, false, false, false, true, "Ships/Lovers"},
        {S::Lovers, F, F, false, false, false, true, "Ships/Like Sisters"},
        {S::Lovers, M, M, false, true, false, true, "Ships/Like Brothers"},
        {S::Lovers, M, F, true, false, false, true, "Ships/Bro and sis!"},
        {S::Lovers, F, M, false, false, true, true, "Ships/Bro and sis!"},
        {S::Married, M, F, false, false, false, true, "Ships/Married"},
        {S::Married, F, F, false, false, false, true, "Ships/Friends For Life"},
        {S::Married, F, M, false, true, false, true, "Ships/Friends For Life"},
    };
    for (const Case& c : cases) {
        // Gender and the characters' own flags come from the roster, so a case needs a world of
        // its own.
        lumo::test::CharactersWorld f;
        f.Build({{"Anna", c.g1, c.noKiss1}, {"Bert", c.g2, c.noKiss2}});
        // A copy is changed, so the manager's list keeps the state it was built with.
        CharacterRelationship r = f.cm->allRelationships()[0];
        r.status = c.status;
        r.noKiss = c.pairNoKiss;
        r.activated = c.activated;
        EXPECT_EQ(f.cm->StatusLabelTerm(r), c.term) << int(c.status) << " " << int(c.g1) << int(c.g2);
        EXPECT_EQ(r.SameGender(), c.g1 == c.g2);
    }
}

TEST_F(CharactersFixture, MessagesAreTranslated) {
    Build(Names(2));
    auto& loc = scene.System<Localization>();
    const char* keys[] = {"Character unlocked!",
                          "Character not purchased!",
                          "Skin unlocked!",
                          "Not enough money!",
                          "Almost there!",
                          "Now watch this video to get your skin",
                          "Watch video",
                          "No, thanks",
                          "Thanks!",
                          "Thank you for following! Enjoy the new clothes :)",
                          "Ok!",
                          "New relationship found!",
                          "Ships/Strangers",
                          "Ships/Friends",
                          "Ships/Best Friends",
                          "Ships/Lovers",
                          "Ships/Like Sisters",
                          "Ships/Like Brothers",
                          "Ships/Bro and sis!",
                          "Ships/Married",
                          "Ships/Friends For Life",
                          "Free Pijama skin!",
                          "Follow Instagram to get",
                          "Buy skin"};
    for (const std::string& lang : Localization::Languages()) {
        ASSERT_TRUE(loc.SetLanguage(lang));
        for (const char* k : keys) {
            EXPECT_TRUE(loc.Has(k)) << k;
            EXPECT_FALSE(loc.Get(k).empty()) << k << " in " << lang;
        }
    }
    // The loop leaves the last language selected, so the one for the next check is set explicitly.
    loc.SetLanguage("English");
    CharacterRelationship r = cm->allRelationships()[0];
    r.activated = true;
    r.status = RelationshipStatus::BestFriends;
    EXPECT_EQ(cm->StatusLabel(r), "Best Friends");
    loc.SetLanguage("Ukrainian");
    // The same record now reads differently, so the label has to be looked up at the call and not
    // kept from the first one.
    EXPECT_EQ(cm->StatusLabel(r), "Найкращі друзі");
}
