#include <gtest/gtest.h>

#include "../run/run_fixture.h"
#include "platform/app/app_pause.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace lumo {
namespace {

// A finger put down and moved, each in a frame of its own, as the window reports them.
void Drag(GameFixture& game) {
    Input::BeginFrame();
    Input::PointerDown({540, 900});
    game.loop.Frame(GameFixture::kFrame);
    Input::BeginFrame();
    Input::PointerMove({541, 900});
    game.loop.Frame(GameFixture::kFrame);
}

// Sent away mid-run, the level stands still and what a level end stores is stored; back again,
// a new drag runs on from the very spot.
TEST(AppAway, TheRunStandsStillStoresItsProgressAndGoesOnFromThere) {
    RunFixture run;
    GameFixture& game = run.game;
    Drag(game);
    game.Seconds(1.0f);
    ASSERT_GT(run.follower().levelDistance(), 1.0f);
    GameManager::TotalCoins = 77;
    GameManager::heartsMultiplier = 2.0f;

    // Told while the window's events of a frame are read, as the window tells it.
    AppPause& pause = game.scene.System<AppPause>();
    Input::BeginFrame();
    pause.Set(AppAway::Minimized, true);
    game.loop.Frame(GameFixture::kFrame);
    const float distance = run.follower().levelDistance();
    const float time = Time::time;
    game.Seconds(2.0f);
    EXPECT_EQ(run.follower().levelDistance(), distance);
    EXPECT_EQ(Time::time, time);
    EXPECT_TRUE(game.scene.System<Audio>().paused());
    EXPECT_EQ(game.values().GetDouble("Coins"), 77.0);
    EXPECT_EQ(game.values().GetFloat("HeartsMultiplier"), 2.0f);
    EXPECT_TRUE(game.values().HasKey("CharactersInfo"));

    pause.Set(AppAway::Minimized, false);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_FALSE(game.scene.System<Audio>().paused());
    EXPECT_EQ(GameManager::gameState, GameState::LevelPlaying);
    game.Seconds(0.5f);
    EXPECT_NEAR(run.follower().levelDistance(), distance, 0.01f);  // the finger went with the app
    Drag(game);
    game.Seconds(0.5f);
    EXPECT_GT(run.follower().levelDistance(), distance + 1.0f);
}

}  // namespace
}  // namespace lumo
