/*
 * Shows that creating a Scene runs the registered static reset blocks and restores the time
 * values, after which that scene is the current one.
 */
#include <gtest/gtest.h>

#include "platform/core/statics.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {
struct Manager {
    static inline Manager* Instance = nullptr;
    static inline int counter = 0;
};
Manager gManager;
}  // namespace

LUMO_STATIC_RESET(TestManager) {
    Manager::Instance = nullptr;
    Manager::counter = 0;
}

TEST(Statics, CreatingASceneResetsRegisteredStaticsAndTime) {
    // Each value starts different from its reset value, so the checks need the reset.
    Manager::Instance = &gManager;
    Manager::counter = 12;
    Time::timeScale = 0.25f;
    Time::time = 99;
    Scene scene;
    EXPECT_EQ(Manager::Instance, nullptr);
    EXPECT_EQ(Manager::counter, 0);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::time, 0.0f);
    EXPECT_EQ(Scene::Current(), &scene);
}
