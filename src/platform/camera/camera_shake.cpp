/*
 * Lays a fading wobble over the brain's output position. Each frame has two halves: the animate
 * phase subtracts the offset added last time, then the cameras phase, once the brain has run,
 * works out and adds a new one. The applied offset links the two and must equal what was added, or
 * the view would drift.
 */
#include "platform/camera/camera_shake.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/camera_brain.h"

namespace lumo {

CameraShake::CameraShake(Scene& scene) : scene_(scene) {
    order = 100;  // after the brain in the cameras phase
}

void CameraShake::Shake(float strength, float duration, int vibrato) {
    if (!(strength > 0) || !(duration > 0) || !std::isfinite(strength) || !std::isfinite(duration)) return;
    float now = left_ > 0 ? strength_ * left_ / duration_ : 0.0f;
    if (strength < now) return;
    strength_ = std::min(strength, 5.0f);
    // The caps apply after the comparison above; restarting the time below makes the wobble begin
    // its pattern afresh.
    duration_ = std::min(duration, 10.0f);
    left_ = duration_;
    rate_ = float(std::clamp(vibrato, 1, 50));
    time_ = 0;
}

void CameraShake::OnAnimate(float) {
    if (applied_ == Vec3(0)) return;
    // Needed because the brain leaves its output as it was when no camera is on, and copies it as
    // the start of a blend.
    if (auto* brain = scene_.FindSystem<CameraBrain>()) brain->output.position -= applied_;
    applied_ = Vec3(0);
}

void CameraShake::OnCameras(float dt) {
    if (left_ <= 0) return;
    auto* brain = scene_.FindSystem<CameraBrain>();
    if (!brain) return;
    time_ += dt;
    // Counting down before the fade makes the last frame's offset exactly zero, so the shake ends
    // on the true pose.
    left_ = std::max(0.0f, left_ - dt);
    float fade = left_ / duration_;
    const float w = 6.2831853f * rate_ * time_;
    // Two swings at unrelated rates, so the path never settles into a line.
    Vec3 right = brain->output.rotation * Vec3(1, 0, 0);
    Vec3 up = brain->output.rotation * Vec3(0, 1, 0);
    applied_ = (right * std::sin(w) + up * 0.8f * std::sin(1.37f * w + 1.0f)) * (strength_ * fade);
    brain->output.position += applied_;
}

}  // namespace lumo
