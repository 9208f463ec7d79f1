// The in-run UI on the real game scene at 540x960: the playing screen with its top bar (gauge,
// portraits, love levels, counters, progress bar), the persistent layer and the popup, while
// hearts and coins keep flying to the bar and the plus-text keeps changing. `ui_ms` is the CPU
// time of drawing the UI each frame (layout, draw list, batches and their calls), as the renderer
// measures it; `frame_ms` the whole frame. Run with LP_NUM_THREADS=2.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include "game/core/game_manager.h"
#include "game/scene/game_scene.h"
#include "game/ui/ui_manager.h"
#include "platform/app/main_loop.h"
#include "platform/core/rng.h"
#include "platform/input/input.h"
#include "platform/render/egl_context.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

using namespace lumo;

static void InRunUi(benchmark::State& state, bool withUi) {
    EglContext ctx;
    if (!ctx.Create()) {
        state.SkipWithError("no GLES 3.0 context");
        return;
    }
    Renderer renderer;
    if (!renderer.Init()) {
        state.SkipWithError("renderer did not start");
        return;
    }
    RenderTarget target;
    target.Resize(540, 960);
    Scene scene;
    MainLoop loop(scene);
    Rng::Game().Seed(1);
    BuildGameScene(scene);
    auto frame = [&] {
        Input::BeginFrame();
        loop.Frame(1.0f / 60.0f);
        renderer.RenderFrame(scene, 540, 960, target.framebuffer());
    };
    for (int i = 0; i < 300 && GameManager::gameState != GameState::LevelStart; ++i) frame();
    GameManager::LevelStarted.Invoke();
    if (!withUi && UIManager::Instance) UIManager::Instance->TurnOffUI();
    // Shaders compile, pictures are painted and glyphs rasterised on first use (tens of ms, once);
    // a couple of seconds of pickups first keep that out of the per-frame figures.
    for (int i = 0; i < 150; ++i) {
        if (i % 6 == 0) GameManager::ChangeCoins.Invoke(1);
        if (i % 20 == 0) GameManager::ChangeHearts.Invoke(1);
        frame();
    }
    glFinish();
    double ui = 0, submit = 0, list = 0, worst = 0;
    std::vector<UiDrawItem> items;
    long long n = 0;
    for (auto _ : state) {
        // A pickup every few frames keeps icons in flight and the texts changing, as in a run.
        if (n % 6 == 0) GameManager::ChangeCoins.Invoke(1);
        if (n % 20 == 0) GameManager::ChangeHearts.Invoke(1);
        frame();
        ui += renderer.stats().uiMs;
        worst = std::max(worst, renderer.stats().uiMs);
        {
            auto t0 = std::chrono::steady_clock::now();
            items.clear();
            for (Canvas* c : scene.System<UiSystem>().canvases())
                if (c->isActiveAndEnabled()) c->CollectDrawList(items);
            list += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        }
        submit += renderer.stats().submitMs;
        glFinish();
        ++n;
    }
    state.counters["ui_ms"] = ui / double(n);
    state.counters["ui_worst_ms"] = worst;
    state.counters["list_ms"] = list / double(n);
    state.counters["items"] = double(items.size());
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["glyphs"] = renderer.stats().glyphs;
    state.counters["submit_ms"] = submit / double(n);
    state.counters["fps"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
}

static void BM_InRunScreen540x960(benchmark::State& state) {
    InRunUi(state, true);
}
static void BM_InRunNoScreen540x960(benchmark::State& state) {
    InRunUi(state, false);
}
BENCHMARK(BM_InRunScreen540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_InRunNoScreen540x960)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
