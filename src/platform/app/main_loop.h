#pragma once
#include <functional>

namespace lumo {

class Scene;

// One frame of the game, the same in every mode:
// ReadInput -> fixed steps from an accumulator (FixedUpdate, physics, contacts), with the bodies
// put back to their physics pose before and drawn where they are now after -> Update -> timed calls and
// routines -> tweens -> LateUpdate -> animation and IK -> cameras -> render -> end-of-frame
// destruction. Input is fed by the backend before Frame() is called.
class MainLoop {
  public:
    static constexpr int kMaxFixedStepsPerFrame = 5;
    static constexpr float kMaxFrameDelta = 0.25f;

    explicit MainLoop(Scene& scene) : scene_(scene) {}

    // dt in real seconds; NaN, negative or huge values are tamed rather than trusted.
    void Frame(float dt);
    int fixedStepsLastFrame() const { return fixedSteps_; }
    float accumulator() const { return accumulator_; }

    std::function<void()> onRender;       // draws the frame (window and offscreen modes)
    std::function<void()> onBeforeFrame;  // e.g. the console feeding input

  private:
    Scene& scene_;
    float accumulator_ = 0;
    int fixedSteps_ = 0;
};

}  // namespace lumo
