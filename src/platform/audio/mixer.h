#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace lumo {

// Sums effect voices and one music stream into blocks of samples. The game thread starts and stops
// sounds; the audio device's thread (or a test) pulls blocks with Render. Everything a block needs
// is preallocated, so rendering allocates nothing.
class Mixer {
  public:
    static constexpr int kDefaultVoices = 16;
    explicit Mixer(int sampleRate = 48000, int maxVoices = kDefaultVoices);

    int sampleRate() const { return sampleRate_; }
    int maxVoices() const { return int(voices_.size()); }

    // Starts a voice; with every voice busy the one started longest ago makes room. The clip is
    // held until its voice ends, so a bank may drop it meanwhile.
    void Play(std::shared_ptr<const SoundClip> clip, float volume, float pitch);
    void StopEffects();
    int activeVoices() const;

    // The music stream: set (or clear), then playing or held where it is.
    void SetMusic(std::shared_ptr<MusicSource> music, float volume);
    void SetMusicPlaying(bool playing);
    bool musicPlaying() const;

    // Channel gains (volume, 0 while muted) and the master pause of the app in the background.
    void SetGain(AudioChannel channel, float gain);
    void SetPaused(bool paused);

    // Writes `frames` mono samples in [-1, 1]. While paused: silence, and nothing moves on.
    void Render(float* out, int frames);
    // The same, duplicated to interleaved 16-bit stereo for a device.
    void RenderStereo16(int16_t* out, int frames);

    // Loud sums bend smoothly towards full scale instead of wrapping or clipping hard.
    static float Limit(float x);

  private:
    struct Voice {
        std::shared_ptr<const SoundClip> clip;
        double position = 0;  // in source samples
        float step = 1;       // source samples per output sample
        float volume = 1;
        uint64_t started = 0;
    };
    void RenderLocked(float* out, int frames);

    int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    uint64_t playCount_ = 0;
    std::shared_ptr<MusicSource> music_;
    float musicVolume_ = 1;
    bool musicPlaying_ = false;
    float effectsGain_ = 1;
    float musicGain_ = 1;
    bool paused_ = false;
    std::vector<float> scratch_;  // music and stereo blocks
};

}  // namespace lumo
