#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/characters/characters_manager.h"
#include "game/core/game_manager.h"
#include "game/screens/ad_button_prize.h"
#include "game/screens/relationship_card.h"
#include "game/screens/relationships_panel.h"
#include "game/screens/ui_level_up.h"
#include "game/ui/ui_manager.h"
#include "platform/scene/game_object.h"
#include "platform/services/fakes.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

// The needle's reward by where it stands: the three zones, the gaps that keep what was shown, and
// angles given past a turn or negative.
TEST(AdButtonPrizeNeedle, MultiplierByAngle) {
    const float m1 = 3, m2 = 2, m3 = 1.5f, before = 7;
    struct Case {
        float degrees;
        float expected;
    };
    const Case cases[] = {
        {80, m1},      {75, m1},      {70.5f, m1},  {70, before}, {69, m2},      {31, m2},
        {30, before},  {25, before},  {23, before}, {22, m3},     {0.5f, m3},    {0, before},
        {-0.5f, m3},   {-29, m3},     {-31, m2},    {-69.5f, m2}, {-70, before}, {-75, before},
        {-80, before}, {280, before}, {440, m1},    {-340, m3},   {NAN, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_FLOAT_EQ(AdButtonPrize::MultiplierForAngle(c.degrees, before, m1, m2, m3), c.expected);
    }
    // Only the positive extreme pays the top prize: a full swing from +80 to -80 ends on m2.
    float m = m3;
    for (float a = 80; a >= -80; a -= 1) m = AdButtonPrize::MultiplierForAngle(a, m, m1, m2, m3);
    EXPECT_FLOAT_EQ(m, m2);
    EXPECT_EQ(AdButtonPrize::PrizeFor(1.5f, 75), 112);
    EXPECT_EQ(AdButtonPrize::PrizeFor(3, 100), 300);
    EXPECT_EQ(AdButtonPrize::PrizeFor(3, 2000000000), 2147483647);
}

struct LevelUp : ::testing::Test {
    ServiceFakes fakes;
    GameFixture game{[this](Scene& s) { fakes = s.System<Services>().UseFakes(); }};
    std::string Tap(const std::string& name) { return game.scene.System<UiSystem>().TapName(name); }
    UILevelUp& up() { return *UILevelUp::Instance; }
    float Exp() { return CharactersManager::Instance->CurrentCharsRelationship().exp; }

    // A finished level with a pair and these hearts, on the level-end screen.
    void Finish(float hearts, int multiplier = 2) {
        GameManager::LevelStarted.Invoke();
        game.Frame();
        // A companion as a character gate would give one.
        CharactersManager::currentNpc = CharactersManager::Characters->at(2);
        GameManager::NPCSelected.Invoke();
        GameManager::CurrentHearts = hearts;
        GameManager::CurrentHeartsMultiplier = multiplier;
        GameManager::gameState = GameState::LevelPlaying;
        GameManager::LevelFinished.Invoke();
        game.Seconds(1.1f);
        ASSERT_NE(UILevelUp::Instance, nullptr);
    }
};

// Nothing can be collected or continued before its time, and the points come in once.
TEST_F(LevelUp, GuardsTapsAndCollectsOnce) {
    Finish(30);
    float exp0 = Exp();
    ASSERT_EQ(GameManager::FinalLovePoints(), 60);
    // Before five seconds the no-thanks button takes nothing; Continue is not there at all and the
    // tap area ignores the tap.
    EXPECT_NE(Tap("buttonNoThanks"), "");
    EXPECT_NE(Tap("buttonContinue"), "");
    EXPECT_EQ(Tap("buttonArea"), "");
    game.Seconds(4.7f);
    EXPECT_NE(Tap("buttonNoThanks"), "");
    game.Seconds(0.25f);
    EXPECT_FALSE(up().pointsAdded);
    EXPECT_EQ(up().continuePresses, 0);
    EXPECT_FALSE(up().PrizePoolShown());

    EXPECT_EQ(Tap("buttonNoThanks"), "");
    EXPECT_TRUE(up().pointsAdded);
    up().ButtonNoThanks();  // a second press, and a video completing after it, add nothing
    up().RewardedCompleted();
    // The hearts are still on their way: Continue waits.
    game.Seconds(1.0f);
    EXPECT_EQ(Tap("buttonArea"), "");
    EXPECT_EQ(up().continuePresses, 0);
    EXPECT_FLOAT_EQ(Exp(), exp0 + 60);
    game.Seconds(3.0f);
    EXPECT_TRUE(up().canContinue);
    EXPECT_EQ(up().heartsInFlight, 0);
    EXPECT_EQ(Tap("buttonArea"), "");  // the tap area acts as Continue once it is shown
    EXPECT_TRUE(up().PrizePoolShown());
    EXPECT_EQ(up().continuePresses, 1);
    EXPECT_FLOAT_EQ(Exp(), exp0 + 60);

    // The pool's continue moves on one level, however often it is pressed.
    int level = GameManager::Level;
    EXPECT_EQ(Tap("poolContinue"), "");
    EXPECT_NE(Tap("poolContinue"), "");
    ASSERT_TRUE(game.StartLevel());
    EXPECT_EQ(GameManager::Level, level + 1);
}

// The video pays the needle's fixed prize once; a skip pays nothing; a completion after the screen
// is gone touches nothing.
TEST_F(LevelUp, VideoPaysTheNeedlesPrizeOnce) {
    Finish(50, 1);
    float exp0 = Exp();
    game.Seconds(2.0f);
    AdButtonPrize& needle = *up().adPrize;
    ASSERT_EQ(needle.startPrize, 50);
    EXPECT_EQ(Tap("buttonAd"), "");
    int saved = needle.savedPrize;
    EXPECT_EQ(saved, AdButtonPrize::PrizeFor(needle.currentMultiplier, 50));
    EXPECT_GT(saved, 50);
    ASSERT_TRUE(fakes.ads->SkipRewarded());
    game.Seconds(1.0f);
    EXPECT_FALSE(up().pointsAdded);
    EXPECT_FLOAT_EQ(Exp(), exp0);

    // After a skip the button can be pressed again; the needle stays where it was stopped.
    game.Seconds(4.0f);
    EXPECT_EQ(Tap("buttonAd"), "");
    EXPECT_EQ(needle.savedPrize, saved);
    ASSERT_TRUE(fakes.ads->CompleteRewarded());
    EXPECT_TRUE(up().pointsAdded);
    EXPECT_EQ(up().addPoints, saved);
    game.Seconds(1.0f);
    EXPECT_FLOAT_EQ(Exp(), exp0 + float(saved));

    // Another video completing later, then the screen destroyed under a playing one.
    fakes.ads->playing = "Other";
    EXPECT_TRUE(fakes.ads->CompleteRewarded());
    game.Seconds(1.0f);
    EXPECT_FLOAT_EQ(Exp(), exp0 + float(saved));
    fakes.ads->playing = "LevelUp";
    UIManager::Instance->UIStart();
    game.Frame();
    EXPECT_EQ(UILevelUp::Instance, nullptr);
    EXPECT_TRUE(fakes.ads->CompleteRewarded());
    game.Seconds(1.0f);
    EXPECT_FLOAT_EQ(Exp(), exp0 + float(saved));
}

// A new status: the end group's close-up first, then Continue places the card, and only the second
// Continue opens the pool.
TEST_F(LevelUp, NewStatusTakesTwoContinues) {
    Finish(500, 2);  // 1000 points: Strangers to Friends
    game.Seconds(5.0f);
    EXPECT_EQ(Tap("buttonNoThanks"), "");
    game.Seconds(2.6f);
    EXPECT_TRUE(up().newRelationshipStatus);
    EXPECT_EQ(CharactersManager::Instance->CurrentCharsRelationship().status, RelationshipStatus::Friends);
    EXPECT_FALSE(up().canContinue);
    game.Seconds(3.0f);
    ASSERT_TRUE(up().canContinue);
    EXPECT_EQ(Tap("buttonContinue"), "");
    EXPECT_FALSE(up().PrizePoolShown());
    EXPECT_FALSE(up().newRelationshipStatus);
    EXPECT_NE(Tap("buttonContinue"), "");  // hidden while the card flies to the list
    game.Seconds(1.1f);
    EXPECT_EQ(Tap("buttonContinue"), "");
    EXPECT_TRUE(up().PrizePoolShown());
    EXPECT_EQ(up().continuePresses, 2);
}

// The panel: found pairs first (in reverse list order), the rest in list order; the counter of
// found over all; a pair that grows moves to the top.
TEST(RelationshipsPanelList, CounterAndOrder) {
    GameFixture game;
    CharactersManager& cm = *CharactersManager::Instance;
    ASSERT_GE(cm._allRelationships.size(), 6u);
    for (auto& r : cm._allRelationships) r.activated = false;
    cm._allRelationships[1].activated = true;
    cm._allRelationships[2].activated = true;
    cm._allRelationships[4].activated = true;
    cm._allRelationships[4].exp = 1500;  // read again as Friends
    GameObject* ui = game.scene.CreateGameObject("PanelCanvas");
    ui->AddComponent<Canvas>();
    RelationshipsPanel* panel = RelationshipsPanel::Build(*ui, {1000, 1200});
    game.Frame();
    int total = int(cm._allRelationships.size());
    EXPECT_EQ(panel->CounterShown(), "3<#c5c8d0>/" + std::to_string(total));
    std::vector<int> order = panel->CardOrder();
    ASSERT_EQ(int(order.size()), total);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 5), (std::vector<int>{4, 2, 1, 0, 3}));
    EXPECT_EQ(cm._allRelationships[4].status, RelationshipStatus::Friends);

    // A pair found now: counted, and its card at the top.
    cm.LevelUpRelationship(10, 3, false);
    game.Frame();
    EXPECT_EQ(panel->CounterShown(), "4<#c5c8d0>/" + std::to_string(total));
    EXPECT_EQ(panel->CardOrder().front(), 3);
    EXPECT_EQ(panel->FirstCard()->currentRelationship.id, 3);
    // Enabled again, it makes no second set of cards.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(int(panel->CardOrder().size()), total);
}

}  // namespace
}  // namespace lumo
