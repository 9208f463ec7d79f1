// Level 1 played headless on one core with its pickups live (coins, hearts, the mystery strip,
// the chest), with and without a pet at full power (Arg 1 / 0): how many times faster than real
// time it runs, and how a frame's time splits between the phases of the main loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "game/core/game_manager.h"
#include "game/pets/pet_script.h"
#include "game/pickups/level_pickups.h"
#include "game/run/character_controller.h"
#include "game/scene/game_scene.h"
#include "game/shop/owned_items.h"
#include "platform/app/main_loop.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/storage/storage.h"

using namespace lumo;

namespace {

using Clock = std::chrono::steady_clock;

enum Phase { kInput, kFixed, kUpdate, kScheduler, kTweens, kLate, kAnimate, kCameras, kEnd, kPhases };
const char* const kNames[kPhases] = {"input",      "fixedSteps", "update",  "scheduler", "tweens",
                                     "lateUpdate", "animate",    "cameras", "endFrame"};

// MainLoop::Frame phase by phase, with a clock around each (no renderer: headless). It has to
// follow that function; a run that no longer reaches the finish says it has drifted.
struct TimedFrame {
    Scene& scene;
    float accumulator = 0;
    std::array<double, kPhases> seconds{};

    template <typename F>
    void Time(Phase p, F&& f) {
        auto t0 = Clock::now();
        f();
        seconds[p] += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    void Run(float dt) {
        scene.BeginFrame();
        Time::unscaledDeltaTime = dt;
        Time::unscaledTime += dt;
        Time::frameCount += 1;
        Time::deltaTime = dt;
        Time(kInput, [&] { scene.ReadInput(); });
        accumulator += dt;
        Time(kFixed, [&] {
            const float fixed = Time::fixedDeltaTime;
            scene.BeginFixedSteps();
            for (int n = 0; accumulator >= fixed && n < MainLoop::kMaxFixedStepsPerFrame; ++n) {
                Time::deltaTime = fixed;
                scene.FixedStep();
                accumulator -= fixed;
            }
            if (accumulator >= fixed) accumulator = std::fmod(accumulator, fixed);
            scene.EndFixedSteps(std::clamp(accumulator / fixed, 0.0f, 1.0f));
        });
        Time::deltaTime = dt;
        Time::time += dt;
        Time(kUpdate, [&] { scene.Update(); });
        Time(kScheduler, [&] { scene.RunScheduler(); });
        Time(kTweens, [&] { scene.RunTweens(dt); });
        Time(kLate, [&] { scene.LateUpdate(); });
        Time(kAnimate, [&] { scene.Animate(dt); });
        Time(kCameras, [&] { scene.RunCameras(dt); });
        Time(kEnd, [&] { scene.EndFrame(); });
    }
};

void BM_LevelWithPickupsAndPet(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    const bool withPet = state.range(0) != 0;
    const float frame = 1.0f / 60.0f;
    double simulated = 0, wall = 0, best = 0;
    std::array<double, kPhases> phases{};
    long frames = 0, coins = 0, byPet = 0;
    for (auto _ : state) {
        Scene scene;
        Rng::Game().Seed(1);
        BuildGameScene(scene);
        TimedFrame loop{scene};
        auto step = [&](auto&& input) {
            Input::BeginFrame();
            input();
            loop.Run(frame);
        };
        auto none = [] {};
        for (int i = 0; i < 600 && GameManager::gameState != GameState::LevelStart; ++i) step(none);
        if (withPet && PetScript::Instance) {
            OwnedItems::SavePets(scene.System<Storage>().values(), {0, 1, 2, 3, 4, 5, 6, 7, 8}, 3);
            PetScript::currentPetId = 3;
            PetScript::Instance->LoadPet();
        }
        loop.seconds = {};
        auto t0 = Clock::now();
        int n = 0;
        step([] { Input::PointerDown({540, 900}); });
        step([] { Input::PointerMove({541, 900}); });
        step([] { Input::PointerMove({541, 910}); });
        // Hearts to spare: running straight takes whatever gift gate lies in the middle, and a run
        // lost to them would stop short of the pickups further on.
        GameManager::CurrentHearts = 30;
        for (; n < 60 * 300; ++n) {
            step(none);
            CharacterController* c = CharacterController::Instance;
            if (!c || c->autoWalk) break;
        }
        double took = std::chrono::duration<double>(Clock::now() - t0).count();
        double sim = (n + 3) * frame;
        simulated += sim;
        wall += took;
        if (took > 0) best = std::max(best, sim / took);
        for (int p = 0; p < kPhases; ++p) phases[size_t(p)] += loop.seconds[size_t(p)];
        frames += n + 3;
        if (LevelPickups* lp = LevelPickups::Instance)
            for (const auto& e : lp->entries) {
                coins += e.taken && e.kind == "coin";
                byPet += e.taken && e.by == "Pet";
            }
        Input::Reset();
        if (n >= 60 * 300) {
            state.SkipWithError(
                "the runner never reached the finish: the timed frame no longer follows MainLoop");
            return;
        }
    }
    state.counters["realTimeRatio"] = wall > 0 ? simulated / wall : 0;
    state.counters["bestRatio"] = best;
    state.counters["usPerFrame"] = frames ? wall / double(frames) * 1e6 : 0;
    for (int p = 0; p < kPhases; ++p)
        state.counters[std::string("us_") + kNames[p]] =
            frames ? phases[size_t(p)] / double(frames) * 1e6 : 0;
    const double runs = double(state.iterations());
    state.counters["coinsTaken"] = double(coins) / runs;
    state.counters["coinsByPet"] = double(byPet) / runs;
    state.counters["simSeconds"] = simulated / runs;
}

}  // namespace

BENCHMARK(BM_LevelWithPickupsAndPet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(6);
