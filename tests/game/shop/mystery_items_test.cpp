/*
 * Tests the mystery item strip from the draw to the effect of the card it hands out. Invoking
 * ScrollMysteryItems deals twenty cards and starts a slide of about three seconds, after which the
 * eighteenth is used and UseMysteryItem is raised. Other tests call the parts directly: the
 * weighted pick, the loading of chance lists from tuning, and a single card's look and effect.
 * Multipliers, hearts and events are static members of GameManager, so the tests set or read them
 * there and not on the card.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/core/game_manager.h"
#include "game/core/tuning.h"
#include "game/shop/mystery_items.h"
#include "platform/core/rng.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/game_fixture.h"
#include "support/log_capture.h"

using namespace lumo;

namespace {

// Looked up at each call because tests build their own games, and a kept pointer would outlive the
// strip it came from.
MysteryBoxScroll& Strip() {
    return *MysteryBoxScroll::Instance;
}

GameObject* Holder(GameFixture& game) {
    return game.scene.Find("MysteryItems")->FindDeep("CurrentMysteryItem");
}

// Counts the cards on show in the holder. A destroyed child can stay in the list until the frame
// ends, so those marked as destroyed are left out.
int Held(GameFixture& game) {
    int n = 0;
    for (GameObject* c : Holder(game)->children()) n += !c->IsDestroyed();
    return n;
}

}  // namespace

// Seed 42 is pinned: its 18th card is what the strip hands out, and it stands in the winner's
// frame in the middle of the strip when the slide ends.
TEST(MysteryItems, TheEighteenthCardIsTakenWhereTheStripStops) {
    GameFixture game;
    int used = 0;
    GameManager::UseMysteryItem.Add(nullptr, [&] { ++used; });
    // Seeding comes after the game is built and right before the spin, so draws made during start
    // cannot shift which cards come up.
    Rng::Game().Seed(42);
    GameManager::ScrollMysteryItems.Invoke();
    ASSERT_EQ(Strip().mysteryItems.size(), 20u);
    EXPECT_TRUE(Strip().scrolling);
    // The two waits bracket the end of the slide: still moving after 2.9 seconds, stopped and used
    // once by 3.1.
    game.Seconds(2.9f);
    EXPECT_TRUE(Strip().scrolling);
    EXPECT_EQ(used, 0);
    game.Seconds(0.2f);
    EXPECT_FALSE(Strip().scrolling);
    EXPECT_EQ(used, 1);
    // Counted from zero, the eighteenth card has index 17.
    MysteryItem* winner = Strip().mysteryItems[17];
    EXPECT_EQ(MysteryItem::Instance, winner);
    // Both offsets must be 0: the strip at rest in its centre, and the winner in the centre of the
    // strip.
    EXPECT_FLOAT_EQ(Strip().content->anchoredPosition.x, 0.0f);
    EXPECT_FLOAT_EQ(RectTransform::Of(winner->gameObject())->anchoredPosition.x, 0.0f);
    // What seed 42 draws for the 18th card.
    EXPECT_EQ(winner->itemType, MysteryItemType::giveItem);
    EXPECT_EQ(winner->giveType, MysteryItemGive::heart);
    EXPECT_FLOAT_EQ(winner->giveNumber, 20.0f);
    // With no multiplier in force the gift of 20 arrives as exactly 20 hearts.
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 20.0f);
    EXPECT_FLOAT_EQ(GameManager::MIHeartsMultiplier, 1.0f);
    game.Frame();
    EXPECT_EQ(Held(game), 0);  // a gift is spent at once; only a multiplier stays on show

    // The next spin deals twenty new cards.
    std::vector<MysteryItem*> before = Strip().mysteryItems;
    GameManager::ScrollMysteryItems.Invoke();
    game.Frame();
    // The earlier pointers are compared and not followed, because their cards may already be gone.
    for (MysteryItem* m : Strip().mysteryItems)
        for (MysteryItem* old : before) EXPECT_NE(m, old);
}

TEST(MysteryItems, WeightedPicksFollowTheWeightsOverTenThousandDraws) {
    struct Case {
        std::vector<MysteryItemChance> probs;
        std::vector<double> shares;
    };
    // The first number is the value and the second the weight. A share is the weight over the sum
    // of the weights, which need not reach a fixed total: in the last row 1 of 4 gives 0.25 and 3
    // of 4 gives 0.75.
    const Case cases[] = {
        {{{1, 1}, {2, 2}, {3, 3}, {4, 4}}, {0.1, 0.2, 0.3, 0.4}},
        {{{1, 5}, {2, 5}, {3, 5}}, {1.0 / 3, 1.0 / 3, 1.0 / 3}},
        {{{1, 0}, {2, 1}, {3, 0}, {4, 3}}, {0, 0.25, 0, 0.75}},  // a weight of 0 is never picked
    };
    // A generator of its own with a fixed seed makes the counts repeatable. The cases share it, so
    // reordering them changes their draws.
    Rng rng(2024);
    for (const Case& c : cases) {
        std::vector<int> counts(c.probs.size(), 0);
        const int draws = 10000;
        for (int i = 0; i < draws; ++i) {
            int k = MysteryBoxScroll::Choose(c.probs, rng);
            // Choose returns an index into the list, not the entry's value. The bounds are
            // asserted first because the index is used on counts straight away.
            ASSERT_GE(k, 0);
            ASSERT_LT(k, int(c.probs.size()));
            ++counts[size_t(k)];
        }
        // Three standard deviations of a share near one half over 10,000 draws is 0.015.
        for (size_t i = 0; i < counts.size(); ++i)
            EXPECT_NEAR(double(counts[i]) / draws, c.shares[i], 0.015) << "entry " << i;
    }
}

TEST(MysteryItems, EveryCardIsHalfMultiplierHalfGiftAndAnyOfTheFourKinds) {
    GameFixture game;
    std::map<MysteryItemType, int> types;
    std::map<MysteryItemGive, int> gives;
    int cards = 0;
    for (int spin = 0; spin < 100; ++spin) {
        // Deals the cards without the slide, so a hundred spins need no waiting; at twenty cards
        // each they make the 2000 below.
        Strip().CreateItems();
        for (MysteryItem* m : Strip().mysteryItems) {
            ++types[m->itemType];
            // The kind is counted for multiplier cards too, since they also carry one.
            ++gives[m->giveType];
            ++cards;
        }
        game.Frame();  // the old cards go at the end of the frame
    }
    ASSERT_EQ(cards, 2000);
    // Over 2000 cards one standard deviation is about 0.011 for a half and 0.0097 for a quarter,
    // so both margins allow roughly 3.6 of them.
    EXPECT_NEAR(types[MysteryItemType::xItem] / 2000.0, 0.5, 0.04);
    for (auto g :
         {MysteryItemGive::coin, MysteryItemGive::heart, MysteryItemGive::coins, MysteryItemGive::hearts})
        EXPECT_NEAR(gives[g] / 2000.0, 0.25, 0.035);
}

// A card list that cannot be drawn from is reported and the default list used instead.
TEST(MysteryItems, ABrokenCardListFallsBackToTheDefaults) {
    struct Case {
        nlohmann::json list;
        const char* wrong;
    };
    // Entries are numbered from 1 in the messages. A chance may be 0 as long as another is above
    // it, but a value may not. The row with 5 and -5 also adds up to nothing, yet it is reported
    // for the negative entry.
    const Case cases[] = {
        {nlohmann::json::array(), "is empty"},
        {nlohmann::json::array({{{"value", 2}, {"chance", 0}}, {{"value", 3}, {"chance", 0}}}),
         "has no chance above 0"},
        {nlohmann::json::array({{{"value", 2}, {"chance", 5}}, {{"value", 3}, {"chance", -5}}}),
         "entry 2: chance must be a number of 0 or more"},
        {nlohmann::json::array({{{"value", 0}, {"chance", 5}}}), "entry 1: value must be a number above 0"},
        {nlohmann::json::array({{{"value", 2}}}), "entry 1 needs a value and a chance"},
        {nlohmann::json("x2"), "is not a list"},
    };
    const auto defaults = MysteryChances::DefaultXProbs();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wrong);
        Tuning::Override("mystery.xProbs", c.list);
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        LogCapture log;
        auto probs = MysteryChances::Load("mystery.xProbs", defaults);
        ASSERT_EQ(probs.size(), defaults.size());
        for (size_t i = 0; i < probs.size(); ++i) EXPECT_FLOAT_EQ(probs[i].value, defaults[i].value);
        EXPECT_TRUE(log.Contains(std::string("tuning.json: mystery.xProbs ") + c.wrong));
    }
    // A good list is taken as it stands, and no list at all quietly means the defaults.
    Tuning::Override("mystery.xProbs", nlohmann::json::array({{{"value", 7}, {"chance", 1}}}));
    auto probs = MysteryChances::Load("mystery.xProbs", defaults);
    ASSERT_EQ(probs.size(), 1u);
    EXPECT_FLOAT_EQ(probs[0].value, 7.0f);
    // Drops the override, which would otherwise stay in force beyond this test.
    Tuning::Reload();
    EXPECT_FALSE(MysteryChances::Load("mystery.noSuchList", defaults).empty());

    // Even unchecked, a pick never divides by zero or runs off the end.
    Rng rng(1);
    // An empty list gives -1, which a caller must not use as an index. With no weight above 0 the
    // last index comes back, 1 for two entries. In the third list the negative weight is passed
    // over and the entry weighing 2 is taken, at index 2.
    EXPECT_EQ(MysteryBoxScroll::Choose({}, rng), -1);
    EXPECT_EQ(MysteryBoxScroll::Choose({{1, 0}, {2, 0}}, rng), 1);
    EXPECT_EQ(MysteryBoxScroll::Choose({{1, -3}, {2, 0}, {3, 2}}, rng), 2);
}

TEST(MysteryItems, CardsShowTheirWorthAndTheirBackground) {
    GameFixture game;
    struct Case {
        MysteryItemType type;
        MysteryItemGive give;
        float number;
        float heartsMultiplier, coinsMultiplier;
        const char* label;
        int bg;  // 1 multiplier, 2 gift, 3 high
        const char* sprite;
    };
    // A gift's label includes the multiplier in force: 10 hearts at 2 show 20.0, and 50 coins at 3
    // show 150. A multiplier card ignores it, so 1.5 stays x1.5 even with both set to 5. The high
    // background appears for the 50 coin gift and for x3, but not for 49 or x2.
    const Case cases[] = {
        {MysteryItemType::giveItem, MysteryItemGive::hearts, 10, 2, 1, "20.0", 2, "mystery/hearts"},
        {MysteryItemType::giveItem, MysteryItemGive::coin, 50, 1, 3, "150", 3, "icon/coin"},
        {MysteryItemType::giveItem, MysteryItemGive::heart, 49, 1, 1, "49.0", 2, "icon/heart"},
        {MysteryItemType::xItem, MysteryItemGive::coins, 1.5f, 5, 5, "x1.5", 1, "mystery/coins"},
        {MysteryItemType::xItem, MysteryItemGive::heart, 3, 1, 1, "x3", 3, "icon/heart"},
        {MysteryItemType::xItem, MysteryItemGive::coin, 2, 1, 1, "x2", 1, "icon/coin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before SetItemInfo, which works out the label from them, and set again for each case
        // because they are static.
        GameManager::heartsMultiplier = c.heartsMultiplier;
        GameManager::coinsMultiplier = c.coinsMultiplier;
        GameObject* go = game.scene.Instantiate(MysteryCardTemplate());
        auto* card = go->GetComponent<MysteryItem>();
        card->SetItemInfo(c.type, c.give, c.number);
        EXPECT_EQ(card->text->text, c.label);
        EXPECT_EQ(card->image->sprite, c.sprite);
        const Vec4 bg = c.bg == 1 ? card->bg1 : c.bg == 2 ? card->bg2 : card->bg3;
        EXPECT_EQ(card->bg->color, bg);
    }
}

TEST(MysteryItems, ANewCardReplacesTheOneInForce) {
    GameFixture game;
    int hearts = 0;
    // Adds up the amounts as they are announced, to compare them with what reaches CurrentHearts.
    GameManager::ChangeHearts.Add(nullptr, [&](int v) { hearts += v; });
    GameObject* go = game.scene.Instantiate(MysteryCardTemplate());
    auto* card = go->GetComponent<MysteryItem>();

    card->SetItemInfo(MysteryItemType::xItem, MysteryItemGive::coins, 2);
    card->UseThisItem();
    EXPECT_FLOAT_EQ(GameManager::MICoinsMultiplier, 2.0f);
    game.Frame();
    EXPECT_EQ(Held(game), 1);

    GameManager::heartsMultiplier = 2;
    card->SetItemInfo(MysteryItemType::giveItem, MysteryItemGive::hearts, 10);
    EXPECT_EQ(card->text->text, "20.0");  // the game's short number format
    card->UseThisItem();
    // The coins multiplier of the first card is back at 1, so cards do not stack: using one ends
    // the effect of the one before, even when the new card is a gift.
    EXPECT_FLOAT_EQ(GameManager::MICoinsMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(GameManager::MIHeartsMultiplier, 1.0f);
    EXPECT_EQ(hearts, 10);  // the raw gift; the economy doubles it on the way in
    EXPECT_FLOAT_EQ(GameManager::CurrentHearts, 20.0f);
    // The replaced card leaves the holder and the gift does not take its place, so nothing is on
    // show after the frame.
    game.Frame();
    EXPECT_EQ(Held(game), 0);
}

TEST(MysteryItems, ASpinCutShortByANewLevelGivesNothing) {
    // Loops over pointers to the two events that leave a level, with a new game for each so that
    // the first spin cannot affect the second.
    for (auto* leave : {&GameManager::LevelLoadNext, &GameManager::LevelRestart}) {
        GameFixture game;
        int used = 0;
        GameManager::UseMysteryItem.Add(nullptr, [&] { ++used; });
        GameManager::ScrollMysteryItems.Invoke();
        game.Seconds(1.0f);
        leave->Invoke();
        // One second of the slide has passed, so three more run well beyond its normal end. A
        // slide that was still alive would have handed out its card by now.
        game.Seconds(3.0f);
        EXPECT_EQ(used, 0);
        EXPECT_FALSE(Strip().scrolling);
        EXPECT_FLOAT_EQ(Strip().canvasGroup->alpha, 0.0f);
    }
}
