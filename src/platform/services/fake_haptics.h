#pragma once
#include "platform/services/call_recorder.h"
#include "platform/services/haptics.h"

namespace lumo {

// Records the pulses that got through the on/off switch, by name ("Light", "Rigid" …).
class FakeHaptics : public Haptics, public CallRecorder {
  protected:
    void Pulse(HapticPulse pulse) override { Record(HapticPulseName(pulse)); }
};

}  // namespace lumo
