// One physics step around the runner: the cost should follow what is near it, not the level.
#include <benchmark/benchmark.h>

#include "game/run/level_content.h"
#include "game/run/level_gen_custom.h"
#include "game/run/level_path.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/path/path_segment.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

GameObject* Runner(Scene& scene, Vec3 at) {
    GameObject* body = scene.CreateGameObject("MoverBody");
    body->transform().SetPosition(at);
    auto* rb = body->AddComponent<Rigidbody>();
    rb->drag = 10;
    GameObject* jumper = scene.CreateGameObject("Jumper", body);
    jumper->tag = "Character";
    jumper->AddComponent<CapsuleCollider>(0.4f, 1.8f)->center = {0, 0.9f, 0};
    return body;
}

// 2,000 colliders: about 100 packed within a few units of the runner (coins, gates, triggers of
// a busy stretch), the rest spread along a 1 km level.
void BM_StepBusyLevel(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    Scene scene;
    Rng::Game().Seed(7);
    GameObject* body = Runner(scene, {0, 0, 500});
    for (int i = 0; i < 2000; ++i) {
        bool near = i < 100;
        Vec3 p = near ? Vec3(Rng::Game().Range(-3.0f, 3.0f), 0.5f, 500 + Rng::Game().Range(-3.0f, 3.0f))
                      : Vec3(Rng::Game().Range(-3.0f, 3.0f), 0.5f, Rng::Game().Range(0.0f, 1000.0f));
        GameObject* go = scene.CreateGameObject("c");
        go->transform().SetPosition(p);
        if (i % 3 == 0)
            go->AddComponent<SphereCollider>(0.4f, true);
        else
            go->AddComponent<BoxCollider>(Vec3(0.8f, 1, 0.8f), i % 3 == 1);
    }
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    auto* rb = body->GetComponent<Rigidbody>();
    int n = 0;
    for (auto _ : state) {
        // Wander inside the busy patch so contacts begin and end.
        rb->velocity.x = (n++ / 25) % 2 ? 2.0f : -2.0f;
        world.OnFixedStep(0.02f);
    }
    state.counters["colliders"] = double(world.ColliderCount());
}

// A real level of 10 or 40 segments with every segment awake and 50 extra colliders on each;
// the step near the start should cost the same for both.
void BM_StepByLevelLength(benchmark::State& state) {
    SetLogLevel(LogLevel::Error);
    Scene scene;
    GameObject* go = scene.CreateGameObject("LevelGenerator");
    auto* gen = go->AddComponent<LevelGenCustom>();
    auto* path = go->AddComponent<LevelPath>();
    gen->hooks = path;
    gen->generateOnStart = false;
    gen->activationDistance = 1e9f;
    LevelContent::Install(*gen, 6.0f);
    LevelDesc d;
    d.name = "bench";
    int segs = int(state.range(0));
    d.segments.push_back({"start", {}});
    for (int i = 1; i + 1 < segs; ++i) d.segments.push_back({i % 5 == 4 ? "turn" : "straight", {}});
    d.segments.push_back({"finish", {}});
    gen->levels.levels = {d};
    gen->Generate(1);
    Rng::Game().Seed(3);
    for (auto& info : gen->segments) {
        PathSegment* seg = info.segment.Get();
        for (int i = 0; i < 50; ++i) {
            GameObject* c = scene.CreateGameObject("coin", seg->gameObject());
            c->transform().SetPosition(
                seg->PositionAt(Rng::Game().Range(0.0f, seg->pathLength()), Rng::Game().Range(-2.5f, 2.5f)));
            c->AddComponent<SphereCollider>(0.4f, true);
        }
    }
    GameObject* body = Runner(scene, gen->segments[1].position);
    PhysicsWorld& world = scene.System<PhysicsWorld>();
    auto* rb = body->GetComponent<Rigidbody>();
    int n = 0;
    for (auto _ : state) {
        rb->velocity.x = (n++ / 25) % 2 ? 2.0f : -2.0f;
        world.OnFixedStep(0.02f);
    }
    state.counters["colliders"] = double(world.ColliderCount());
}

}  // namespace

BENCHMARK(BM_StepBusyLevel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepByLevelLength)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);
