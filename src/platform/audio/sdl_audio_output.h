#pragma once
#include <cstdint>

#include "platform/audio/audio_output.h"

namespace lumo {

// The SDL audio device, pulling blocks from the mixer on SDL's audio thread (on the web, SDL's
// Emscripten backend calls the same callback). Open fails quietly: no device means silence.
class SdlAudioOutput : public AudioOutput {
  public:
    explicit SdlAudioOutput(Mixer& mixer) : mixer_(mixer) {}
    ~SdlAudioOutput() override;
    // False (and one log line saying why) when there is no device to play on.
    bool Open();
    const char* name() const override { return "sdl"; }
    void SetPaused(bool paused) override;

  private:
    static void Callback(void* self, uint8_t* stream, int len);
    Mixer& mixer_;
    uint32_t device_ = 0;
    bool subsystem_ = false;
};

}  // namespace lumo
