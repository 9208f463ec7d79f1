/*
 * Drives a real scene through whole frames to check two basics: a component gets its start-up
 * hooks and one update in its first frame and outlives Destroy until the next frame ends, and a
 * scene system created in the middle of a phase is first ticked one frame later.
 */
#include <gtest/gtest.h>

#include "platform/app/main_loop.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {
struct Counter : Component {
    int awake = 0, enable = 0, start = 0, update = 0;
    void Awake() override { ++awake; }
    void OnEnable() override { ++enable; }
    void Start() override { ++start; }
    void Update() override { ++update; }
};
}  // namespace

TEST(SceneSmoke, ComponentRunsAndDiesAtEndOfFrame) {
    Scene scene;
    MainLoop loop(scene);
    GameObject* go = scene.CreateGameObject("a");
    auto* c = go->AddComponent<Counter>();
    Ref<Counter> ref(c);
    loop.Frame(1.0f / 60);
    EXPECT_EQ(c->awake, 1);
    EXPECT_EQ(c->start, 1);
    EXPECT_EQ(c->update, 1);
    scene.Destroy(go);
    EXPECT_TRUE(ref);
    loop.Frame(1.0f / 60);
    EXPECT_FALSE(ref);
}

namespace {
struct Late : SceneSystem {
    explicit Late(Scene&) {}
    int ticks = 0;
    void OnTweens(float) override { ++ticks; }
};
struct Spawner : SceneSystem {
    explicit Spawner(Scene& s) : scene(s) {}
    Scene& scene;
    void OnTweens(float) override { scene.System<Late>(); }
};
}  // namespace

TEST(SceneSmoke, SystemMadeDuringAPhaseJoinsFromTheNextFrame) {
    Scene scene;
    MainLoop loop(scene);
    scene.System<Spawner>();
    loop.Frame(1.0f / 60);  // grows the system list while it is being walked
    loop.Frame(1.0f / 60);
    // Frame one creates Late without ticking it and frame two ticks it once; Spawner's second
    // System<Late>() call finds the same instance.
    EXPECT_EQ(scene.System<Late>().ticks, 1);
}
