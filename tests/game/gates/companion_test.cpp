#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/gates/gift_models.h"
#include "game/run/character_controller.h"
#include "gates_fixture.h"
#include "support/log_capture.h"

namespace lumo {
namespace {

using test::GatesWorld;

// A companion taken at the first group and joined to the runner, in a running level.
CharFollower& JoinedCompanion(GatesWorld& w) {
    w.TakeCompanion();
    GameManager::LevelStarted.Invoke();
    CharFollower* f = CharFollower::Instance;
    f->transform().SetPosition(CharacterController::Instance->transform().position() + Vec3(0, 0, -4));
    w.game.Frames(2);
    EXPECT_TRUE(f->follorChar);
    return *f;
}

// Each love level gives its stance and its hands, and the rigs of the pair are set to them; a
// level out of range takes the nearest stance rather than an undefined one.
TEST(CompanionStance, LoveLevelGivesStanceAndHands) {
    struct Case {
        int loveLevel;
        NpcState state;
        HandWeights hands;  // player right, player left, companion right, companion left
    };
    const Case cases[] = {
        {0, NpcState::Far, {0, 0, 0, 0}},       {1, NpcState::Far, {0, 0, 0, 0}},
        {2, NpcState::HoldHands, {1, 0, 0, 1}}, {3, NpcState::Hug, {0, 0, 0, 1}},
        {4, NpcState::Carry, {1, 1, 0, 0}},     {7, NpcState::Carry, {1, 1, 0, 0}},
    };
    GatesWorld w;
    CharFollower& f = JoinedCompanion(w);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loveLevel);
        EXPECT_EQ(CharFollower::StateForLoveLevel(c.loveLevel), c.state);
        EXPECT_EQ(CharFollower::WeightsFor(c.state), c.hands);
        GameManager::CurrentLoveLevel = c.loveLevel;
        w.game.Frames(2);
        EXPECT_EQ(CharFollower::npcState, c.state);
        EXPECT_EQ(f.CurrentWeights(), c.hands) << "the rigs hold the stance's weights";
    }
    // Out of a running level (a finish, game over) every hand lets go.
    GameManager::CurrentLoveLevel = 2;
    w.game.Frames(2);
    GameManager::gameState = GameState::LevelFinished;
    w.game.Frames(2);
    EXPECT_EQ(f.CurrentWeights(), HandWeights{});
}

// The companion closes in on its stance's place at that stance's pace, never jumping there.
TEST(CompanionStance, ChangesAreShortWalks) {
    GatesWorld w;
    CharFollower& f = JoinedCompanion(w);
    GameManager::CurrentLoveLevel = 3;
    Vec3 before = f.transform().position();
    w.game.Frames(2);
    float step = glm::length(f.transform().position() - before);
    EXPECT_GT(step, 0.0f);
    EXPECT_LE(step, 0.3f * 2 + 1e-4f) << "at most 0.3 a physics step";
    EXPECT_EQ(f.CurrentWeights().playerRight, 0) << "the player's hand is free at once";
    ASSERT_TRUE(w.game.RunUntil([&] { return f.CheckDistance() < 0.6f; }, 3));
}

// A wish needs a companion and a gift: without either the bubble stays hidden, nothing counts as
// wished and the log says why.
TEST(WishBubble, HiddenWithoutCompanionOrGift) {
    GatesWorld w;
    WantsBubble* b = WantsBubble::Instance;
    ASSERT_NE(b, nullptr);
    const Template* apple = GiftModels::Find("apple");
    ASSERT_NE(apple, nullptr);
    {
        LogCapture log;
        b->SpawnItem(apple);
        EXPECT_TRUE(log.Contains("no companion follows"));
    }
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(WantsBubble::wantItem, nullptr);

    w.TakeCompanion();
    b->SpawnItem(apple);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    EXPECT_EQ(WantsBubble::wantItem, apple);
    {
        LogCapture log;
        b->SpawnItem(nullptr);
        EXPECT_TRUE(log.Contains("no gift to wish for"));
    }
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(WantsBubble::wantItem, nullptr) << "the last group's wish does not linger";
}

}  // namespace
}  // namespace lumo
