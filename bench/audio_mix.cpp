// What the sound costs: one 10 ms block (480 samples at 48 kHz) of 16 effect voices and the music,
// as the device's thread renders it; the music alone; and making every sound at start-up.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "game/core/sound.h"
#include "platform/audio/audio.h"
#include "platform/feedback/feedbacks.h"
#include "platform/scene/scene.h"

namespace {
using namespace lumo;
constexpr int kBlock = 480;  // 10 ms at 48 kHz

// Keeps all 16 voices busy: the longest effects, started again as they end.
void Fill(Audio& audio) {
    static const char* const kLong[] = {"gameOver", "win", "mystery", "balloonInflate"};
    int i = 0;
    while (audio.mixer().activeVoices() < 16) audio.Play(kLong[i++ % 4], {0.5f, 0.9f + 0.05f * float(i % 5)});
}

void BM_Mix16VoicesAndMusic(benchmark::State& state) {
    Scene scene;
    InstallSound(scene);
    Audio& audio = scene.System<Audio>();
    audio.PlayMusic("theme");
    std::vector<int16_t> out(kBlock * 2);
    Fill(audio);
    size_t before = lumo_bench::allocations, refills = 0;
    int blocks = 0;
    for (auto _ : state) {
        audio.mixer().RenderStereo16(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
        if (++blocks % 20 == 0) {
            // Starting sounds is the game thread's work (and allocates there): not counted.
            state.PauseTiming();
            size_t was = lumo_bench::allocations;
            Fill(audio);
            refills += lumo_bench::allocations - was;
            state.ResumeTiming();
        }
    }
    lumo_bench::ReportAllocations(state, before + refills);
    state.counters["voices"] = audio.mixer().activeVoices();
}
BENCHMARK(BM_Mix16VoicesAndMusic)->Unit(benchmark::kMicrosecond);

void BM_MusicAlone(benchmark::State& state) {
    Scene scene;
    InstallSound(scene);
    Audio& audio = scene.System<Audio>();
    audio.PlayMusic("theme");
    std::vector<float> out(kBlock);
    for (auto _ : state) {
        audio.mixer().Render(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MusicAlone)->Unit(benchmark::kMicrosecond);

// The share of the launch that the sound takes: every effect rendered, the music and the
// feedback sequences read.
void BM_InstallSoundAtStartUp(benchmark::State& state) {
    for (auto _ : state) {
        Scene scene;
        InstallSound(scene);
        benchmark::DoNotOptimize(scene.FindSystem<Audio>());
    }
}
BENCHMARK(BM_InstallSoundAtStartUp)->Unit(benchmark::kMillisecond);

}  // namespace
