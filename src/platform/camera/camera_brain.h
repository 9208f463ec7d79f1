#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/scene.h"

namespace lumo {

// What the cameras decided this frame: the pose and lens the renderer draws with. The camera
// facility (virtual cameras, priorities, blends) writes it in the cameras phase.
struct CameraOutput {
    Vec3 position{0, 6, -10};
    Quat rotation = LookRotation(Vec3(0, -0.45f, 1));
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 300.0f;
    float aspect = 540.0f / 960.0f;

    Mat4 View() const;
    Mat4 Projection() const;
    // World point -> viewport (0..1, origin bottom-left; z = distance along the view, < 0 behind).
    Vec3 WorldToViewport(const Vec3& world) const;
};

}  // namespace lumo

namespace lumo {

class VirtualCamera;

// The scene's camera director output; the renderer draws with `output`. Each frame the live
// virtual camera (highest priority among those on) decides the pose; a change of live camera
// blends over `blendTime`. Without any virtual camera it keeps its last (or default) pose.
class CameraBrain : public SceneSystem {
  public:
    explicit CameraBrain(Scene&) { order = 0; }
    CameraOutput output;
    float blendTime = 0.6f;

    void OnCameras(float dt) override;
    VirtualCamera* Live() const;
    std::string LiveName() const;
    bool Blending() const { return blendLeft_ > 0; }
    Vec3 WorldToViewport(const Vec3& world) const { return output.WorldToViewport(world); }

    // A short shake of the view (a knock, a landing): the picture jolts by up to `amplitude` world
    // units across the view and settles over `duration` seconds. A new shake replaces a weaker one.
    void Shake(float amplitude, float duration);
    bool Shaking() const { return shakeLeft_ > 0; }

    void Register(VirtualCamera& cam);
    void Unregister(VirtualCamera& cam);

  private:
    std::vector<VirtualCamera*> cameras_;
    VirtualCamera* live_ = nullptr;
    uint64_t switches_ = 0;
    float blendLeft_ = 0;
    CameraOutput blendFrom_;
    bool hadLive_ = false;
    float shakeAmplitude_ = 0, shakeDuration_ = 0, shakeLeft_ = 0;
};

}  // namespace lumo
