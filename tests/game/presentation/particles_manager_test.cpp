/*
 * Spawns particle effects through a manager living in a real scene and judges the objects it hands
 * back. The fixture creates the manager and steps one frame; each test then calls a spawn method
 * and looks at the result's name, parent and position, or steps more frames to see it disappear.
 * Trail picks go through the game's shared random generator, which the trail test seeds first.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/presentation/particles_manager.h"
#include "platform/app/main_loop.h"
#include "platform/core/rng.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/game_object.h"

using namespace lumo;

namespace {

struct EffectsFixture : ::testing::Test {
    Scene scene;
    // The loop is built on the scene, so it has to be declared after it: members are constructed
    // in this order and destroyed in reverse.
    MainLoop loop{scene};
    ParticlesManager* pm = nullptr;
    void SetUp() override {
        pm = scene.CreateGameObject("ParticlesManager")->AddComponent<ParticlesManager>();
        loop.Frame(1.0f / 60);
    }
};

}  // namespace

TEST_F(EffectsFixture, PublishesItselfAndSpawnsEachEffectAtItsPosition) {
    ASSERT_EQ(ParticlesManager::Instance, pm);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything; the
        // manager and the position both come in as arguments.
        GameObject* (*spawn)(ParticlesManager&, Vec3);
        const char* templateName;
    };
    const Case cases[] = {
        {"poof", [](ParticlesManager& m, Vec3 p) { return m.SpawnPoof(p); }, "PoofParticles"},
        {"land", [](ParticlesManager& m, Vec3 p) { return m.SpawnLand(p); }, "LandParticles"},
        {"angry", [](ParticlesManager& m, Vec3 p) { return m.SpawnAngry(p); }, "AngryParticles"},
        {"hearts", [](ParticlesManager& m, Vec3 p) { return m.SpawnHearts(p, false); }, "HeartParticles"},
        {"broken", [](ParticlesManager& m, Vec3 p) { return m.SpawnHearts(p, true); },
         "BrokenHeartParticles"},
        {"coin", [](ParticlesManager& m, Vec3 p) { return m.SpawnCoin(p); }, "CoinParticles"},
        {"confetti", [](ParticlesManager& m, Vec3 p) { return m.SpawnConfetti(p); }, "ConfettiParticles"},
    };
    for (const Case& c : cases) {
        Vec3 at(1, 2, 3);
        GameObject* go = c.spawn(*pm, at);
        ASSERT_NE(go, nullptr) << c.what;
        EXPECT_EQ(go->name, c.templateName) << c.what;
        EXPECT_EQ(go->parent(), nullptr) << c.what;
        EXPECT_NEAR(glm::length(go->transform().position() - at), 0.0f, 1e-5f) << c.what;
        EXPECT_NE(go->GetComponent<ParticleEmitter>(), nullptr) << c.what;
    }
}

TEST_F(EffectsFixture, OneShotEffectsRemoveThemselvesOncePlayed) {
    // Held as Ref, not as raw pointers, because both are tested after their objects should be
    // gone.
    Ref<GameObject> poof(pm->SpawnPoof({0, 0, 0}));
    Ref<GameObject> confetti(pm->SpawnConfetti({0, 0, 0}));
    // 180 frames of 1/60 s give the effects 3 seconds to play out.
    for (int i = 0; i < 60 * 3; ++i) loop.Frame(1.0f / 60);
    EXPECT_FALSE(poof);
    EXPECT_FALSE(confetti);
}

TEST_F(EffectsFixture, RandomTrailsAreEvenAndFollowTheirTarget) {
    // Three trails of our own, so which one was picked can be read off the name.
    pm->goodTrails = {Template{"a", [](GameObject&) {}}, Template{"b", [](GameObject&) {}},
                      Template{"c", [](GameObject&) {}}};
    GameObject* walker = scene.CreateGameObject("walker");
    walker->transform().SetPosition({5, 0, 7});
    // A fixed seed makes the 3000 picks the same on each run, so the share check below cannot fail
    // by chance.
    Rng::Game().Seed(42);
    std::map<std::string, int> picks;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        GameObject* t = pm->RndGoodTrail(&walker->transform());
        ASSERT_NE(t, nullptr);
        picks[t->name]++;
        if (i == 0) {
            EXPECT_EQ(t->parent(), walker);
            // The walker stands at (5, 0, 7), so the trail hangs 3 units above it. Moving the
            // walker must move the trail at once, with no frame stepped in between.
            EXPECT_NEAR(glm::length(t->transform().position() - Vec3(5, 3, 7)), 0.0f, 1e-5f);
            walker->transform().SetPosition({6, 0, 9});
            EXPECT_NEAR(glm::length(t->transform().position() - Vec3(6, 3, 9)), 0.0f, 1e-5f) << "follows";
        }
        // Destroyed in the same pass, so thousands of trails do not pile up under the walker.
        scene.DestroyImmediate(t);
    }
    // The tolerance of 0.04 allows 120 picks either way: each name needs about 880 to 1120 of the
    // 3000.
    for (const char* name : {"a", "b", "c"}) EXPECT_NEAR(picks[name] / double(n), 1.0 / 3.0, 0.04) << name;
    EXPECT_EQ(pm->RndBadTrail(nullptr), nullptr) << "no target, nothing made";
}
