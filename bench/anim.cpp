#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include <vector>

#include "game/characters/character_icon.h"
#include "game/characters/character_model.h"
#include "game/characters/roster_loader.h"
#include "game/presentation/character_animations.h"
#include "game/presentation/rig_controller.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/chain_ik_constraint.h"
#include "platform/app/main_loop.h"
#include "platform/render/egl_context.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

using namespace lumo;

// One frame of posing for a crowd of characters: every animator plays (some mid cross-fade),
// both hands of every character reach for targets that move, and half of them have loose legs.
static void BM_AnimateCharacters(benchmark::State& state) {
    const int count = int(state.range(0));
    Scene scene;
    MainLoop loop(scene);
    std::vector<GameObject*> models;
    const CharAnim anims[] = {CharAnim::Running, CharAnim::Walking, CharAnim::Hugging, CharAnim::Dancing};
    for (int i = 0; i < count; ++i) {
        GameObject* m = scene.Instantiate(
            Template{"m", [](GameObject& r) { CharacterModel::BuildLook(r, CharacterLook{}); }});
        m->transform().SetPosition({float(i % 5) * 2.0f, 0, float(i / 5) * 2.0f});
        models.push_back(m);
    }
    loop.Frame(1.0f / 60);
    for (int i = 0; i < count; ++i) {
        auto* drv = models[size_t(i)]->GetComponent<CharacterAnimations>();
        drv->AnimOn(anims[i % 4]);
        if (i % 2 == 0) drv->FlexyLegs(true);
        auto* rig = models[size_t(i)]->GetComponent<RigController>();
        rig->rightHandIK->weight = 1;
        rig->leftHandIK->weight = 1;
    }
    loop.Frame(1.0f / 60);
    auto& sys = scene.System<AnimationSystem>();
    float t = 0;
    for (auto _ : state) {
        t += 1.0f / 60;
        for (GameObject* m : models) {
            auto* rig = m->GetComponent<RigController>();
            Vec3 base = m->transform().position();
            rig->rightHandController->transform().SetPosition(
                base + Vec3(0.5f, 2.0f + 0.2f * std::sin(t * 3), 0.5f));
            rig->leftHandController->transform().SetPosition(
                base + Vec3(-0.5f, 1.8f, 0.6f + 0.2f * std::cos(t * 2)));
        }
        sys.Evaluate(1.0f / 60);
        // The renderer reads every bone's world matrix each frame; count that work here too.
        for (GameObject* m : models) benchmark::DoNotOptimize(m->transform().Find("Hips")->position());
    }
    state.counters["characters"] = count;
}
BENCHMARK(BM_AnimateCharacters)->Arg(20)->Unit(benchmark::kMicrosecond);

// The roster with its real models (the model builder installs itself as the game scene does).
static std::vector<Character> RealRoster() {
    CharacterModel::Install();
    return RosterLoader::Load();
}

// Start-up portraits: every roster character posed and drawn into its picture (256 px in the
// game's tuning; 128 for comparison), as the
// game does once when it starts. Run with LP_NUM_THREADS=2 for a phone-class budget on llvmpipe.
static void BM_RosterPortraits(benchmark::State& state) {
    const int size = int(state.range(0));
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
    Scene scene;
    MainLoop loop(scene);
    std::vector<Character> roster = RealRoster();
    if (roster.empty()) {
        state.SkipWithError("no roster");
        return;
    }
    // llvmpipe compiles shader variants on first use; keep that out of the figures.
    CharacterIcon::RenderAll(scene, roster, size);
    glFinish();
    loop.Frame(1.0f / 60);
    int drawn = 0;
    for (auto _ : state) {
        drawn = CharacterIcon::RenderAll(scene, roster, size);
        glFinish();
        state.PauseTiming();
        loop.Frame(1.0f / 60);  // the portrait studios go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["portraits"] = drawn;
}
BENCHMARK(BM_RosterPortraits)->Arg(256)->Arg(128)->Unit(benchmark::kMillisecond)->UseRealTime();
