#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/run/camera_manager.h"
#include "game/run/character_controller.h"
#include "looks_fixture.h"
#include "platform/input/input.h"
#include "platform/render/png_writer.h"
#include "support/game_fixture.h"

namespace lumo {
namespace {

using test::Frame;
using test::RenderEnv;

// What a player sees of the run at each camera distance: the runner in the lower half and small
// enough to leave the path ahead readable, and path (not sky) along the bottom of the screen.
class FramingTest : public ::testing::TestWithParam<float> {
  protected:
    void SetUp() override {
        if (!RenderEnv::Get().ok) GTEST_SKIP() << "no surfaceless GLES 3.0 context here";
    }
    void Check(GameFixture& game, const std::string& moment) {
        SCOPED_TRACE(moment);
        const int w = 180, h = 320;
        Frame img = test::RenderWorld(*RenderEnv::Get().renderer, game.scene, w, h);
        ASSERT_EQ(img.px.size(), size_t(w * h * 4));
        if (const char* dir = std::getenv("LUMO_TEST_PNG_DIR")) {
            char name[256];
            std::snprintf(name, sizeof name, "%s/framing_%s_%.2f.png", dir, moment.c_str(),
                          double(GetParam()));
            WritePng(name, w, h, img.px);
        }
        CameraOutput cam = game.scene.System<CameraBrain>().output;
        GameObject* runner = CharacterController::Instance->gameObject();
        test::ScreenSpan s = test::ProjectedSpan(*runner, cam, float(w) / float(h));
        EXPECT_GE(s.lo, 0.0f) << "the runner's feet leave the frame";
        EXPECT_LE(s.hi, 0.5f) << "the runner reaches into the upper half";
        EXPECT_LE(s.hi - s.lo, 0.25f) << "the runner covers too much of the frame";
        // Along the bottom tenth of the frame: path, nowhere sky.
        int sky = 0, all = 0;
        for (int y = h - h / 10; y < h; ++y)
            for (int x = 0; x < w; ++x, ++all) sky += test::IsSky(img.At(x, y));
        EXPECT_LE(float(sky) / float(all), 0.02f) << "sky under the path";
    }
};

TEST_P(FramingTest, RunnerLowAndSmallWithPathAlongTheBottomAtStartAndMidRun) {
    GameFixture game;
    ASSERT_EQ(GameManager::gameState, GameState::LevelStart);
    ASSERT_NE(CameraManager::Instance, nullptr);
    float distance = GetParam() < 0 ? CameraManager::DefaultMainCamDistance() : GetParam();
    CameraManager::Instance->ChangeMainCamDistance(distance);
    game.Seconds(0.5f);
    Check(game, "start");
    Input::PointerDown({540, 1100});
    game.Frame();
    Input::BeginFrame();
    Input::PointerMove({540, 1110});  // a first movement with no sideways part
    game.loop.Frame(GameFixture::kFrame);
    game.Seconds(2.5f);  // the finger rests: straight on down the middle
    ASSERT_EQ(GameManager::gameState, GameState::LevelPlaying);
    Check(game, "mid-run");
}

// -1 stands for the distance a first start stores.
INSTANTIATE_TEST_SUITE_P(Distances, FramingTest, ::testing::Values(0.0f, -1.0f, 1.0f));

}  // namespace
}  // namespace lumo
