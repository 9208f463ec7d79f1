/*
 * Builds the real scene and reaches the runner's parts through live lookups on each call, so
 * nothing is cached and the accessors need the scene's singletons to exist.
 */
#pragma once
// The real scene, stopped at LevelStart, with handles on the runner's parts.
#include "game/core/game_manager.h"
#include "game/run/camera_manager.h"
#include "game/run/character_controller.h"
#include "game/run/touch_controller.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_follower.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"
#include "support/game_fixture.h"

namespace lumo {

struct RunFixture {
    GameFixture game;
    CharacterController& ctrl() { return *CharacterController::Instance; }
    PathFollower& follower() { return *ctrl().runner; }
    Rigidbody& body() { return *ctrl().moverRigidbody; }
    CameraManager& cams() { return *CameraManager::Instance; }
    TouchController& touch() { return *game.scene.Find("TouchSurface")->GetComponent<TouchController>(); }
    // Local to the parent, so it measures the sideways offset and not the place in the world.
    float X() { return body().transform().localPosition().x; }
    // Only sends the event; no frame runs.
    void Play() { GameManager::LevelStarted.Invoke(); }
};

}  // namespace lumo
