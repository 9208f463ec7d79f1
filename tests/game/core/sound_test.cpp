/*
 * Checks that the names of sounds, music and feedback sequences resolve, and that game events play
 * the right sound the right number of times. The name test asks the audio, feedback and particle
 * facilities of a full game scene. The event tests drive GameManager or Popup and count names in
 * the fake audio's record, so the fake has to be in place before the event whose sound is counted.
 * A bare scene covers the helpers when neither facility exists.
 */
#include <gtest/gtest.h>

#include "game/core/sound.h"
#include "game/presentation/particles_manager.h"
#include "game/ui/popup.h"
#include "platform/audio/audio.h"
#include "platform/feedback/feedbacks.h"
#include "platform/scene/game_object.h"
#include "support/game_fixture.h"

using namespace lumo;

namespace {
int Count(const std::vector<std::string>& names, const std::string& name) {
    int n = 0;
    // The comparison binds tighter than +=, so a match adds true, which counts as 1.
    for (const auto& s : names) n += s == name;
    return n;
}
}  // namespace

// Every sound the game asks for by name is one the audio facility has.
TEST(GameSounds, EveryNameTheGameUsesResolves) {
    GameFixture game;
    Audio& audio = game.scene.System<Audio>();
    const char* names[] = {
        "click",          "negative",   "positive", "win",         "pop",    "coin",  "cannon",  "confetti",
        "gameOver",       "footstep",   "heart",    "brokenHeart", "whoosh", "chest", "mystery", "gate",
        "balloonInflate", "balloonPop", "hurt",     "purchase",    "tick",   "punch", "highFive"};
    for (const char* n : names) EXPECT_TRUE(audio.HasSound(n)) << n;
    // The names the components carry as settings.
    std::vector<std::string> settings = {game.gm().clickSound, game.gm().gameOverSound};
    if (Popup* p = Popup::Instance) settings.insert(settings.end(), {p->positiveSound, p->negativeSound});
    if (ParticlesManager* pm = ParticlesManager::Instance)
        settings.insert(settings.end(),
                        {pm->punchSound, pm->highFiveSound, pm->confettiSound, pm->cannonSound});
    // Two names from the game manager, two from the popup and four from the particles. The total
    // catches a missing Popup or ParticlesManager, which the ifs above would otherwise skip in
    // silence.
    EXPECT_EQ(settings.size(), 8u);
    for (const auto& n : settings) EXPECT_TRUE(audio.HasSound(n)) << n;
    EXPECT_TRUE(audio.HasMusic(game.gm().bgMusic));

    // Every step of every feedback sequence names a sound or an effect that exists.
    Feedbacks& feedbacks = game.scene.System<Feedbacks>();
    // Has to hold before the loop, which calls SpawnNamed through this pointer.
    ASSERT_NE(ParticlesManager::Instance, nullptr);
    for (const std::string& name : feedbacks.Names())
        for (const FeedbackStep& step : feedbacks.Find(name)->steps) {
            if (step.kind == FeedbackStep::Kind::Sound) {
                EXPECT_TRUE(audio.HasSound(step.name)) << name;
            }
            if (step.kind == FeedbackStep::Kind::Particles) {
                // Spawning the effect is the test of its name: a null result means there is none.
                EXPECT_NE(ParticlesManager::Instance->SpawnNamed(step.name, Vec3(0)), nullptr)
                    << name << " " << step.name;
            }
        }
    // The loop above walks the sequences that exist, so one missing altogether would go unnoticed
    // there. These are therefore asked for by name.
    for (const char* seq :
         {"feedbacksShowGate", "feedbacksSelectChar", "feedbacksObject", "pickupFeedbacks", "hurtFeedbacks",
          "newAnimFeedbacks", "heartsFeedbacks", "friendsFeedbacks", "pop"})
        EXPECT_TRUE(feedbacks.Has(seq)) << seq;
}

TEST(GameSounds, TheMusicStartsWithTheSavedGameAndPlaysOnAtEachLevelSetUp) {
    GameFixture game;
    Audio& audio = game.scene.System<Audio>();
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_EQ(audio.musicName(), "theme");
    // Paused as the end group does for a new status; the next set-up plays it on.
    audio.PauseMusic();
    GameManager::LevelRestart.Invoke();
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_EQ(Count(audio.fake()->Names(), "Music"), 3);  // play, pause, resume
}

TEST(GameSounds, GameOverPlaysItsSoundAndTheDialogsButtonClicksOnce) {
    GameFixture game;
    Audio& audio = game.scene.System<Audio>();
    FakeAudio& fake = audio.UseFake();
    GameManager::LevelStarted.Invoke();
    // The hearts have to be gained first: it is the fall from 5 to 0 during a run that ends the
    // game.
    GameManager::ChangeHearts.Invoke(5);
    GameManager::ChangeHearts.Invoke(-5);
    ASSERT_EQ(GameManager::gameState, GameState::LevelGameOver);
    EXPECT_EQ(Count(fake.Sounds(), "gameOver"), 1);
    // The dialog opens some time after the game over, so the game runs on for 3.2 seconds before
    // its button can be pressed.
    game.Seconds(3.2f);
    ASSERT_TRUE(Popup::Instance->DialogOpen());
    Popup::Instance->ButtonClick();
    EXPECT_EQ(Count(fake.Sounds(), "click"), 1);
    // Toasts with sound refuse, infos cheer; a toast without sound is silent. (The sign-in toast,
    // held until the run started, has already sounded once.)
    int negatives = Count(fake.Sounds(), "negative");
    Popup::Instance->Toast("Not enough money!", true);
    Popup::Instance->Toast("quiet", false);
    Popup::Instance->Info("Unlocked", "", "");
    // Compared with the count taken before the toasts. If the quiet toast sounded too, the
    // difference would be 2.
    EXPECT_EQ(Count(fake.Sounds(), "negative"), negatives + 1);
    EXPECT_EQ(Count(fake.Sounds(), "positive"), 1);
}

TEST(GameSounds, LosingHeartsPlaysTheHurtSequence) {
    GameFixture game;
    FakeAudio& fake = game.scene.System<Audio>().UseFake();
    GameManager::LevelStarted.Invoke();
    // With five hearts in hand, losing one leaves four, so the hurt sound is tested without ending
    // the run.
    GameManager::ChangeHearts.Invoke(5);
    EXPECT_EQ(Count(fake.Sounds(), "hurt"), 0);
    GameManager::ChangeHearts.Invoke(-1);
    EXPECT_EQ(Count(fake.Sounds(), "hurt"), 1);
}

TEST(GameSounds, TheHelpersDoNothingWithoutAudio) {
    Scene scene;  // no audio, no feedbacks
    PlaySound("click");
    // The two calls reach nothing in different ways: first there is no object at all, then there
    // is one whose scene has no Feedbacks.
    PlayFeedbacks(nullptr, "pickupFeedbacks");
    PlayFeedbacks(scene.CreateGameObject("x"), "pickupFeedbacks");
    // FindSystem reports an absent system as null, so these checks also show that the helpers did
    // not add one to the scene.
    EXPECT_EQ(scene.FindSystem<Audio>(), nullptr);
    EXPECT_EQ(scene.FindSystem<Feedbacks>(), nullptr);
}
