/*
 * Picks the camera that drives the view each frame and turns its pose into the drawn output, by
 * way of a blend and then a shake. Cameras add and remove themselves, and the list holds plain
 * pointers, so each must unregister before it goes away. The choice is worked out afresh on each
 * call; the remembered live camera serves only to notice a change and start a blend.
 */
#include "platform/camera/camera_brain.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/virtual_camera.h"
#include "platform/scene/game_object.h"

namespace lumo {

void CameraBrain::Register(VirtualCamera& cam) {
    if (std::find(cameras_.begin(), cameras_.end(), &cam) == cameras_.end()) cameras_.push_back(&cam);
    // Registering again adds no second entry but takes a fresh number, so the camera wins ties
    // from then on.
    cam.switchedOnAt = ++switches_;
}

void CameraBrain::Unregister(VirtualCamera& cam) {
    cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &cam), cameras_.end());
    // Forgetting the pointer makes the next camera count as a change, so it blends in from the
    // last output.
    if (live_ == &cam) live_ = nullptr;
}

VirtualCamera* CameraBrain::Live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_) {
        if (c->IsDestroyed() || !c->IsOn()) continue;
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->switchedOnAt > best->switchedOnAt))
            best = c;
    }
    return best;
}

std::string CameraBrain::LiveName() const {
    VirtualCamera* c = Live();
    return c ? c->gameObject()->name : "";
}

void CameraBrain::OnCameras(float dt) {
    VirtualCamera* now = Live();
    if (now != live_) {
        // The first camera ever cuts in; later changes blend from what was on screen.
        if (hadLive_ && blendTime > 0) {
            // Must be copied before the new camera writes the output. A change in mid-blend starts
            // from the half-blended pose, so the picture does not jump.
            blendFrom_ = output;
            blendLeft_ = blendTime;
        }
        live_ = now;
    }
    // Cameras that are on but not live still circle, so a cut back finds them where expected.
    CameraOutput scratch = output;
    // Their results go to a scratch copy; what lasts is the circling and the pose each keeps in
    // its own transform.
    for (VirtualCamera* c : cameras_)
        if (c != now && !c->IsDestroyed() && c->IsOn()) c->Compute(dt, scratch);
    if (!now) return;
    hadLive_ = true;
    CameraOutput target = output;
    now->Compute(dt, target);
    if (blendLeft_ > 0) {
        blendLeft_ = std::max(0.0f, blendLeft_ - dt);
        float t = 1.0f - blendLeft_ / blendTime;
        // Smoothstep eases both ends: with 0.45 s of 0.6 s left, t = 0.25 becomes 0.156.
        t = t * t * (3 - 2 * t);
        target.position = glm::mix(blendFrom_.position, target.position, t);
        target.rotation = glm::slerp(blendFrom_.rotation, target.rotation, t);
        target.fieldOfView = Lerp(blendFrom_.fieldOfView, target.fieldOfView, t);
    }
    output.position = target.position;
    output.rotation = target.rotation;
    output.fieldOfView = target.fieldOfView;
    if (shakeLeft_ > 0) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        // Two sines of unrelated rates: a jolt with no random draw, the same in every run.
        float t = shakeDuration_ - shakeLeft_, fade = shakeLeft_ / shakeDuration_;
        float a = shakeAmplitude_ * fade * fade;
        Vec3 right = output.rotation * kRight, up = output.rotation * kUp;
        output.position += (right * std::sin(t * 71.0f) + up * 0.6f * std::sin(t * 53.0f + 1.3f)) * a;
    }
}

void CameraBrain::Shake(float amplitude, float duration) {
    if (!(amplitude > 0) || !(duration > 0) || !std::isfinite(amplitude) || !std::isfinite(duration)) return;
    // Compares with what is left of the running shake, not its first strength: amplitude 1 at half
    // time counts as 0.5, so 0.4 is ignored and 0.5 takes over.
    float now = shakeLeft_ > 0 ? shakeAmplitude_ * (shakeLeft_ / shakeDuration_) : 0.0f;
    if (amplitude < now) return;
    shakeAmplitude_ = amplitude;
    shakeDuration_ = shakeLeft_ = duration;
}

}  // namespace lumo
