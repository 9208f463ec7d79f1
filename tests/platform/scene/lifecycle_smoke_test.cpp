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
