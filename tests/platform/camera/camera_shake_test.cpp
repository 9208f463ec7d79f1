/*
 * Steps a scene at 60 frames a second and measures how far CameraShake moves the CameraBrain's
 * output from where it stood before the first frame. The offset must swing, die down and return to
 * zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/main_loop.h"
#include "platform/camera/camera_brain.h"
#include "platform/camera/camera_shake.h"
#include "platform/core/rng.h"

using namespace lumo;

TEST(CameraShake, TheViewShakesFadesAndEndsExactlyWhereTheCamerasPutIt) {
    Scene scene;
    MainLoop loop{scene};
    CameraBrain& brain = scene.System<CameraBrain>();
    CameraShake& shake = scene.System<CameraShake>();
    const Vec3 base = brain.output.position;
    Rng::Game().Seed(7);
    // A separate generator with the same seed tells what the game's next draw must still be after
    // the shake.
    const uint32_t draw = Rng(7).NextU32();

    shake.Shake(0.5f, 0.5f, 10);
    float early = 0, late = 0;
    for (int i = 0; i < 40; ++i) {
        loop.Frame(1.0f / 60);
        float d = glm::length(brain.output.position - base);
        EXPECT_LE(d, 0.5f * 1.3f);
        // The shake lasts 0.5 s, or 30 frames; the peak of the first 10 is compared with that of
        // frames 20 to 28.
        if (i < 10) early = std::max(early, d);
        if (i >= 20 && i < 29) late = std::max(late, d);
    }
    EXPECT_GT(early, 0.1f);
    EXPECT_LT(late, early);
    EXPECT_FALSE(shake.shaking());
    loop.Frame(1.0f / 60);
    EXPECT_NEAR(glm::length(brain.output.position - base), 0.0f, 1e-5f);
    // It took nothing from the game's random numbers.
    EXPECT_EQ(Rng::Game().NextU32(), draw);

    // A weaker shake does not cut a strong one short; bad values do nothing.
    shake.Shake(1.0f, 1.0f);
    shake.Shake(0.1f, 0.1f);
    for (int i = 0; i < 12; ++i) loop.Frame(1.0f / 60);
    // 12 frames are 0.2 s: past the end of the 0.1 s shake, but not of the 1 s one.
    EXPECT_TRUE(shake.shaking());
    shake.Shake(-1.0f, 1.0f);
    shake.Shake(1.0f, std::nanf(""));
    for (int i = 0; i < 60; ++i) loop.Frame(1.0f / 60);
    EXPECT_FALSE(shake.shaking());
    loop.Frame(1.0f / 60);
    EXPECT_NEAR(glm::length(brain.output.position - base), 0.0f, 1e-5f);
}
