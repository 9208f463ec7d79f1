#pragma once

namespace lumo {

enum class HapticPulse { Light, Medium, Rigid, Success };

// Short vibrations. While switched off (the player's setting) every pulse is dropped.
class Haptics {
  public:
    virtual ~Haptics() = default;
    void Light() { Play(HapticPulse::Light); }
    void Medium() { Play(HapticPulse::Medium); }
    void Rigid() { Play(HapticPulse::Rigid); }
    void Success() { Play(HapticPulse::Success); }
    void Play(HapticPulse pulse) {
        if (enabled) Pulse(pulse);
    }
    bool enabled = true;

  protected:
    virtual void Pulse(HapticPulse pulse) = 0;
};

const char* HapticPulseName(HapticPulse pulse);

}  // namespace lumo
