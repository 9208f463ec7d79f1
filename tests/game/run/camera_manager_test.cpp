/*
 * Puts the run scene's cameras through their switches, offsets and drags, and checks both what the
 * director stores and what the scene then shows. Offsets, targets and angles are read straight
 * after a call. The name of the live camera and its output belong to the camera brain, so those
 * checks come after at least one frame. Later tests also drive the switches through game events
 * rather than direct calls, and feed drag values to the gallery control by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/run/cam_control.h"
#include "platform/app/console_registry.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/virtual_camera.h"
#include "run_fixture.h"

namespace lumo {
namespace {

class CameraDirectorTest : public ::testing::Test, public RunFixture {
  protected:
    std::string Live() { return game.scene.System<CameraBrain>().LiveName(); }
};

TEST_F(CameraDirectorTest, DistanceIsClampedAndMovesBothCameras) {
    struct Case {
        float v;
        Vec3 main, running;
    };
    // The end points are scene settings (tuning.json); these are the classic ones.
    cams().mainFarOffset = {0, 8, -10};
    cams().mainNearOffset = {0, 6, -7};
    cams().runningFarOffset = {0, 8, -6};
    cams().runningNearOffset = {0, 6.2f, -3};
    // 0 is the far end and 1 the near end, with a straight blend between: at 0.5 the main offset
    // is (8 + 6) / 2 = 7 high and (-10 - 7) / 2 = -8.5 back. Values outside the range stop at the
    // nearer end, and NaN counts as 0.
    for (Case c :
         {Case{0, {0, 8, -10}, {0, 8, -6}}, Case{1, {0, 6, -7}, {0, 6.2f, -3}},
          Case{1.5f, {0, 6, -7}, {0, 6.2f, -3}}, Case{-2, {0, 8, -10}, {0, 8, -6}},
          Case{0.5f, {0, 7, -8.5f}, {0, 7.1f, -4.5f}}, Case{std::nanf(""), {0, 8, -10}, {0, 8, -6}}}) {
        cams().ChangeMainCamDistance(c.v);
        EXPECT_NEAR(glm::distance(cams().mainTransporter->followOffset, c.main), 0.0f, 1e-5f) << c.v;
        EXPECT_NEAR(glm::distance(cams().runTransporter->shoulderOffset, c.running), 0.0f, 1e-5f) << c.v;
    }
}

TEST_F(CameraDirectorTest, FocusOnSetsTheShopOffsetOrRestoresTheStartOne) {
    Vec3 start = cams().startFollowOffset;
    cams().FocusOn(&ctrl().transform(), {0, 16, -30});
    EXPECT_EQ(cams().shopTransporter->followOffset, Vec3(0, 16, -30));
    EXPECT_EQ(cams().camMain->follow.Get(), ctrl().gameObject());
    // A zero offset means none was given, so the start offset comes back instead of the camera
    // sitting on its target.
    cams().FocusOn(&ctrl().transform(), Vec3(0));
    EXPECT_EQ(cams().shopTransporter->followOffset, start);
    cams().MoveLocal({1, 2, 3});
    cams().SetToStartPos();
    EXPECT_EQ(cams().shopTransporter->followOffset, cams().startPos);
}

TEST_F(CameraDirectorTest, ShopCameraTargetsTheEndGroupWhileThereIsOne) {
    // Static because the controller keeps the template's address, and the fixture is torn down
    // after the locals of this body are gone.
    static Template group{"EndGroup", nullptr};
    ctrl().endGroupTemplate = &group;
    ctrl().CreateEndGroup();
    cams().ShopCam(true, 20);
    EXPECT_EQ(cams().camShop->follow.Get(), ctrl().endGroup.Get());
    EXPECT_EQ(cams().camShop->lookAt.Get(), ctrl().endGroup.Get());
    EXPECT_FLOAT_EQ(cams().camShop->fieldOfView, 20.0f);
    game.Frame();
    EXPECT_EQ(Live(), "camShop");
    ctrl().LevelStartSetup();  // drops the end group
    game.Frame();
    // Without an end group the target falls back to the runner, and without an angle the field of
    // view falls back to 65.
    cams().ShopCam(true);
    EXPECT_EQ(cams().camShop->follow.Get(), ctrl().gameObject());
    EXPECT_FLOAT_EQ(cams().camShop->fieldOfView, 65.0f);
    // It circles while on.
    game.Frame();
    EXPECT_FLOAT_EQ(cams().shopTransporter->inputValue, 1.0f);
}

TEST_F(CameraDirectorTest, RunCameraLeavesOtherPhaseCamerasAlone) {
    cams().BallonCam(true);
    // Neither switching the run camera on nor off touches the balloon camera, while ShopCam(true)
    // below does replace it.
    cams().RunCam(true);
    cams().RunCam(false);
    EXPECT_TRUE(cams().camBallon->IsOn());
    cams().ShopCam(true);
    cams().RunCam(false);
    EXPECT_TRUE(cams().camShop->IsOn());
    EXPECT_FALSE(cams().camBallon->IsOn());
    game.Frame();
    EXPECT_EQ(game.scene.System<ConsoleRegistry>().Key("camera")["live"], "camShop");
    // The run starting puts every phase camera away.
    Play();
    game.Frame();
    EXPECT_EQ(Live(), "camMain");
    GameManager::BallonInflate.Invoke();
    game.Frame();
    EXPECT_EQ(Live(), "camBallon");
    GameManager::BallonPop.Invoke();
    game.Frame();
    EXPECT_EQ(Live(), "camAnims");
}

TEST_F(CameraDirectorTest, EveryPhaseCameraWatchesTheRunner) {
    Play();
    ctrl().autoWalk = true;  // away from the origin, where a camera left unaimed would sit
    game.Seconds(2.0f);
    Vec3 runner = ctrl().transform().position();
    ASSERT_GT(glm::length(runner), 15.0f);
    // The unary plus turns each lambda into a plain function pointer; without it the list would
    // hold five different types and not compile.
    for (auto on : {+[](CameraManager& c) { c.RunCam(true); }, +[](CameraManager& c) { c.ShopCam(true); },
                    +[](CameraManager& c) { c.PetCam(true); }, +[](CameraManager& c) { c.AnimCam(true); },
                    +[](CameraManager& c) { c.BallonCam(true); }}) {
        cams().ResetCam();
        on(cams());
        game.Seconds(1.0f);  // past the blend
        const CameraOutput& out = game.scene.System<CameraBrain>().output;
        // Read again because the runner walked on during the blend.
        runner = ctrl().transform().position();
        EXPECT_LT(glm::distance(out.position, runner), 25.0f) << Live();
        Vec3 v = out.WorldToViewport(runner);
        // A point behind the camera can still project inside the 0 to 1 square, so depth is
        // checked as well.
        EXPECT_GT(v.z, 0) << Live();
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << Live();
    }
}

TEST_F(CameraDirectorTest, GalleryDragRaisesWithinLimitsAndAutoRotatesWhenLetGo) {
    auto* cc = game.scene.CreateGameObject("GalleryDrag")->AddComponent<CamControl>();
    // Only the OnDrag calls below may move the camera, not the pointer.
    cc->readPointer = false;
    ASSERT_EQ(cc->cam, cams().camAnims);
    cc->orbital->followOffset = {0, 5, -7};
    cc->OnDrag({0, 30}, true);
    game.Frame();
    EXPECT_NEAR(cc->orbital->followOffset.y, 5.5f, 1e-5f);
    EXPECT_FLOAT_EQ(cc->orbital->followOffset.z, -7.0f);
    // The first drag raised the camera by 0.5 for 30 units. At that rate ten drags of 60 would add
    // 10, so ending at 7 shows the upper limit.
    for (int i = 0; i < 10; ++i) {
        cc->OnDrag({0, 60}, true);
        game.Frame();
    }
    EXPECT_FLOAT_EQ(cc->orbital->followOffset.y, 7.0f);
    cc->OnDrag({20, 0}, true);
    game.Frame();
    EXPECT_FLOAT_EQ(cc->orbital->inputValue, 2.0f);
    cc->dragY = false;
    cc->OnDrag({0, 60}, true);
    game.Frame();
    // With dragY off, the vertical drag is ignored and the height goes back to 5.
    EXPECT_FLOAT_EQ(cc->orbital->followOffset.y, 5.0f);
    cc->autoRotate = true;
    cc->OnEndDrag();
    game.Frame();
    EXPECT_FLOAT_EQ(cc->orbital->inputValue, 0.1f);
    cc->autoRotate = false;
    game.Frame();
    EXPECT_FLOAT_EQ(cc->orbital->inputValue, 0.0f);
}

}  // namespace
}  // namespace lumo
