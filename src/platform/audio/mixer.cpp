/*
 * Mixes clips from a fixed set of voices with one music stream, in blocks of at most kBlock
 * frames. Play claims a slot and works out its read step; RenderLocked later walks the occupied
 * slots, adds their interpolated samples and frees a slot once its clip is used up. A slot is busy
 * exactly while its clip pointer is set. One mutex guards the changing state, so a render holds it
 * for the whole request and the control calls wait for it.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {
constexpr float kKnee = 0.75f;
constexpr int kBlock = 1024;  // the largest block rendered in one go; longer asks are split
}  // namespace

Mixer::Mixer(int sampleRate, int maxVoices)
    : sampleRate_(std::max(8000, sampleRate)), voices_(size_t(std::max(1, maxVoices))) {
    scratch_.resize(kBlock * 2);
}

float Mixer::Limit(float x) {
    if (!std::isfinite(x)) return 0.0f;
    float a = std::fabs(x);
    if (a <= kKnee) return x;
    // The curve leaves the knee with slope 1, so there is no kink, and approaches but does not
    // pass 1: an input of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
    float bent = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
    return x < 0 ? -bent : bent;
}

void Mixer::Play(std::shared_ptr<const SoundClip> clip, float volume, float pitch) {
    // The negated comparisons also turn away NaN. Empty clips must stop here because RenderLocked
    // takes size() - 1 as the last index.
    if (!clip || clip->samples.empty() || !(volume > 0.0f) || !(pitch > 0.0f) || !std::isfinite(pitch))
        return;
    pitch = std::clamp(pitch, 0.125f, 8.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    Voice* slot = nullptr;
    for (auto& v : voices_)
        if (!v.clip) {
            slot = &v;
            break;
        }
    if (!slot) {
        // No slot is free: the lowest start number marks the oldest voice, which is cut off.
        slot = &voices_[0];
        for (auto& v : voices_)
            if (v.started < slot->started) slot = &v;
    }
    slot->clip = std::move(clip);
    slot->position = 0;
    // A 44100 Hz clip on a 48000 Hz mixer at pitch 1 advances 0.91875 source samples per output
    // sample.
    slot->step = pitch * float(slot->clip->sampleRate) / float(sampleRate_);
    slot->volume = std::min(volume, 4.0f);
    slot->started = ++playCount_;
}

void Mixer::StopEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& v : voices_) v.clip.reset();
}

int Mixer::activeVoices() const {
    std::lock_guard<std::mutex> lock(mutex_);
    int n = 0;
    for (const auto& v : voices_) n += v.clip ? 1 : 0;
    return n;
}

void Mixer::SetMusic(std::shared_ptr<MusicSource> music, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = std::move(music);
    musicVolume_ = std::max(0.0f, volume);
    // Clearing the source also drops the playing flag, so a source set later waits for
    // SetMusicPlaying; swapping one source for another keeps the flag.
    if (!music_) musicPlaying_ = false;
}

void Mixer::SetMusicPlaying(bool playing) {
    std::lock_guard<std::mutex> lock(mutex_);
    musicPlaying_ = playing && music_ != nullptr;
}

bool Mixer::musicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicPlaying_;
}

void Mixer::SetGain(AudioChannel channel, float gain) {
    gain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 0.0f;
    std::lock_guard<std::mutex> lock(mutex_);
    (channel == AudioChannel::Music ? musicGain_ : effectsGain_) = gain;
}

void Mixer::SetPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
}

void Mixer::Render(float* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    while (frames > 0) {
        int n = std::min(frames, kBlock);
        RenderLocked(out, n);
        out += n;
        frames -= n;
    }
}

void Mixer::RenderStereo16(int16_t* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The second half of the scratch buffer, because RenderLocked uses the first half for music.
    float* mono = scratch_.data() + kBlock;
    while (frames > 0) {
        int n = std::min(frames, kBlock);
        RenderLocked(mono, n);
        for (int i = 0; i < n; ++i) {
            auto s = int16_t(std::lrint(mono[i] * 32767.0f));
            out[2 * i] = s;
            out[2 * i + 1] = s;
        }
        out += 2 * n;
        frames -= n;
    }
}

void Mixer::RenderLocked(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    if (paused_) return;
    // Music first, so a muted channel costs nothing and holds its place in the piece.
    if (music_ && musicPlaying_ && musicGain_ > 0.0f) {
        float* m = scratch_.data();
        std::fill(m, m + frames, 0.0f);
        music_->Render(m, frames, sampleRate_);
        float g = musicGain_ * musicVolume_;
        for (int i = 0; i < frames; ++i) out[i] += m[i] * g;
    }
    for (auto& v : voices_) {
        if (!v.clip) continue;
        const std::vector<float>& s = v.clip->samples;
        const double last = double(s.size() - 1);
        float g = v.volume * effectsGain_;
        double pos = v.position;
        int i = 0;
        for (; i < frames && pos <= last; ++i) {
            auto k = size_t(pos);
            float frac = float(pos - double(k));
            float a = s[k];
            // The zero is picked only at the last sample, where the fraction is 0 and it has no
            // weight.
            float b = k + 1 < s.size() ? s[k + 1] : 0.0f;
            out[i] += (a + (b - a) * frac) * g;
            pos += v.step;
        }
        v.position = pos;
        if (pos > last) v.clip.reset();
    }
    for (int i = 0; i < frames; ++i) out[i] = Limit(out[i]);
}

}  // namespace lumo
