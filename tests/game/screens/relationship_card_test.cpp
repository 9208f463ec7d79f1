/*
 * Builds a relationship card on a bare canvas inside a test game and checks what it shows for a
 * given state of one relationship. CardWorld writes that state into the roster entry, hands the
 * entry to the card and returns a reference to it. The display test reads the card straight after
 * that. The gain and achievement tests go on to change the same entry and invoke
 * GameManager::SaveCard, which makes the card compare, animate and report. The title test needs no
 * card, since TitleTerm is static and works from its arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/screens/relationship_card.h"
#include "platform/scene/game_object.h"
#include "platform/services/fakes.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

// The game is declared before the card and so is built first: the constructor body already needs
// its scene, and cm() needs its manager. The card is a plain pointer that nothing here deletes.
struct CardWorld {
    GameFixture game;
    RelationshipCard* card = nullptr;
    CharactersManager& cm() { return *CharactersManager::Instance; }
    CardWorld() {
        GameObject* ui = game.scene.CreateGameObject("CardCanvas");
        ui->AddComponent<Canvas>();
        card = RelationshipCard::Build(*ui);
    }
    // Puts a relationship into the roster's list (where the card reads it from) and shows it.
    CharacterRelationship& Show(int id, RelationshipStatus status, bool activated, float exp) {
        // The id doubles as the index into the roster list, and at() throws when it is out of
        // range. The result is the roster's own entry, not a copy, which is how a test's later
        // writes reach the card.
        CharacterRelationship& r = cm()._allRelationships.at(size_t(id));
        r.status = status;
        r.activated = activated;
        r.exp = exp;
        // The fields are filled in before the card gets the entry, so this state becomes its
        // starting point. The gain test depends on that: a SaveCard right after Show must find no
        // change.
        card->SetCardRelationship(r);
        card->SetupCardInfo();
        return r;
    }
    Character Char(const std::string& name, Gender g, bool noKiss = false) {
        Character c;
        c.characterName = name;
        c.gender = g;
        c.noKiss = noKiss;
        return c;
    }
};

// Stars, background, bar and badge for each status, found or not.
TEST(RelationshipCardDisplay, EachStatus) {
    struct Case {
        RelationshipStatus status;
        bool activated;
        float exp;
        int stars;
        const char* bg;
        float bar;
        bool complete;
        const char* count;
    };
    // The bar is exp divided by the limit in the count text: 2500 of 10.0k gives 0.25, and 30000
    // of 100k gives 0.3. A full bar alone does not earn the badge, as the BestFriends row at 100k
    // shows. At Married, 9999999 already rounds to 10.00M in the text but is still one point short
    // of complete.
    const Case cases[] = {
        {RelationshipStatus::Strangers, true, 500, 1, "card/bg1", 0.5f, false, "500/1000"},
        {RelationshipStatus::Friends, true, 2500, 2, "card/bg2", 0.25f, false, "2.50k/10.0k"},
        {RelationshipStatus::BestFriends, true, 100000, 3, "card/bg3", 1.0f, false, "100k/100k"},
        {RelationshipStatus::Lovers, true, 0, 4, "card/bg4", 0.0f, false, "0/1000k"},
        {RelationshipStatus::Married, true, 9999999, 5, "card/bg6", 0.9999999f, false, "10.00M/10.0M"},
        {RelationshipStatus::Married, true, 10000000, 5, "card/bg6", 1.0f, true, "10.0M/10.0M"},
        // Not found yet: no stars and the cover, whatever the status says.
        {RelationshipStatus::BestFriends, false, 30000, 0, "card/bg3", 0.3f, false, "30.0k/100k"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(RelationshipStatusName(c.status)) + (c.activated ? "" : " (not found)") +
                     " " + std::to_string(c.exp));
        CardWorld w;
        w.Show(3, c.status, c.activated, c.exp);
        w.game.Frame();
        EXPECT_EQ(w.card->StarsShown(), c.stars);
        EXPECT_EQ(w.card->BackgroundShown(), c.bg);
        // The tolerance is wider than the gap between the two Married rows, so the badge check is
        // what tells them apart.
        EXPECT_NEAR(w.card->slider->value(), c.bar, 1e-4f);
        EXPECT_EQ(w.card->complete->activeSelf(), c.complete);
        EXPECT_EQ(w.card->closed->activeSelf(), !c.activated);
        EXPECT_EQ(w.card->CountShown(), c.count);
        // An unfound card is titled as Strangers even though the row's status is BestFriends.
        // Titles of found cards have their own test below.
        if (!c.activated) {
            EXPECT_EQ(w.card->TitleShown(), "Ships/Strangers");
        }
        EXPECT_EQ(w.card->idText->text, "ID: 3");
    }
}

TEST(RelationshipCardDisplay, TitleByStatusGenderAndNoKiss) {
    CardWorld w;
    struct Case {
        RelationshipStatus status;
        Gender g1, g2;
        bool charNoKiss, relNoKiss;
        const char* title;
    };
    // A mixed pair becomes Lovers and then Married. Two of the same gender, or a noKiss on a
    // character or on the relationship, lead to a friendly title instead. At Lovers that title
    // depends on the genders, while both such Married rows share Friends For Life.
    const Case cases[] = {
        {RelationshipStatus::Friends, Gender::Male, Gender::Female, false, false, "Ships/Friends"},
        {RelationshipStatus::BestFriends, Gender::Male, Gender::Male, false, false, "Ships/Best Friends"},
        {RelationshipStatus::Lovers, Gender::Male, Gender::Female, false, false, "Ships/Lovers"},
        {RelationshipStatus::Lovers, Gender::Male, Gender::Male, false, false, "Ships/Like Brothers"},
        {RelationshipStatus::Lovers, Gender::Female, Gender::Female, false, false, "Ships/Like Sisters"},
        {RelationshipStatus::Lovers, Gender::Male, Gender::Female, true, false, "Ships/Bro and sis!"},
        {RelationshipStatus::Married, Gender::Female, Gender::Male, false, false, "Ships/Married"},
        {RelationshipStatus::Married, Gender::Female, Gender::Male, false, true, "Ships/Friends For Life"},
        {RelationshipStatus::Married, Gender::Male, Gender::Male, false, false, "Ships/Friends For Life"},
    };
    for (const Case& c : cases) {
        CharacterRelationship r;
        r.status = c.status;
        r.noKiss = c.relNoKiss;
        // The character's noKiss goes to the first of the two; the second keeps the default of
        // false.
        EXPECT_EQ(RelationshipCard::TitleTerm(r, w.Char("A", c.g1, c.charNoKiss), w.Char("B", c.g2)),
                  c.title);
    }
}

// A change of the relationship animates the card once and floats the gain over it; a SaveCard
// with nothing changed leaves the card still.
TEST(RelationshipCardDisplay, GainShownOnChangeOnly) {
    struct Case {
        float from, to;
        const char* gain;
    };
    // One case rises and one falls: 350 - 100 is written with its plus sign as +250, and 380 - 500
    // as -120.
    for (Case c : {Case{100, 350, "+250"}, Case{500, 380, "-120"}}) {
        CardWorld w;
        CharacterRelationship& r = w.Show(2, RelationshipStatus::Strangers, true, c.from);
        // Whatever Show itself played is dropped, so an empty string afterwards proves that the
        // SaveCard played nothing.
        w.card->lastFeedbacks.clear();
        GameManager::SaveCard.Invoke();
        EXPECT_TRUE(w.card->lastFeedbacks.empty()) << "nothing changed";
        r.exp = c.to;
        GameManager::SaveCard.Invoke();
        EXPECT_EQ(w.card->lastFeedbacks, "feedbacksLevelup");
        EXPECT_EQ(w.card->infoText->text, c.gain);
        // The bar slides to its new value, so time has to pass before it is read. With the
        // Strangers limit of 1000, 350 ends at 0.35.
        w.game.Seconds(0.4f);
        EXPECT_NEAR(w.card->slider->value(), c.to / 1000.0f, 1e-3f);
    }
    // A relationship found just now plays the new-card feedbacks.
    CardWorld w;
    // Only the activated flag changes here, so the gain is 0 and is written without a sign.
    CharacterRelationship& r = w.Show(1, RelationshipStatus::Strangers, false, 0);
    r.activated = true;
    GameManager::SaveCard.Invoke();
    EXPECT_EQ(w.card->lastFeedbacks, "feedbacksNewCard");
    EXPECT_EQ(w.card->infoText->text, "0");
}

// A pair with an achievement of its own reports its progress with each status it reaches.
TEST(RelationshipCardDisplay, CoupleAchievementProgress) {
    CardWorld w;
    ServiceFakes fakes = w.game.scene.System<Services>().UseFakes();
    CharacterRelationship& r = w.Show(0, RelationshipStatus::Strangers, true, 100);
    // The achievement belongs to this pair, so the test stops here if the roster's first entry is
    // ever another one.
    ASSERT_EQ(r.charName1 + "+" + r.charName2, "Mila+Bruno");
    r.status = RelationshipStatus::BestFriends;
    r.exp = 20000;
    GameManager::SaveCard.Invoke();
    const ServiceCall* call = fakes.gameServices->Last("AchievementProgress");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(call->args["id"], "ach_couple_mila_bruno");
    // The percentage follows the status, halfway from Strangers to Married, and not the bar: 20000
    // of BestFriends' 100k would be 20.
    EXPECT_EQ(call->args["percent"], 50.0f);
    // Another pair reports nothing.
    int before = fakes.gameServices->Count("AchievementProgress");
    // The fake still holds the first pair's call, so the count is compared with its earlier value
    // instead of with zero.
    CharacterRelationship& other = w.Show(5, RelationshipStatus::Friends, true, 10);
    other.exp = 20;
    GameManager::SaveCard.Invoke();
    EXPECT_EQ(fakes.gameServices->Count("AchievementProgress"), before);
}

}  // namespace
}  // namespace lumo
