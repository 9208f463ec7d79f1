#pragma once
// A rough description of how a sound strikes the ear, for telling effects apart in tests.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace lumo {

struct Features {
    std::vector<float> envelope;  // RMS of 16 equal slices, as shares of the loudest
    float crossings = 0;          // zero crossings a second: how high it sits
    float seconds = 0;
};

inline Features Describe(const SoundClip& c) {
    Features f;
    f.seconds = c.seconds();
    const size_t n = c.samples.size(), slices = 16;
    float top = 1e-9f;
    for (size_t s = 0; s < slices; ++s) {
        double sum = 0;
        size_t a = n * s / slices, b = n * (s + 1) / slices;
        for (size_t i = a; i < b; ++i) sum += double(c.samples[i]) * c.samples[i];
        f.envelope.push_back(float(std::sqrt(sum / double(std::max<size_t>(1, b - a)))));
        top = std::max(top, f.envelope.back());
    }
    for (float& e : f.envelope) e /= top;
    int zc = 0;
    for (size_t i = 1; i < n; ++i) zc += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
    f.crossings = float(zc) / std::max(f.seconds, 1e-6f);
    return f;
}

// How far apart two effects are to the ear, roughly: length, pitch region and shape in time.
inline float Distance(const Features& a, const Features& b) {
    float d = std::fabs(std::log((a.seconds + 0.01f) / (b.seconds + 0.01f)));
    d += std::fabs(std::log((a.crossings + 50) / (b.crossings + 50)));
    for (size_t i = 0; i < a.envelope.size(); ++i) d += std::fabs(a.envelope[i] - b.envelope[i]) / 8.0f;
    return d;
}

// Loudness (RMS) and the number of samples at full scale.
inline float Rms(const SoundClip& c) {
    double sum = 0;
    for (float s : c.samples) sum += double(s) * s;
    return c.samples.empty() ? 0.0f : float(std::sqrt(sum / double(c.samples.size())));
}
inline int Clipped(const SoundClip& c) {
    int n = 0;
    for (float s : c.samples) n += std::fabs(s) >= 0.999f || !std::isfinite(s);
    return n;
}

}  // namespace lumo
