#include "platform/audio/sdl_audio_output.h"

#include <SDL.h>

#include "platform/audio/mixer.h"
#include "platform/core/log.h"

namespace lumo {

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo("audio: no sound device (%s); playing silently", SDL_GetError());
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // About 21 ms at 48 kHz: short enough that a tap and its click feel as one.
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card takes, so the mixer keeps one rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        LogInfo("audio: no sound device (%s); playing silently", SDL_GetError());
        return false;
    }
    LogInfo("audio: %s at %d Hz", SDL_GetCurrentAudioDriver(), have.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOutput::SetPaused(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int len) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    out->mixer_.RenderStereo16(reinterpret_cast<int16_t*>(stream), len / int(2 * sizeof(int16_t)));
}

}  // namespace lumo
