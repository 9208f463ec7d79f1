#pragma once
// The real game scene, headless, driven by game time. Any test folder can include it:
//     #include "support/game_fixture.h"
//     GameFixture game;              // built and started: saved game loaded, level ready
//     game.Seconds(2.0f);
// The stores are in memory unless a test opens a folder, so every fixture starts as a first start;
// pass a callback to prepare the stores (or anything else) before the scene is built.
#include <functional>

#include "game/core/game_manager.h"
#include "game/scene/game_scene.h"
#include "platform/app/main_loop.h"
#include "platform/core/rng.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/storage/storage.h"

namespace lumo {

class GameFixture {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameFixture(std::function<void(Scene&)> beforeBuild = {}, bool start = true) : loop(scene) {
        Rng::Game().Seed(1);
        if (beforeBuild) beforeBuild(scene);
        BuildGameScene(scene);
        if (start) StartLevel();
    }

    // Runs until the level is ready (LevelStart); a few frames at most with the stand-in.
    bool StartLevel(float maxSeconds = 5.0f) {
        return RunUntil([] { return GameManager::gameState == GameState::LevelStart; }, maxSeconds);
    }

    void Frame() {
        Input::BeginFrame();
        loop.Frame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) {
        for (float t = 0; t + 1e-4f < s; t += kFrame) Frame();
    }
    // Frames until pred holds; false if it did not within maxSeconds of game time.
    bool RunUntil(const std::function<bool()>& pred, float maxSeconds = 10.0f) {
        for (float t = 0; t <= maxSeconds; t += kFrame) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }

    KeyValueStore& values() { return scene.System<Storage>().values(); }
    KeyValueStore& prefs() { return scene.System<Storage>().prefs(); }
    GameManager& gm() { return *GameManager::Instance; }

    Scene scene;
    MainLoop loop;
};

}  // namespace lumo
