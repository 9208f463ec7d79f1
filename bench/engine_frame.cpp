// The engine's hot paths: raising a hub event, one frame of a busy scene, advancing tweens,
// ticking routines and timed calls.
// Each reports allocs/iter, counted by a replaced global operator new (alloc_counter.h).
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "alloc_counter.h"
#include "platform/app/main_loop.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/events/event.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"

using namespace lumo;

namespace {

struct Listener : Component {
    int heard = 0;
};

struct Busy : Component {
    float total = 0;
    void Update() override { total += Time::deltaTime; }
};

void BM_EventRaise10Listeners(benchmark::State& state) {
    Scene scene;
    std::vector<Listener*> owners;
    Event<int> changed;
    for (int i = 0; i < 10; ++i) {
        Listener* l = scene.CreateGameObject("l")->AddComponent<Listener>();
        changed.Add(l, [l](int v) { l->heard += v; });
        owners.push_back(l);
    }
    size_t before = lumo_bench::allocations;
    for (auto _ : state) changed.Invoke(1);
    lumo_bench::ReportAllocations(state, before);
    benchmark::DoNotOptimize(owners[0]->heard);
}
BENCHMARK(BM_EventRaise10Listeners);

// The floor under the figure above: the same ten callbacks called straight from an array, with no
// owner checks and no snapshot. On a busy machine compare the two rather than read either alone.
void BM_TenBareCallbacks(benchmark::State& state) {
    Scene scene;
    std::vector<Listener*> owners;
    std::vector<std::function<void(int)>> callbacks;
    for (int i = 0; i < 10; ++i) {
        Listener* l = scene.CreateGameObject("l")->AddComponent<Listener>();
        callbacks.push_back([l](int v) { l->heard += v; });
        owners.push_back(l);
    }
    size_t before = lumo_bench::allocations;
    for (auto _ : state)
        for (auto& fn : callbacks) fn(1);
    lumo_bench::ReportAllocations(state, before);
    benchmark::DoNotOptimize(owners[0]->heard);
}
BENCHMARK(BM_TenBareCallbacks);

void BM_SceneFrame10000Components(benchmark::State& state) {
    Scene scene;
    MainLoop loop(scene);
    for (int i = 0; i < 10000; ++i) scene.CreateGameObject("busy")->AddComponent<Busy>();
    loop.Frame(1.0f / 60);  // everything started
    size_t before = lumo_bench::allocations;
    for (auto _ : state) loop.Frame(1.0f / 60);
    lumo_bench::ReportAllocations(state, before);
}
BENCHMARK(BM_SceneFrame10000Components)->Unit(benchmark::kMicrosecond);

// 1,000 transform tweens that never end (looping), advanced as the tween phase does each frame.
void BM_Advance1000Tweens(benchmark::State& state) {
    Scene scene;
    TweenSystem& tweens = scene.System<TweenSystem>();
    for (int i = 0; i < 1000; ++i) {
        Transform& t = scene.CreateGameObject("t")->transform();
        switch (i % 4) {
            case 0:
                Tween::Move(t, Vec3(float(i), 1, 2), 1.0f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tween::LocalRotate(t, Vec3(0, 90, 0), 0.7f).SetLoops(-1);
                break;
            case 2:
                Tween::Scale(t, 2.0f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                Tween::PunchScale(t, Vec3(0.2f), 0.8f, 3, 0.5f).SetLoops(-1);
                break;
        }
    }
    size_t before = lumo_bench::allocations;
    for (auto _ : state) tweens.Advance(1.0f / 60, 1.0f / 60);
    lumo_bench::ReportAllocations(state, before);
    state.counters["running"] = tweens.Count();
}
BENCHMARK(BM_Advance1000Tweens)->Unit(benchmark::kMicrosecond);

// The same with value tweens through a getter and setter (how UI fades and fills run).
void BM_Advance1000ValueTweens(benchmark::State& state) {
    Scene scene;
    TweenSystem& tweens = scene.System<TweenSystem>();
    std::vector<float> values(1000, 0.0f);
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        Tween::Float(
            nullptr, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    size_t before = lumo_bench::allocations;
    for (auto _ : state) tweens.Advance(1.0f / 60, 1.0f / 60);
    lumo_bench::ReportAllocations(state, before);
    benchmark::DoNotOptimize(values[7]);
}
BENCHMARK(BM_Advance1000ValueTweens)->Unit(benchmark::kMicrosecond);

// 1,000 routines in their waits and 100 repeating timed calls, ticked as the frame does.
struct Waiter : Component {
    int wakes = 0;
    Coroutine Loop() {
        for (;;) {
            co_await Wait(0.05f);
            ++wakes;
            co_await NextFrame();
        }
    }
};

void BM_Scheduler1000Routines(benchmark::State& state) {
    Scene scene;
    MainLoop loop(scene);
    for (int i = 0; i < 1000; ++i) {
        Waiter* w = scene.CreateGameObject("w")->AddComponent<Waiter>();
        w->StartCoroutine(w->Loop());
        if (i % 10 == 0) w->InvokeRepeating("Tick", 0.0f, 0.02f, [w] { ++w->wakes; });
    }
    for (int i = 0; i < 10; ++i) loop.Frame(1.0f / 60);
    size_t before = lumo_bench::allocations;
    for (auto _ : state) {
        Time::time += 1.0f / 60;
        Time::frameCount += 1;
        scene.RunScheduler();
    }
    lumo_bench::ReportAllocations(state, before);
}
BENCHMARK(BM_Scheduler1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
