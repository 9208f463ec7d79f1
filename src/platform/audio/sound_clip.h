#pragma once
#include <string>
#include <vector>

namespace lumo {

// One rendered effect: mono samples in [-1, 1] at the mixer's rate.
struct SoundClip {
    std::string name;
    std::vector<float> samples;
    int sampleRate = 48000;
    float seconds() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
};

// A stream the mixer pulls a block at a time (the music synthesiser). Called on the audio thread
// with the mixer's lock held, so it must not call back into the mixer.
class MusicSource {
  public:
    virtual ~MusicSource() = default;
    // Adds `frames` mono samples to out (it does not clear it).
    virtual void Render(float* out, int frames, int sampleRate) = 0;
    // Back to the top of the piece.
    virtual void Restart() = 0;
};

// How one play of an effect (or the music) sounds.
struct PlayOptions {
    float volume = 1.0f;  // 0..1 on top of the channel volume
    float pitch = 1.0f;   // playback speed: 2 is an octave up and half as long
};

enum class AudioChannel { Effects, Music };

}  // namespace lumo
