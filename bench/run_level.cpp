// The whole game, headless, with a finger held from the start of the first level until the
// auto-walk zone: how many times faster than real time one core plays it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "game/core/game_manager.h"
#include "game/run/character_controller.h"
#include "game/scene/game_scene.h"
#include "platform/app/main_loop.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/input/input.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_follower.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

void BM_HoldLevelToAutoWalk(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    const float frame = 1.0f / 60.0f;
    double simulated = 0, wall = 0, length = 0, best = 0;
    int levels = 0;
    for (auto _ : state) {
        Scene scene;
        MainLoop loop(scene);
        Rng::Game().Seed(1);
        BuildGameScene(scene);
        auto step = [&](auto&& input) {
            Input::BeginFrame();
            input();
            loop.Frame(frame);
        };
        auto none = [] {};
        for (int i = 0; i < 600 && GameManager::gameState != GameState::LevelStart; ++i) step(none);
        auto t0 = std::chrono::steady_clock::now();
        int frames = 0;
        step([] { Input::PointerDown({540, 900}); });
        step([] { Input::PointerMove({541, 900}); });  // the first movement starts the run
        step([] { Input::PointerMove({541, 910}); });  // then the finger rests, steering nothing
        for (; frames < 60 * 300; ++frames) {
            step(none);
            CharacterController* c = CharacterController::Instance;
            if (!c || c->autoWalk) break;
        }
        auto t1 = std::chrono::steady_clock::now();
        double sim = (frames + 3) * frame, took = std::chrono::duration<double>(t1 - t0).count();
        simulated += sim;
        wall += took;
        if (took > 0) best = std::max(best, sim / took);
        if (LevelGenerator::Instance) length = LevelGenerator::Instance->LevelLength();
        ++levels;
        Input::Reset();
    }
    state.counters["realTimeRatio"] = wall > 0 ? simulated / wall : 0;
    // The machine is shared: the fastest run is the one least disturbed by other work.
    state.counters["bestRatio"] = best;
    state.counters["simSeconds"] = simulated / levels;
    state.counters["levelLength"] = length;
}

}  // namespace

BENCHMARK(BM_HoldLevelToAutoWalk)->Unit(benchmark::kMillisecond)->Iterations(10);

namespace {

// The same run on to the end of the level: the finish line, the gun loaded for 3 s with 45
// hearts, the 2 s flight and the landing (LevelFinished).
void BM_HoldLevelThroughTheFinish(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    const float frame = 1.0f / 60.0f;
    double simulated = 0, wall = 0, best = 0, finishWall = 0, finishSim = 0;
    int levels = 0, finished = 0;
    for (auto _ : state) {
        Scene scene;
        MainLoop loop(scene);
        Rng::Game().Seed(1);
        BuildGameScene(scene);
        auto step = [&](auto&& input) {
            Input::BeginFrame();
            input();
            loop.Frame(frame);
        };
        auto none = [] {};
        for (int i = 0; i < 600 && GameManager::gameState != GameState::LevelStart; ++i) step(none);
        // Gifts count for next to nothing on the way, so no unwished one ends the run.
        GameManager::heartsMultiplier = 0.001f;
        auto t0 = std::chrono::steady_clock::now(), tFinish = t0;
        int frames = 0, finishFrames = 0;
        bool atFinish = false;
        step([] { Input::PointerDown({540, 900}); });
        step([] { Input::PointerMove({541, 900}); });
        step([] { Input::PointerMove({541, 910}); });
        for (; frames < 60 * 300 && GameManager::gameState != GameState::LevelFinished; ++frames) {
            step(none);
            CharacterController* c = CharacterController::Instance;
            if (!atFinish && c && c->autoWalk) {
                atFinish = true;
                GameManager::heartsMultiplier = 1;
                GameManager::CurrentHearts = 45;
                tFinish = std::chrono::steady_clock::now();
            }
            if (atFinish) ++finishFrames;
        }
        auto t1 = std::chrono::steady_clock::now();
        double sim = (frames + 3) * frame, took = std::chrono::duration<double>(t1 - t0).count();
        simulated += sim;
        wall += took;
        finishSim += finishFrames * frame;
        finishWall += std::chrono::duration<double>(t1 - tFinish).count();
        if (took > 0) best = std::max(best, sim / took);
        finished += GameManager::gameState == GameState::LevelFinished ? 1 : 0;
        ++levels;
        Input::Reset();
    }
    state.counters["realTimeRatio"] = wall > 0 ? simulated / wall : 0;
    state.counters["bestRatio"] = best;
    state.counters["simSeconds"] = simulated / levels;
    // The finish alone: from the auto-walk zone to the landing.
    state.counters["finishRatio"] = finishWall > 0 ? finishSim / finishWall : 0;
    state.counters["finished"] = double(finished) / levels;
}

}  // namespace

BENCHMARK(BM_HoldLevelThroughTheFinish)->Unit(benchmark::kMillisecond)->Iterations(10);
