// A typical run view at 540x960 drawn offscreen: path segments with edges and scenery, coins,
// hearts, gates, a runner of a dozen parts with a shadow, particles and a world label.
// Run with LP_NUM_THREADS=2 to match a phone-class budget on llvmpipe.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <chrono>

#include "platform/camera/camera_brain.h"
#include "platform/render/egl_context.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_target.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

// The position is local to the parent, so it is a world position when no parent is given. The
// renderer comes back so that callers can still set a pattern or blob shadow on it.
MeshRenderer* Shape(Scene& s, ShapeKind k, Vec3 pos, Vec3 size, Vec4 color, GameObject* parent = nullptr) {
    GameObject* go = s.CreateGameObject("part", parent);
    go->transform().SetLocalPosition(pos);
    ShapeParams p;
    p.kind = k;
    p.size = size;
    Material m;
    m.color = color;
    return go->AddComponent<MeshRenderer>(p, m);
}

// Lays 12 segments of 12 units end to end along z, from 0 to 144, then the runner, label,
// particles and camera. That makes 164 mesh renderers: 12 for each segment, 8 gates and 12 runner
// parts, a figure to hold the mesh counter against.
void BuildRunView(Scene& s) {
    for (int seg = 0; seg < 12; ++seg) {
        float z = float(seg) * 12.0f;
        // Centred at z + 6 with length 12, the slab meets its neighbours without a gap: segment 1
        // covers z 12 to 24. Half its 0.5 height below zero puts the walking surface at y = 0.
        MeshRenderer* top = Shape(s, ShapeKind::Box, {0, -0.25f, z + 6}, {6, 0.5f, 12}, {1, 0.62f, 0.78f, 1});
        top->material.pattern = Pattern::Checker;
        top->material.color2 = {1, 0.8f, 0.88f, 1};
        top->material.tiling = {3, 6};
        Shape(s, ShapeKind::Box, {0, -2.5f, z + 6}, {5.6f, 4, 12}, {0.75f, 0.5f, 0.95f, 1});
        Shape(s, ShapeKind::Box, {-3.1f, 0.05f, z + 6}, {0.25f, 0.4f, 12}, {1, 1, 1, 1});
        Shape(s, ShapeKind::Box, {3.1f, 0.05f, z + 6}, {0.25f, 0.4f, 12}, {1, 1, 1, 1});
        for (int t = 0; t < 2; ++t) {
            float x = t == 0 ? -7.0f : 7.0f;
            Shape(s, ShapeKind::Cylinder, {x, -1, z + 3}, {0.5f, 4, 0.5f}, {0.6f, 0.4f, 0.3f, 1});
            Shape(s, ShapeKind::Sphere, {x, 1.6f, z + 3}, {2.4f, 2.4f, 2.4f}, {0.45f, 0.85f, 0.45f, 1});
        }
        for (int c = 0; c < 3; ++c) {
            MeshRenderer* coin = Shape(s, ShapeKind::Coin, {float(c - 1) * 1.5f, 1, z + 4},
                                       {0.8f, 0.8f, 0.15f}, {1, 0.82f, 0.2f, 1});
            coin->blobShadow = true;
        }
        Shape(s, ShapeKind::Heart, {0, 1.2f, z + 9}, {0.9f, 0.9f, 0.3f}, {1, 0.3f, 0.5f, 1})->blobShadow =
            true;
        // Segments 1, 4, 7 and 10 get a pair of gates. Their alpha of 0.6 makes them the only
        // translucent shapes in the view.
        if (seg % 3 == 1) {
            Shape(s, ShapeKind::RoundedBox, {-1.5f, 1.5f, z + 6}, {2.6f, 3, 0.3f}, {0.4f, 0.8f, 1, 0.6f});
            Shape(s, ShapeKind::RoundedBox, {1.5f, 1.5f, z + 6}, {2.6f, 3, 0.3f}, {1, 0.5f, 0.7f, 0.6f});
        }
    }
    GameObject* runner = s.CreateGameObject("runner");
    runner->transform().SetPosition({0, 0, 4});
    Shape(s, ShapeKind::Capsule, {0, 1.0f, 0}, {0.8f, 1.2f, 0.6f}, {0.3f, 0.6f, 1, 1}, runner)->blobShadow =
        true;
    Shape(s, ShapeKind::Sphere, {0, 1.95f, 0}, {0.8f, 0.8f, 0.8f}, {1, 0.85f, 0.7f, 1}, runner);
    // Integer division stacks the limbs in left and right pairs: i = 5 gives x = 0.45 and y = 0.4
    // + 2 * 0.2 = 0.8.
    for (int i = 0; i < 10; ++i)
        Shape(s, ShapeKind::Capsule, {i % 2 ? 0.45f : -0.45f, 0.4f + float(i / 2) * 0.2f, 0},
              {0.22f, 0.6f, 0.22f}, {0.3f, 0.3f, 0.5f, 1}, runner);
    GameObject* label = s.CreateGameObject("label");
    label->transform().SetPosition({0, 3, 4});
    auto* t = label->AddComponent<TextRenderer3D>();
    t->text = "Mira";
    t->billboard = true;
    GameObject* fx = s.CreateGameObject("fx", runner);
    fx->transform().SetLocalPosition({0, 1, 0});
    ParticleSettings ps;
    ps.burst = 0;
    ps.rate = 30;
    ps.shape = ParticleShape::Heart;
    fx->AddComponent<ParticleEmitter>(ps);
    // The output is written directly because no main loop runs here to move a camera.
    CameraOutput& cam = s.System<CameraBrain>().output;
    cam.position = {0, 7, -4};
    cam.rotation = LookRotation(glm::normalize(Vec3(0, 1, 10) - cam.position));
    s.EndBuild();
}

}  // namespace

