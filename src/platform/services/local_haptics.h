#pragma once
#include "platform/services/haptics.h"

struct _SDL_Haptic;

namespace lumo {

// Pulses on the first haptic device SDL finds (a phone's vibrator, a game pad's rumble); without
// one, or without a display (headless, tests), pulses are counted and nothing else happens.
class LocalHaptics : public Haptics {
  public:
    ~LocalHaptics() override;
    int pulses() const { return pulses_; }

  protected:
    void Pulse(HapticPulse pulse) override;

  private:
    bool OpenDevice();
    _SDL_Haptic* device_ = nullptr;
    bool tried_ = false;
    bool subsystem_ = false;
    int pulses_ = 0;
};

}  // namespace lumo
