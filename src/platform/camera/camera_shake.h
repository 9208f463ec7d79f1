#pragma once
#include "platform/core/math.h"
#include "platform/scene/scene.h"

namespace lumo {

// Short shakes of the view on top of whatever the cameras decided (`scene.System<CameraShake>()`):
// after the camera brain each frame it moves the drawn pose a little along the view's own right
// and up, fading out, and takes the move back before the cameras run again, so no camera ever
// sees it. The wobble is a fixed pattern, not random: it draws nothing from the game's Rng.
class CameraShake : public SceneSystem {
  public:
    explicit CameraShake(Scene& scene);
    // strength in world units at the start; vibrato swings a second. A stronger shake replaces a
    // weaker one under way, a weaker one leaves it.
    void Shake(float strength, float duration, int vibrato = 12);
    bool shaking() const { return left_ > 0; }
    Vec3 offset() const { return applied_; }

    void OnAnimate(float dt) override;  // takes last frame's move back
    void OnCameras(float dt) override;  // adds this frame's

  private:
    Scene& scene_;
    float strength_ = 0, duration_ = 0, left_ = 0, rate_ = 12, time_ = 0;
    Vec3 applied_{0};
};

}  // namespace lumo
