// Laying a level: segments, curve, looks, triggers and items, as the game does on each new level.
#include <benchmark/benchmark.h>

#include "game/run/level_content.h"
#include "game/run/level_gen_custom.h"
#include "game/run/level_path.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

LevelDesc LevelOf(int segments) {
    LevelCollection all = LevelContent::LoadLevels(24.0f, 3.0f);
    // The longest shipped level, cut or repeated to the wanted length.
    const LevelDesc& src = all.levels.back();
    LevelDesc d;
    d.name = "bench";
    d.segments.push_back(src.segments.front());
    for (int i = 1; i + 1 < segments; ++i)
        d.segments.push_back(src.segments[1 + (i - 1) % (src.segments.size() - 2)]);
    d.segments.push_back(src.segments.back());
    return d;
}

void BM_GenerateLevel(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    Scene scene;
    GameObject* go = scene.CreateGameObject("LevelGenerator");
    auto* gen = go->AddComponent<LevelGenCustom>();
    auto* path = go->AddComponent<LevelPath>();
    gen->hooks = path;
    gen->generateOnStart = false;
    gen->levels.levels = {LevelOf(int(state.range(0)))};
    LevelContent::Install(*gen, 6.0f);
    for (auto _ : state) {
        gen->Generate(1);
        state.PauseTiming();
        scene.EndFrame();  // the previous level goes away outside the measured part
        state.ResumeTiming();
    }
    state.counters["segments"] = double(gen->segments.size());
    state.counters["objects"] = double(scene.ObjectCount());
}

}  // namespace

BENCHMARK(BM_GenerateLevel)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
