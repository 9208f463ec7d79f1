/*
 * Plays each pulse as an SDL rumble with its own strength and length. The device is opened on the
 * first pulse, and the outcome of that one try is kept for the life of the object. The destructor
 * gives back what was actually acquired.
 */
#include "platform/services/local_haptics.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace lumo {

const char* HapticPulseName(HapticPulse pulse) {
    switch (pulse) {
        case HapticPulse::Light:
            return "Light";
        case HapticPulse::Medium:
            return "Medium";
        case HapticPulse::Rigid:
            return "Rigid";
        case HapticPulse::Success:
            return "Success";
    }
    // Reached only by a value outside the enum.
    return "?";
}

LocalHaptics::~LocalHaptics() {
    // The device is closed before the subsystem it belongs to is shut down.
    if (device_) SDL_HapticClose(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool LocalHaptics::OpenDevice() {
    // Later pulses reuse the first result, so a missing device is looked for and logged once.
    if (tried_) return device_ != nullptr;
    tried_ = true;
    // Headless runs never touch devices.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        LogInfo("haptics: not available (%s)", SDL_GetError());
        return false;
    }
    // Set only after a successful start, so the destructor pairs each start with one quit, even
    // when no device is found below.
    subsystem_ = true;
    if (SDL_NumHaptics() < 1) {
        LogInfo("haptics: no device");
        return false;
    }
    device_ = SDL_HapticOpen(0);
    // Rumble has to be set up before it can be played; a device that cannot do it is closed and
    // treated as none.
    if (device_ && SDL_HapticRumbleInit(device_) != 0) {
        LogInfo("haptics: device cannot rumble (%s)", SDL_GetError());
        SDL_HapticClose(device_);
        device_ = nullptr;
    }
    return device_ != nullptr;
}

void LocalHaptics::Pulse(HapticPulse pulse) {
    // Counted before the device is looked for, so the count also holds without one.
    ++pulses_;
    if (!OpenDevice()) return;
    // Strength and length of each kind, tuned to feel distinct on a phone.
    float strength = 0.3f;
    Uint32 ms = 20;
    switch (pulse) {
        case HapticPulse::Light:
            strength = 0.3f, ms = 20;
            break;
        case HapticPulse::Medium:
            strength = 0.55f, ms = 35;
            break;
        case HapticPulse::Rigid:
            strength = 0.9f, ms = 25;
            break;
        case HapticPulse::Success:
            strength = 0.7f, ms = 90;
            break;
    }
    SDL_HapticRumblePlay(device_, strength, ms);
}

}  // namespace lumo
