#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/sound_clip.h"

namespace lumo {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

// One tone of an effect. Times in seconds, frequencies in Hz; 0 leaves a filter out.
struct EffectLayer {
    float start = 0;        // after the effect begins
    float duration = 0.1f;  // attack + decay + sustain; the release follows
    Waveform wave = Waveform::Sine;
    float freq = 440;
    float freqEnd = 0;      // slides there over the duration (exponentially); 0 = no slide
    float duty = 0.5f;      // of a square
    float vibrato = 0;      // depth in semitones
    float vibratoRate = 6;  // per second
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;  // level held after the decay
    float release = 0.05f;
    float noise = 0;  // share of white noise mixed into the tone, 0..1
    float lowpass = 0;
    float lowpassEnd = 0;  // cutoff slide over the whole layer
    float highpass = 0;
    float resonance = 0.7f;  // filter Q
    float gain = 1;
    // Extra sine partials (ratio to freq, level), for bells and chimes.
    std::vector<std::pair<float, float>> partials;
};

struct EffectParams {
    std::string name;
    float peak = 0.7f;  // the rendered effect is scaled so its loudest sample sits here
    float maxSeconds = 2.0f;
    std::vector<EffectLayer> layers;
    float seconds() const;
};

// Reads {"layers": [...], "peak": .., "maxSeconds": ..}; false with `error` saying what is wrong.
bool ParseEffect(const std::string& name, const nlohmann::json& j, EffectParams& out, std::string& error);
// Renders one effect. Its noise is drawn from an Rng seeded by the effect's name, so every start-up
// renders the same samples.
SoundClip RenderEffect(const EffectParams& p, int sampleRate);

// The two-pole filter of the effects (state-variable, stable at every cutoff). Set the cutoff,
// then run samples; the coefficients are worked out only when the cutoff is set.
struct SvfFilter {
    void Set(float cutoff, float q, int sampleRate);
    // mode 0 low-pass, 1 high-pass, 2 band-pass.
    float Process(float x, int mode);
    float ic1 = 0, ic2 = 0;
    float a1 = 1, a2 = 0, a3 = 0, k = 1;
};

}  // namespace lumo
