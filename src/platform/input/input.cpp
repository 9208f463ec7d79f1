/*
 * Keeps one pointer and the named keys as static state for the game to poll. BeginFrame clears the
 * one-frame flags, so it must run before the frame's events are fed, or it would wipe them.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/statics.h"

namespace lumo {

LUMO_STATIC_RESET(Input) {
    Input::Reset();
}

namespace {
Vec2 Sanitize(Vec2 p, Vec2 fallback) {
    // Odd device reports (NaN, wild values) keep the last good position.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return fallback;
    return {std::clamp(p.x, -10000.0f, 10000.0f), std::clamp(p.y, -10000.0f, 10000.0f)};
}
}  // namespace

void Input::Reset() {
    held_ = pressed_ = released_ = overUI_ = false;
    position_ = lastPosition_ = Vec2(0);
    keysDown_.clear();
    keysHeld_.clear();
}

void Input::BeginFrame() {
    pressed_ = released_ = false;
    lastPosition_ = position_;
    keysDown_.clear();
}

void Input::PointerDown(Vec2 pos) {
    pos = Sanitize(pos, position_);
    // Both positions jump together, so a touch far from the last one gives no delta.
    position_ = lastPosition_ = pos;
    // A second press while held moves the pointer but starts no new press.
    if (held_) return;
    held_ = true;
    pressed_ = true;
    // Kept until the next press or Reset, so DragEnded can still tell where the press landed.
    overUI_ = uiClaimsPress && uiClaimsPress(pos);
}

void Input::PointerMove(Vec2 pos) {
    position_ = Sanitize(pos, position_);
}

void Input::PointerUp(Vec2 pos) {
    position_ = Sanitize(pos, position_);
    if (!held_) return;
    held_ = false;
    released_ = true;
}

void Input::KeyDown(const std::string& name) {
    keysDown_.push_back(name);
    // Repeated downs count again in keysDown_, but a name is held once.
    if (std::find(keysHeld_.begin(), keysHeld_.end(), name) == keysHeld_.end()) keysHeld_.push_back(name);
}
void Input::KeyUp(const std::string& name) {
    keysHeld_.erase(std::remove(keysHeld_.begin(), keysHeld_.end(), name), keysHeld_.end());
}
bool Input::GetKeyDown(const std::string& name) {
    return std::find(keysDown_.begin(), keysDown_.end(), name) != keysDown_.end();
}
bool Input::GetKey(const std::string& name) {
    return std::find(keysHeld_.begin(), keysHeld_.end(), name) != keysHeld_.end();
}

}  // namespace lumo
