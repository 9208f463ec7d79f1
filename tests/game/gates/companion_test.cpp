#include <gtest/gtest.h>

#include <set>
#include "game/core/game_manager.h"

#include "game/gates/gift_models.h"
#include "game/gates/npc_walking.h"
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

namespace lumo {
namespace {

// A walker met twice reacts once: a greeting or a fight, the runner stopped for 2 s or 4 s, the
// relationship changed by the drawn amount once, and the walker gone 2 s after the runner is free.
TEST(NpcWalking, MetOnceGreetingOrFighting) {
    struct Case {
        double change;
        const char* state;
        float frozenFor;
    };
    for (Case c : {Case{12, "greeting", 2}, Case{-25, "fighting", 4}, Case{0, "greeting", 2}}) {
        SCOPED_TRACE(c.state);
        GatesWorld w;
        GameManager::LevelStarted.Invoke();
        CharactersManager& cm = *CharactersManager::Instance;
        ASSERT_FALSE(cm._allRelationships.empty());
        CharacterRelationship& rel = cm._allRelationships.front();
        rel.exp = 100;
        rel.status = RelationshipStatus::Friends;
        GameObject* go = w.game.scene.CreateGameObject("Walker");
        auto* walker = go->AddComponent<NpcWalking>();
        w.game.Frames(1);
        walker->currentRel = rel;
        walker->walking = true;
        walker->plusValue = c.change;
        walker->Collided();
        walker->Collided();
        EXPECT_EQ(walker->state, c.state);
        EXPECT_TRUE(walker->used);
        EXPECT_FALSE(CharacterController::Instance->canMove);
        w.game.Seconds(2.1f);
        EXPECT_FLOAT_EQ(cm._allRelationships.front().exp, float(100 + c.change)) << "changed once";
        walker->Collided();
        w.game.Seconds(c.frozenFor - 2.0f);
        EXPECT_TRUE(CharacterController::Instance->canMove);
        w.game.Seconds(2.1f);
        EXPECT_EQ(walker->state, "gone");
        EXPECT_FLOAT_EQ(cm._allRelationships.front().exp, float(100 + c.change));
    }
}

// With experience 100 a meeting changes it by one of these, and never by anything else.
TEST(NpcWalking, ChangeIsAShareOfTheExperience) {
    const std::set<double> allowed = {-25, -20, -16, -14, 16, 14, 12, 11};
    std::set<double> seen;
    for (int i = 0; i < 400; ++i) seen.insert(NpcWalking::ChooseRndValue(100));
    EXPECT_EQ(seen, allowed);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(NpcWalking::ChooseRndValue(3.9f), 0) << "below 4 nothing moves";
}

}  // namespace
}  // namespace lumo
