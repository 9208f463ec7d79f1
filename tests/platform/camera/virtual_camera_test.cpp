/*
 * Sets up virtual cameras that follow one target, runs frames and reads from CameraBrain which
 * camera is live and what view comes out. Changes to a camera or the target show only after the
 * loop has run a frame, so each check follows a call to Frames.
 */
#include <gtest/gtest.h>

#include "platform/app/main_loop.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

// loop works on scene, so scene has to be declared first. The scene owns the objects; target and
// the cameras are plain pointers into it.
struct CameraFixture : ::testing::Test {
    Scene scene;
    MainLoop loop{scene};
    GameObject* target = nullptr;
    void SetUp() override { target = scene.CreateGameObject("target"); }
    VirtualCamera* Cam(const char* name, int priority) {
        auto* c = scene.CreateGameObject(name)->AddComponent<VirtualCamera>();
        c->priority = priority;
        c->follow = target;
        return c;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.Frame(1.0f / 60);
    }
    CameraBrain& brain() { return scene.System<CameraBrain>(); }
};

TEST_F(CameraFixture, HighestPriorityOnCameraIsLiveAndOffFallsBack) {
    auto* main = Cam("camMain", 1);
    auto* shop = Cam("camShop", 20);
    auto* run = Cam("camRunning", 10);
    shop->SetOn(false);
    Frames(1);
    EXPECT_EQ(brain().LiveName(), "camRunning");
    shop->SetOn(true);
    Frames(1);
    EXPECT_EQ(brain().LiveName(), "camShop");
    // The live camera changes at once, while the view is still on its way from camRunning.
    EXPECT_TRUE(brain().Blending());
    run->SetOn(false);
    shop->SetOn(false);
    Frames(1);
    EXPECT_EQ(brain().Live(), main);
}

TEST_F(CameraFixture, OrbitKeepsItsOffsetTurnedWithTheTargetAndCirclesOnInput) {
    auto* cam = Cam("camMain", 1);
    cam->orbit.followOffset = {0, 8, -10};
    target->transform().SetPosition({5, 0, 5});
    Frames(1);
    // The lone camera takes over without a blend, so one frame is enough: (5, 0, 5) + (0, 8, -10)
    // = (5, 8, -5).
    EXPECT_NEAR(glm::distance(brain().output.position, Vec3(5, 8, -5)), 0.0f, 1e-3f);
    // The target turns to face +x: the camera swings behind it.
    target->transform().SetRotation(QuatFromEuler({0, 90, 0}));
    Frames(1);
    // A quarter turn carries the offset's -10 from z to x: (5 - 10, 8, 5).
    EXPECT_NEAR(glm::distance(brain().output.position, Vec3(-5, 8, 5)), 0.0f, 1e-3f);
    // And it looks at the target.
    Vec3 v = brain().WorldToViewport(target->transform().position() + cam->lookOffset);
    EXPECT_NEAR(v.x, 0.5f, 1e-3f);
    EXPECT_NEAR(v.y, 0.5f, 1e-3f);
    EXPECT_GT(v.z, 0);
    // A still input keeps the heading; a full one circles at maxSpeed.
    float h = cam->orbit.heading;
    cam->orbit.inputValue = 1;
    Frames(60);
    // 60 frames are one second, so the heading moves by about maxSpeed.
    EXPECT_NEAR(cam->orbit.heading - h, cam->orbit.maxSpeed, 1.0f);
}

TEST_F(CameraFixture, BlendEndsOnTheNewCamera) {
    auto* a = Cam("a", 1);
    a->orbit.followOffset = {0, 8, -10};
    a->fieldOfView = 60;
    // Makes a live first, so that b has a view to blend from.
    Frames(1);
    auto* b = Cam("b", 5);
    b->body = CameraBody::ThirdPerson;
    b->thirdPerson.shoulderOffset = {0, 6.2f, -3};
    b->fieldOfView = 20;
    Frames(5);
    EXPECT_GT(brain().output.fieldOfView, 20.0f);
    // After 65 frames, a little over a second, the blend must be over. The target stands unturned
    // at the origin, so the position equals the shoulder offset.
    Frames(60);
    EXPECT_FALSE(brain().Blending());
    EXPECT_NEAR(brain().output.fieldOfView, 20.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(brain().output.position, Vec3(0, 6.2f, -3)), 0.0f, 1e-3f);
}

}  // namespace
