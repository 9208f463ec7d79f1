/*
 * Moves the game on by one frame: it limits the frame time, publishes the Time values and calls
 * the scene's stages in a fixed order. The accumulator carries unused time into the next frame, so
 * physics steps keep one length at any frame rate.
 */
#include "platform/app/main_loop.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"

namespace lumo {

void MainLoop::Frame(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        LogWarn("frame time %f ignored", double(dt));
        dt = 0;
    }
    if (dt > kMaxFrameDelta) dt = kMaxFrameDelta;
    if (onBeforeFrame) onBeforeFrame();
    scene_.BeginFrame();

    // A zero, negative or non-finite scale pauses the game: no scaled time is added, yet unscaled
    // time and every stage go on.
    float scale = std::isfinite(Time::timeScale) && Time::timeScale > 0 ? Time::timeScale : 0.0f;
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    Time::frameCount += 1;
    float scaled = dt * scale;

    // Input first: a drag that arrived since the last frame steers in this frame's steps.
    Time::deltaTime = scaled;
    scene_.ReadInput();

    accumulator_ += scaled;
    fixedSteps_ = 0;
    float fixed = Time::fixedDeltaTime > 1e-4f ? Time::fixedDeltaTime : 0.02f;
    scene_.BeginFixedSteps();
    while (accumulator_ >= fixed && fixedSteps_ < kMaxFixedStepsPerFrame) {
        Time::deltaTime = fixed;
        scene_.FixedStep();
        accumulator_ -= fixed;
        ++fixedSteps_;
    }
    // After a stall, drop the backlog instead of spiralling.
    if (accumulator_ >= fixed) accumulator_ = std::fmod(accumulator_, fixed);
    // With a 0.25 s frame and 0.02 s steps, five steps use 0.10, the remaining 0.15 is cut to
    // about 0.01, and the scene gets 0.5.
    scene_.EndFixedSteps(Clamp01(accumulator_ / fixed));

    // The loop left the step length here; Update must see the frame's own time.
    Time::deltaTime = scaled;
    Time::time += scaled;
    scene_.Update();
    scene_.RunScheduler();
    scene_.RunTweens(scaled);
    scene_.LateUpdate();
    scene_.Animate(scaled);
    scene_.RunCameras(scaled);
    if (onRender) onRender();
    scene_.EndFrame();
}

}  // namespace lumo
