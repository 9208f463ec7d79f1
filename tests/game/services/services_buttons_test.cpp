/*
 * Drives the leaderboard and achievements buttons against a fake game service that records its
 * calls. The fixture makes the sign-in at start fail, so a test decides when the player is signed
 * in.
 */
#include <gtest/gtest.h>

#include "game/core/game_manager.h"
#include "game/services/game_service_button.h"
#include "game/services/show_leaderboard_button.h"
#include "platform/services/fakes.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

// The fakes must stay declared before the game, because the lambda given to the game's constructor
// assigns to them.
class ServiceButtons : public ::testing::Test {
  protected:
    ServiceFakes fakes;
    GameFixture game{[this](Scene& s) {
        fakes = s.System<Services>().UseFakes();
        fakes.gameServices->loginSucceeds = false;  // the player does not sign in at start
    }};
};

TEST_F(ServiceButtons, LeaderboardButtonWaitsForSignIn) {
    GameObject* holder = game.scene.CreateGameObject("LeaderboardHolder");
    GameObject* button = game.scene.CreateGameObject("LeaderboardButton");
    // The component sits on a holder of its own, so hiding the button leaves active the object
    // that has to show it again.
    holder->AddComponent<ShowLeaderboardButton>()->leaderboardButton = button;
    game.Frames(2);
    EXPECT_FALSE(button->activeSelf());
    game.Seconds(1);
    EXPECT_FALSE(button->activeSelf());  // never signed in: stays hidden

    fakes.gameServices->loginSucceeds = true;
    // No frame runs between the login and the check: the button must appear during the call
    // itself.
    fakes.gameServices->Login();
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(ServiceButtons, EachButtonOpensItsView) {
    GameObject* a = game.scene.CreateGameObject("Achievements");
    a->AddComponent<Button>();
    a->AddComponent<GameServiceButton>()->type = GameServiceButtonType::Achievements;
    GameObject* l = game.scene.CreateGameObject("Leaderboard");
    l->AddComponent<Button>();
    l->AddComponent<GameServiceButton>()->type = GameServiceButtonType::Leaderboard;
    game.Frames(1);
    // Calls recorded during start are dropped, so the list compared below holds just the two
    // clicks, in order.
    fakes.gameServices->Clear();
    a->GetComponent<Button>()->Click();
    l->GetComponent<Button>()->Click();
    EXPECT_EQ(fakes.gameServices->Names(), (std::vector<std::string>{"ShowAchievements", "ShowLeaderboard"}));
}

}  // namespace
}  // namespace lumo
