/*
 * Turns a JSON description of an effect into a finished block of samples. ParseEffect checks every
 * value against a range and fills EffectParams, and RenderEffect then builds the layers one after
 * another into a shared buffer. In each layer an oscillator, with optional partials and noise,
 * passes through the low-pass and high-pass filters and is then shaped by the envelope. The sum is
 * scaled to the wanted peak and faded at its end. Randomness comes from one generator seeded by
 * the name, so the order of draws is part of the result.
 */
#include "platform/audio/effect_synth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/rng.h"

namespace lumo {

namespace {
constexpr float kTwoPi = 6.28318530718f;

bool ParseWave(const std::string& s, Waveform& w) {
    static const std::pair<const char*, Waveform> kWaves[] = {{"sine", Waveform::Sine},
                                                              {"triangle", Waveform::Triangle},
                                                              {"square", Waveform::Square},
                                                              {"saw", Waveform::Saw},
                                                              {"noise", Waveform::Noise}};
    for (const auto& [name, wave] : kWaves)
        if (s == name) {
            w = wave;
            return true;
        }
    return false;
}

// Mixes in each byte by xor and multiply, with unsigned overflow wrapping by definition. Reading
// unsigned chars gives bytes above 127 the same value on every platform. Renaming an effect
// changes its noise.
uint64_t NameSeed(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Attack, decay and sustain while the note is held.
float Held(const EffectLayer& l, float t) {
    // With an attack of 0 this branch is skipped and the level starts at 1. For attack 0.005,
    // decay 0.05 and sustain 0.6, t = 0.03 is 0.025 into the decay, halfway, which gives 0.8.
    if (t < l.attack) return t / std::max(l.attack, 1e-5f);
    t -= l.attack;
    if (t < l.decay) return 1.0f + (l.sustain - 1.0f) * t / std::max(l.decay, 1e-5f);
    return l.sustain;
}

// The release falls from wherever the envelope stood when the note let go.
float Envelope(const EffectLayer& l, float t) {
    if (t < 0) return 0;
    if (t < l.duration) return Held(l, t);
    float r = (t - l.duration) / std::max(l.release, 1e-5f);
    // The squared fall drops quickly and lands softly on zero. With a held level of 0.6, halfway
    // through the release gives 0.6 * 0.25 = 0.15. A duration shorter than the attack releases
    // from the level reached so far, so there is no jump.
    return r >= 1 ? 0 : Held(l, l.duration) * (1.0f - r) * (1.0f - r);
}

float Wave(Waveform w, float phase, float duty) {  // phase in [0, 1)
    switch (w) {
        case Waveform::Sine:
            return std::sin(kTwoPi * phase);
        case Waveform::Triangle:
            // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back to -1, so both ends meet
            // when the phase wraps.
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Waveform::Square:
            return phase < duty ? 1.0f : -1.0f;
        case Waveform::Saw:
            return 2.0f * phase - 1.0f;
        // Noise has no phase; RenderEffect draws it from its generator and does not call this
        // function for it.
        case Waveform::Noise:
            return 0;
    }
    return 0;
}

}  // namespace

void SvfFilter::Set(float cutoff, float q, int sampleRate) {
    // tan grows without bound as the cutoff nears half the sample rate, so it is held at 0.45 of
    // the rate, which is 21600 Hz at 48000. Only the coefficients change here; ic1 and ic2 keep
    // their values, so a sweep can move the cutoff mid-sound without a jump in state.
    float fc = std::clamp(cutoff, 10.0f, 0.45f * float(sampleRate));
    float g = std::tan(3.14159265f * fc / float(sampleRate));
    k = 1.0f / std::max(q, 0.1f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

// v1 is the band-pass and v2 the low-pass output, and the high-pass is what remains of the input
// after both are taken away. ic1 and ic2 carry the state to the next sample, so each signal needs
// its own filter and its samples in order.
float SvfFilter::Process(float x, int mode) {
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    if (mode == 0) return v2;
    if (mode == 2) return v1;
    return x - k * v1 - v2;
}

float EffectParams::seconds() const {
    float end = 0;
    // The layer that ends last sets the length, not the sum of the layers. With no layers the
    // result is 0.
    for (const auto& l : layers) end = std::max(end, l.start + l.duration + l.release);
    return std::min(end, maxSeconds);
}

bool ParseEffect(const std::string& name, const nlohmann::json& j, EffectParams& out, std::string& error) {
    out = EffectParams{};
    out.name = name;
    if (!j.is_object() || !j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
        error = "needs a non-empty list \"layers\"";
        return false;
    }
    // A missing key counts as success and leaves the default in v. v is written only after the
    // range check, and both bounds are themselves allowed.
    auto num = [&](const nlohmann::json& o, const char* key, float& v, float lo, float hi) {
        if (!o.contains(key)) return true;
        if (!o[key].is_number()) {
            error = std::string("\"") + key + "\" is not a number";
            return false;
        }
        float x = o[key].get<float>();
        if (!std::isfinite(x) || x < lo || x > hi) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "\"%s\" is %g, outside %g..%g", key, double(x), double(lo),
                          double(hi));
            error = buf;
            return false;
        }
        v = x;
        return true;
    };
    if (!num(j, "peak", out.peak, 0.01f, 1.0f) || !num(j, "maxSeconds", out.maxSeconds, 0.01f, 10.0f))
        return false;
    for (size_t i = 0; i < j["layers"].size(); ++i) {
        const auto& o = j["layers"][i];
        EffectLayer l;
        if (!o.is_object()) {
            error = "layer " + std::to_string(i) + " is not an object";
            return false;
        }
        if (o.contains("wave")) {
            if (!o["wave"].is_string() || !ParseWave(o["wave"].get<std::string>(), l.wave)) {
                error =
                    "layer " + std::to_string(i) + ": \"wave\" is none of sine, triangle, square, saw, noise";
                return false;
            }
        }
        // The chain stops at the first bad value, so error describes that one. The layer number is
        // then put in front, as in: layer 1: "duty" is 2, outside 0.01..0.99.
        bool ok = num(o, "start", l.start, 0, 10) && num(o, "duration", l.duration, 0.001f, 10) &&
                  num(o, "freq", l.freq, 1, 20000) && num(o, "freqEnd", l.freqEnd, 0, 20000) &&
                  num(o, "duty", l.duty, 0.01f, 0.99f) && num(o, "vibrato", l.vibrato, 0, 24) &&
                  num(o, "vibratoRate", l.vibratoRate, 0, 100) && num(o, "attack", l.attack, 0, 10) &&
                  num(o, "decay", l.decay, 0, 10) && num(o, "sustain", l.sustain, 0, 1) &&
                  num(o, "release", l.release, 0, 10) && num(o, "noise", l.noise, 0, 1) &&
                  num(o, "lowpass", l.lowpass, 0, 22000) && num(o, "lowpassEnd", l.lowpassEnd, 0, 22000) &&
                  num(o, "highpass", l.highpass, 0, 22000) && num(o, "resonance", l.resonance, 0.1f, 20) &&
                  num(o, "gain", l.gain, 0, 4);
        if (!ok) {
            error = "layer " + std::to_string(i) + ": " + error;
            return false;
        }
        if (o.contains("partials")) {
            const auto& ps = o["partials"];
            bool good = ps.is_array();
            // The type tests come before get<float>, which throws on a value such as a string.
            // Ratios must lie strictly between 0 and 32, while levels have no limit.
            for (size_t k = 0; good && k < ps.size(); ++k)
                good = ps[k].is_array() && ps[k].size() == 2 && ps[k][0].is_number() &&
                       ps[k][1].is_number() && ps[k][0].get<float>() > 0 && ps[k][0].get<float>() < 32;
            if (!good) {
                error = "layer " + std::to_string(i) + ": \"partials\" is not a list of [ratio, level]";
                return false;
            }
            for (const auto& p : ps) l.partials.emplace_back(p[0].get<float>(), p[1].get<float>());
        }
        out.layers.push_back(std::move(l));
    }
    return true;
}

SoundClip RenderEffect(const EffectParams& p, int sampleRate) {
    SoundClip clip;
    clip.name = p.name;
    clip.sampleRate = sampleRate;
    // Half a second at 48000 gives 24001 samples. The extra one keeps the buffer from ever being
    // empty, which the fade at the end relies on.
    size_t total = size_t(std::ceil(p.seconds() * float(sampleRate))) + 1;
    clip.samples.assign(total, 0.0f);
    // All layers draw from this one generator in turn, so adding or lengthening a noisy layer
    // changes the noise of the layers after it.
    Rng noise(NameSeed(p.name));
    const float dt = 1.0f / float(sampleRate);
    for (const auto& l : p.layers) {
        auto first = size_t(l.start * float(sampleRate));
        const float length = l.duration + l.release;
        SvfFilter lp, hp;
        if (l.lowpass > 0) lp.Set(l.lowpass, l.resonance, sampleRate);
        if (l.highpass > 0) hp.Set(l.highpass, 0.7f, sampleRate);
        // Slides are exponential, so each sample multiplies by the same step.
        const float freqStep =
            l.freqEnd > 0 ? std::pow(l.freqEnd / l.freq, dt / std::max(l.duration, 1e-4f)) : 1.0f;
        const bool sweep = l.lowpass > 0 && l.lowpassEnd > 0;
        constexpr int kSweepEvery = 16;  // samples between cutoff updates of a sweeping filter
        // The exponent covers 16 samples because the step is applied once per 16. It is spread
        // over length, so the cutoff keeps moving through the release, unlike the pitch slide.
        const float cutoffStep = sweep ? std::pow(l.lowpassEnd / l.lowpass, dt * kSweepEvery / length) : 1.0f;
        float cutoff = l.lowpass;
        float f = l.freq;
        float phase = 0, vibPhase = 0;
        std::vector<float> partialPhase(l.partials.size(), 0.0f);
        for (size_t i = first, n = 0; i < total; ++i, ++n) {
            float t = float(n) * dt;
            if (t > length) break;
            float fNow = f;
            // The slide stops when the note is let go, so the release stays at the pitch reached.
            if (t < l.duration) f *= freqStep;
            if (l.vibrato > 0) {
                // Depth is in semitones: 12 swings a full octave each way, and 1 is a factor of
                // about 1.06. Only fNow is bent; changing f would build the vibrato into the
                // slide.
                fNow *= std::exp2(l.vibrato / 12.0f * std::sin(kTwoPi * vibPhase));
                vibPhase += l.vibratoRate * dt;
                if (vibPhase >= 1.0f) vibPhase -= 1.0f;
            }
            float s = l.wave == Waveform::Noise ? noise.Range(-1.0f, 1.0f) : Wave(l.wave, phase, l.duty);
            for (size_t q = 0; q < l.partials.size(); ++q) {
                s += l.partials[q].second * std::sin(kTwoPi * partialPhase[q]);
                // Partials follow fNow, so slides and vibrato move them along with the main tone
                // and their ratios hold.
                partialPhase[q] += fNow * l.partials[q].first * dt;
                partialPhase[q] -= std::floor(partialPhase[q]);  // a partial may pass 1 more than once
            }
            if (l.noise > 0) s = s * (1.0f - l.noise) + noise.Range(-1.0f, 1.0f) * l.noise;
            phase += fNow * dt;
            // Wave expects a phase below 1, so whole turns are removed and the fraction is kept,
            // which avoids a click at the wrap.
            if (phase >= 1.0f) phase -= std::floor(phase);
            if (l.lowpass > 0) {
                // n is 0 for the layer's first sample, where the filter already has its starting
                // cutoff, so the first step comes at sample 16.
                if (sweep && n % kSweepEvery == 0 && n > 0) {
                    cutoff *= cutoffStep;
                    lp.Set(cutoff, l.resonance, sampleRate);
                }
                s = lp.Process(s, 0);
            }
            if (l.highpass > 0) s = hp.Process(s, 1);
            clip.samples[i] += s * Envelope(l, t) * l.gain;
        }
    }
    float peak = 0;
    for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
    // Layer gains therefore set only the balance between layers: a sum peaking at 1.4 with a
    // target of 0.7 is halved. A nearly silent clip is left alone, which avoids dividing by zero.
    if (peak > 1e-6f)
        for (float& s : clip.samples) s *= p.peak / peak;
    // A few milliseconds of fade at the very end, so a cut never clicks.
    size_t fade = std::min(total, size_t(sampleRate / 200));
    // Counts back from the end, so the last sample becomes exactly 0. At 48000 the ramp is 240
    // samples, and a shorter clip is faded over its whole length.
    for (size_t i = 0; i < fade; ++i) clip.samples[total - 1 - i] *= float(i) / float(fade);
    return clip;
}

}  // namespace lumo