// Declared ahead so that both wrappers can stand before the shared body.
static void RunFrames(benchmark::State& state, bool full);
static void BM_RunViewFrame540x960(benchmark::State& state) {
    RunFrames(state, true);
}
// With the scene left empty, this gives the base cost of a frame to compare the full view against.
static void BM_SkyOnly540x960(benchmark::State& state) {
    RunFrames(state, false);
}

// The locals are destroyed in reverse order, so scene, target and renderer go while the GL context
// still exists. Keep the context first.
static void RunFrames(benchmark::State& state, bool full) {
    EglContext ctx;
    if (!ctx.Create()) {
        // SkipWithError only marks the run as failed; the return is what stops the code from going
        // on without a context.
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
    if (full) BuildRunView(scene);
    // Nothing else in this function steps the emitters, and with no burst they would start empty,
    // so one second is played in advance.
    for (ParticleEmitter* e : scene.System<RenderRegistry>().emitters) e->Step(1.0f);
    // llvmpipe compiles shader variants on first use; keep that out of the figures.
    for (int i = 0; i < 20; ++i) renderer.RenderFrame(scene, 540, 960, target.framebuffer());
    // Drains the warm-up work, which would otherwise be charged to the first timed frame.
    glFinish();
    double submit = 0, prepare = 0;
    for (auto _ : state) {
        renderer.RenderFrame(scene, 540, 960, target.framebuffer());
        submit += renderer.stats().submitMs;
        prepare += renderer.stats().prepareMs;
        // Waits for the drawing itself, so the measured time covers more than queued calls. The
        // stats are read before this wait.
        glFinish();
    }
    state.counters["submit_ms"] = submit / double(state.iterations());
    state.counters["prepare_ms"] = prepare / double(state.iterations());
    // Draw calls, triangles and meshes come from the last frame, while the two times above are
    // averages.
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = double(renderer.stats().triangles);
    state.counters["meshes"] = renderer.stats().meshesDrawn;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// Real time is used because llvmpipe rasterises on worker threads, which the main thread's CPU
// time would leave out.
BENCHMARK(BM_RunViewFrame540x960)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SkyOnly540x960)->Unit(benchmark::kMillisecond)->UseRealTime();
