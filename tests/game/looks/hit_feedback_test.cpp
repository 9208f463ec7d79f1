#include <gtest/gtest.h>

#include <string>

#include "game/core/game_manager.h"
#include "game/run/character_controller.h"
#include "game/run/hit_feedback.h"
#include "game/run/mover_collider.h"
#include "game/run/obstacle_knock.h"
#include "platform/audio/audio.h"
#include "platform/camera/camera_brain.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "platform/services/fakes.h"
#include "platform/services/services.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

int HurtSounds(Scene& scene) {
    int n = 0;
    for (const auto& p : scene.System<Audio>().recent()) n += p.name == "hurt";
    return n;
}

// A bump into an obstacle shows on the runner and is felt and heard, once per hurt cooldown, with
// hearts to lose and with none: never twice for one bump.
TEST(HitFeedback, ACountedBumpStunsFlashesKnocksShakesAndIsHeard) {
    struct Case {
        float hearts;
        bool heartLost;
    };
    for (Case c : {Case{3, true}, Case{0, false}}) {
        SCOPED_TRACE("hearts " + std::to_string(c.hearts));
        ServiceFakes fakes;
        GameFixture game([&](Scene& s) { fakes = s.System<Services>().UseFakes(); });
        GameManager::LevelStarted.Invoke();
        GameManager::CurrentHearts = c.hearts;
        CharacterController& ctrl = *CharacterController::Instance;
        auto* bump = ctrl.moverRigidbody->GetComponent<MoverCollider>();
        auto* look = ctrl.moverRigidbody->GetComponent<HitFeedback>();
        ASSERT_TRUE(bump && look);
        GameObject* wall = game.scene.CreateGameObject("wall");
        wall->tag = "Obstacle";
        Collision hit;
        hit.gameObject = wall;
        int pulses = fakes.haptics->Count("Medium") + fakes.haptics->Count("Rigid");
        int sounds = HurtSounds(game.scene);

        bump->OnCollisionEnter(hit);
        EXPECT_EQ(GameManager::CurrentHearts < c.hearts, c.heartLost);
        EXPECT_TRUE(look->hurtHeard) << "even at none left, the loss is reported and the hurt feedbacks play";
        ASSERT_NE(look->lastStun(), nullptr);
        EXPECT_EQ(look->lastStun()->parent(), ctrl.gameObject()) << "the stars ride over the runner's head";
        EXPECT_FLOAT_EQ(look->flash(), 1.0f);
        EXPECT_TRUE(game.scene.System<CameraBrain>().Shaking());
        game.Frame();  // the feedback sequences and sounds play out in the frame
        EXPECT_EQ(fakes.haptics->Count("Medium") + fakes.haptics->Count("Rigid"), pulses + 1);
        EXPECT_EQ(HurtSounds(game.scene), sounds + 1);
        GameObject* firstStun = look->lastStun();

        // Within the cooldown a second bump changes nothing.
        bump->OnCollisionEnter(hit);
        game.Frame();
        EXPECT_EQ(look->lastStun(), firstStun);
        EXPECT_EQ(fakes.haptics->Count("Medium") + fakes.haptics->Count("Rigid"), pulses + 1);

        // The flash and the shake are short; the model ends with its own colours and size.
        game.Seconds(0.6f);
        EXPECT_FLOAT_EQ(look->flash(), 0.0f);
        EXPECT_FALSE(game.scene.System<CameraBrain>().Shaking());
        if (GameObject* m = ctrl.characterModel.Get()) {
            EXPECT_NEAR(glm::distance(m->transform().localScale(), Vec3(1)), 0.0f, 1e-3f);
        }
    }
}

// An obstacle the runner bumps into stops being solid and flies off ahead of her, out of the way.
TEST(HitFeedback, ABumpedObstacleIsKnockedAwayAhead) {
    GameFixture game;
    GameObject* obstacle = game.scene.CreateGameObject("obstacle");
    obstacle->tag = "Obstacle";
    obstacle->transform().SetPosition({-1.2f, 0, 20});
    auto* box = obstacle->AddComponent<BoxCollider>(Vec3(2, 1.2f, 0.8f), false);
    auto* knock = obstacle->AddComponent<ObstacleKnock>();
    GameObject* other = game.scene.CreateGameObject("walker");
    Collision notRunner;
    notRunner.gameObject = other;
    knock->OnCollisionEnter(notRunner);
    EXPECT_FALSE(knock->knocked);
    GameObject* runner = game.scene.CreateGameObject("runner");
    runner->tag = "Character";
    Collision hit;
    hit.gameObject = runner;
    knock->OnCollisionEnter(hit);
    EXPECT_TRUE(knock->knocked);
    EXPECT_FALSE(box->enabled()) << "no longer solid";
    game.Seconds(0.2f);
    Vec3 p = obstacle->transform().position();
    EXPECT_GT(p.z, 22.0f) << "it flies along the path, ahead of the runner";
    EXPECT_LT(p.x, -1.5f) << "and off the side it stood on";
    game.Seconds(0.3f);
    EXPECT_FALSE(obstacle->activeSelf()) << "gone once it has flown";
}

}  // namespace
}  // namespace lumo
