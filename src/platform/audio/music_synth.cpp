/*
 * Turns a JSON score into timed notes and plays them in a loop. ParseScore checks the text and
 * leaves the notes sorted by beat; Prepare turns beats into sample positions and sizes the reverb
 * for the rate. Render walks notes and positions with one shared cursor, hands due notes to Start,
 * sums Sample over the sounding voices and sends that sum through Reverb. The cursor only moves
 * forward until the loop wraps, so the sort order and the matching indexes of the two lists must
 * be kept.
 */
#include "platform/audio/music_synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace lumo {

namespace {
constexpr float kTwoPi = 6.28318530718f;

bool ParseKind(const std::string& s, MusicScore::Kind& k) {
    static const std::pair<const char*, MusicScore::Kind> kKinds[] = {
        {"pluck", MusicScore::Kind::Pluck}, {"pad", MusicScore::Kind::Pad},
        {"bass", MusicScore::Kind::Bass},   {"kick", MusicScore::Kind::Kick},
        {"snare", MusicScore::Kind::Snare}, {"hat", MusicScore::Kind::Hat}};
    for (const auto& [name, kind] : kKinds)
        if (s == name) {
            k = kind;
            return true;
        }
    return false;
}

bool IsDrum(MusicScore::Kind k) {
    return k == MusicScore::Kind::Kick || k == MusicScore::Kind::Snare || k == MusicScore::Kind::Hat;
}

// The whole string has to be a finite number: strtof stops at the first character it cannot use,
// so "1.5x" fails on the end check, and "inf" or "nan" fail on isfinite. The output is overwritten
// even on failure.
bool ParseFloat(const std::string& s, float& v) {
    char* end = nullptr;
    v = std::strtof(s.c_str(), &end);
    return !s.empty() && end && *end == '\0' && std::isfinite(v);
}

// Empty fields are kept, so "C4+" yields "C4" and an empty name, which NoteFrequency then rejects.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Lowpass / bandpass / highpass coefficients of the state-variable filter the voices share.
void FilterCoefficients(float cutoff, float q, int sampleRate, float& a1, float& a2, float& a3, float& k) {
    // The tangent below grows without bound at half the sample rate, so the cutoff stays under it:
    // 20000 Hz at a rate of 8000 becomes 3600.
    float fc = std::clamp(cutoff, 20.0f, 0.45f * float(sampleRate));
    float g = std::tan(3.14159265f * fc / float(sampleRate));
    k = 1.0f / q;
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

// One step of the filter; returns the low-pass output, band and high through the references.
inline float Filter(float x, float a1, float a2, float a3, float k, float& ic1, float& ic2, float* band,
                    float* high) {
    float v3 = x - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    // Both state values are updated only after v1 and v2 are known, since each of those needs the
    // old state. They must persist between calls, one pair per voice.
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    if (band) *band = v1;
    if (high) *high = x - k * v1 - v2;
    return v2;
}
}  // namespace

float NoteFrequency(const std::string& name) {
    // Semitones above C, because octave numbers change at C and not at A.
    static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semi = kSemis[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semi;
        ++i;
    } else if (name[i] == 'b') {
        --semi;
        ++i;
    }
    // Exactly one digit from 0 to 8 must remain, so "C#" and "C10" both give 0.
    if (i >= name.size() || i + 1 < name.size() || name[i] < '0' || name[i] > '8') return 0;
    int octave = name[i] - '0';
    // "A4" gives 12 * 5 + 9 = 69, the 440 Hz reference. "Cb4" has semitone -1 and gives 59, the
    // same as "B3".
    int midi = 12 * (octave + 1) + semi;
    return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

// The result is reset first and filled as parsing goes, so after a failure it may hold part of a
// score. The error text is written only on failure and is expected to be empty on entry.
bool ParseScore(const nlohmann::json& j, MusicScore& out, std::string& error) {
    out = MusicScore{};
    if (!j.is_object()) {
        error = "is not an object";
        return false;
    }
    auto num = [&](const nlohmann::json& o, const char* key, float& v, float lo, float hi,
                   const std::string& at) {
        // A missing key is no error: the field keeps its default. Both bounds are inclusive.
        if (!o.contains(key)) return true;
        if (!o[key].is_number() || !std::isfinite(o[key].get<float>()) || o[key].get<float>() < lo ||
            o[key].get<float>() > hi) {
            error =
                at + "\"" + key + "\" is not a number in " + std::to_string(lo) + ".." + std::to_string(hi);
            return false;
        }
        v = o[key].get<float>();
        return true;
    };
    if (!num(j, "bpm", out.bpm, 30, 300, "") || !num(j, "gain", out.gain, 0, 1, "")) return false;
    if (j.contains("reverb")) {
        const auto& r = j["reverb"];
        if (!r.is_object() || !num(r, "mix", out.reverbMix, 0, 1, "reverb: ") ||
            !num(r, "room", out.reverbRoom, 0, 1, "reverb: ") ||
            !num(r, "damp", out.reverbDamp, 0, 1, "reverb: "))
            return error.empty() ? (error = "\"reverb\" is not an object", false) : false;
    }
    if (!j.contains("instruments") || !j["instruments"].is_object() || j["instruments"].empty()) {
        error = "needs an object \"instruments\"";
        return false;
    }
    for (const auto& [name, o] : j["instruments"].items()) {
        MusicScore::Instrument in;
        in.name = name;
        std::string at = "instrument " + name + ": ";
        if (!o.is_object() || !o.contains("kind") || !o["kind"].is_string() ||
            !ParseKind(o["kind"].get<std::string>(), in.kind)) {
            error = at + "\"kind\" is none of pluck, pad, bass, kick, snare, hat";
            return false;
        }
        if (!num(o, "gain", in.gain, 0, 2, at) || !num(o, "attack", in.attack, 0, 5, at) ||
            !num(o, "release", in.release, 0, 5, at) || !num(o, "cutoff", in.cutoff, 20, 20000, at) ||
            !num(o, "detune", in.detune, 0, 2, at) || !num(o, "decay", in.decay, 0.05f, 10, at) ||
            !num(o, "brightness", in.brightness, 0, 1, at) || !num(o, "gate", in.gate, 0.05f, 1, at))
            return false;
        out.instruments.push_back(in);
    }
    if (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty()) {
        error = "needs a non-empty list \"parts\"";
        return false;
    }
    double end = 0;
    for (size_t p = 0; p < j["parts"].size(); ++p) {
        const auto& part = j["parts"][p];
        std::string at = "part " + std::to_string(p) + ": ";
        if (!part.is_object() || !part.contains("instrument") || !part["instrument"].is_string() ||
            !part.contains("notes") || !part["notes"].is_string()) {
            error = at + "needs \"instrument\" and \"notes\"";
            return false;
        }
        const std::string inst = part["instrument"].get<std::string>();
        auto it = std::find_if(out.instruments.begin(), out.instruments.end(),
                               [&](const MusicScore::Instrument& i) { return i.name == inst; });
        if (it == out.instruments.end()) {
            error = at + "no instrument named " + inst;
            return false;
        }
        // Notes refer to instruments by position in this list, so its order must not change after
        // this point.
        int index = int(it - out.instruments.begin());
        float start = 0, repeat = 1;
        if (!num(part, "start", start, 0, 10000, at) || !num(part, "repeat", repeat, 1, 1000, at))
            return false;
        std::istringstream words(part["notes"].get<std::string>());
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) tokens.push_back(w);
        // The beat runs on through the repeats. With start 4, repeat 2 and notes "C5:1 r:0.5", the
        // C5 falls on beats 4 and 5.5 and the part ends at 7. A fractional repeat is cut down to a
        // whole number.
        double beat = start;
        for (int r = 0; r < int(repeat); ++r) {
            for (const auto& tok : tokens) {
                std::vector<std::string> f = Split(tok, ':');
                float beats = 0, velocity = 1;
                if (f.size() < 2 || f.size() > 3 || !ParseFloat(f[1], beats) || beats <= 0 || beats > 64 ||
                    (f.size() == 3 && (!ParseFloat(f[2], velocity) || velocity < 0 || velocity > 2))) {
                    error = at + "\"" + tok + "\" is not NOTE:BEATS[:VELOCITY]";
                    return false;
                }
                if (f[0] != "r") {
                    if (IsDrum(it->kind)) {
                        if (f[0] != "x") {
                            error = at + "\"" + tok + "\": a drum strikes with x";
                            return false;
                        }
                        out.notes.push_back({beat, beats, index, 0, velocity});
                    } else {
                        // Each name in a chord becomes a note of its own on the same beat, and so
                        // takes its own voice.
                        for (const auto& n : Split(f[0], '+')) {
                            float freq = NoteFrequency(n);
                            if (freq <= 0) {
                                error = at + "\"" + n + "\" is not a note (C4, F#3, Bb5 ...)";
                                return false;
                            }
                            out.notes.push_back({beat, beats, index, freq, velocity});
                        }
                    }
                }
                // Rests move the beat on too; that is all they do.
                beat += beats;
            }
        }
        end = std::max(end, beat);
    }
    // Without an explicit length, the part that ends last sets the loop. A longer explicit length
    // leaves a gap before the wrap, a shorter one drops the notes below.
    out.lengthBeats = end;
    if (j.contains("lengthBeats")) {
        float len = 0;
        if (!num(j, "lengthBeats", len, 1, 100000, "")) return false;
        out.lengthBeats = len;
    }
    // Stable, so notes on the same beat keep their written order.
    std::stable_sort(out.notes.begin(), out.notes.end(),
                     [](const MusicScore::Note& a, const MusicScore::Note& b) { return a.beat < b.beat; });
    out.notes.erase(std::remove_if(out.notes.begin(), out.notes.end(),
                                   [&](const MusicScore::Note& n) { return n.beat >= out.lengthBeats; }),
                    out.notes.end());
    // Reached by a score of rests alone, or when the explicit length cut every note away.
    if (out.notes.empty()) {
        error = "has no notes";
        return false;
    }
    return true;
}

MusicSynth::MusicSynth(MusicScore score, int sampleRate) : score_(std::move(score)), voices_(kVoices) {
    Prepare(sampleRate);
}

// Runs from the constructor and again when Render is asked for another rate. It ends in Restart,
// so a rate change takes the piece back to its top.
void MusicSynth::Prepare(int sampleRate) {
    sampleRate_ = std::max(8000, sampleRate);
    // Samples per beat: 120 bpm at 48000 Hz gives 24000.
    const double perBeat = 60.0 / double(score_.bpm) * double(sampleRate_);
    loopLength_ = std::max<uint64_t>(1, uint64_t(std::llround(score_.lengthBeats * perBeat)));
    noteStarts_.clear();
    // Each start is rounded from its absolute beat, so rounding errors do not add up along the
    // piece.
    for (const auto& n : score_.notes) noteStarts_.push_back(uint64_t(std::llround(n.beat * perBeat)));
    // A small mono room: four damped combs into two all-passes (delays tuned at 44.1 kHz).
    const double scale = double(sampleRate_) / 44100.0;
    combs_.clear();
    for (int d : {1557, 1617, 1491, 1422})
        combs_.push_back({std::vector<float>(size_t(d * scale) + 1, 0.0f)});
    allpasses_.clear();
    for (int d : {556, 441}) allpasses_.push_back({std::vector<float>(size_t(d * scale) + 1, 0.0f)});
    // The feedback runs from 0.7 to 0.98. It has to stay below 1 or the tail would never fade.
    combFeedback_ = 0.7f + 0.28f * score_.reverbRoom;
    combDamp_ = 0.4f * score_.reverbDamp;
    Restart();
}

// Silences the voices and empties the reverb, so no sound from before leaks into the top. Other
// voice fields can stay, since Start sets up what the new note uses.
void MusicSynth::Restart() {
    position_ = 0;
    nextNote_ = 0;
    startCount_ = 0;  // the voices' noise is seeded by it: the top always sounds the same
    for (auto& v : voices_) v.on = false;
    for (auto& c : combs_) {
        std::fill(c.buf.begin(), c.buf.end(), 0.0f);
        c.store = 0;
        c.pos = 0;
    }
    for (auto& a : allpasses_) {
        std::fill(a.buf.begin(), a.buf.end(), 0.0f);
        a.pos = 0;
    }
}

void MusicSynth::Start(const MusicScore::Note& n) {
    Voice* v = nullptr;
    for (auto& c : voices_)
        if (!c.on) {
            v = &c;
            break;
        }
    if (!v) {
        // With no voice free, the one started longest ago is taken over, even if it still sounds.
        v = &voices_[0];
        for (auto& c : voices_)
            if (c.started < v->started) v = &c;
    }
    const MusicScore::Instrument& in = score_.instruments[size_t(n.instrument)];
    const float sr = float(sampleRate_);
    v->on = true;
    v->instrument = n.instrument;
    v->kind = in.kind;
    v->freq = n.freq;
    v->velocity = n.velocity * in.gain;
    v->t = 0;
    // Seconds until release: one beat at 120 bpm with gate 0.9 is held for 0.45 s.
    v->held = n.beats * 60.0f / score_.bpm * in.gate;
    v->phase = 0;
    // The second saw starts out of step with the first, so the two do not begin aligned.
    v->phase2 = 0.37f;
    v->level = 1;
    v->ic1 = v->ic2 = 0;
    v->started = ++startCount_;
    v->noise.Seed(startCount_);
    switch (in.kind) {
        case MusicScore::Kind::Pluck: {
            // The string's period in samples, less the half sample that averaging two neighbours
            // adds in Sample. A4 at 48000 Hz gives 109.09 - 0.5 = 108.59. The upper clamp keeps
            // the read point inside the line.
            v->delay = std::clamp(sr / std::max(n.freq, 1.0f) - 0.5f, 2.0f, float(kString - 3));
            // The factor for one pass, chosen so that the string falls to a thousandth of its
            // level after the decay time. A4 with decay 0.8 makes 352 passes, each keeping about
            // 0.98.
            v->loss = std::pow(0.001f, 1.0f / (std::max(n.freq, 1.0f) * in.decay));
            // The noise lasts about one period, enough to fill the string once.
            v->burst = int(v->delay);
            v->excite = 0;
            v->last = 0;
            v->write = 0;
            // A reused voice still holds its previous string, which would otherwise sound again
            // under the new note.
            std::fill(v->line.begin(), v->line.end(), 0.0f);
            v->k = 0.15f + 0.85f * in.brightness;  // the excitation's one-pole smoothing
            break;
        }
        case MusicScore::Kind::Pad:
        case MusicScore::Kind::Bass:
            FilterCoefficients(in.cutoff, 0.8f, sampleRate_, v->a1, v->a2, v->a3, v->k);
            break;
        case MusicScore::Kind::Kick:
            v->freq = 140;
            break;
        case MusicScore::Kind::Snare:
            FilterCoefficients(1900, 1.2f, sampleRate_, v->a1, v->a2, v->a3, v->k);
            break;
        case MusicScore::Kind::Hat:
            FilterCoefficients(7500, 0.9f, sampleRate_, v->a1, v->a2, v->a3, v->k);
            break;
    }
}

// Advances one voice by one sample and returns its output. It also ends the voice by clearing its
// on flag; Render then skips it and Start may reuse it.
float MusicSynth::Sample(Voice& v, float dt) {
    const MusicScore::Instrument& in = score_.instruments[size_t(v.instrument)];
    float s = 0;
    v.t += dt;
    switch (v.kind) {
        case MusicScore::Kind::Pluck: {
            // A plucked string: a burst of soft noise circulating in a delay line that loses a
            // little on every pass; let go, it is damped within a tenth of a second.
            float x = 0;
            if (v.burst > 0) {
                --v.burst;
                v.excite += v.k * (v.noise.Range(-1.0f, 1.0f) - v.excite);
                x = v.excite;
            }
            // Reads the delay's distance behind the write point, between two samples. Writing at
            // 10 with a delay of 108.59 gives -98.59, which wraps to 1949.41.
            float readPos = float(v.write) - v.delay;
            if (readPos < 0) readPos += float(kString);
            int i0 = int(readPos);
            float frac = readPos - float(i0);
            int i1 = (i0 + 1) % kString;
            float y0 = v.line[size_t(i0)] + (v.line[size_t(i1)] - v.line[size_t(i0)]) * frac;
            float loss = v.t > v.held ? v.loss * 0.96f : v.loss;
            // Averaging with the previous read is a gentle low-pass in the loop, so high partials
            // die sooner than low ones.
            float y = x + loss * 0.5f * (y0 + v.last);
            v.last = y0;
            v.line[size_t(v.write)] = y;
            v.write = (v.write + 1) % kString;
            s = y;
            if (v.t > v.held + 0.3f) v.on = false;
            break;
        }
        case MusicScore::Kind::Pad: {
            // An attack of 0 gives full level at once. The small floors here and in the release
            // keep a zero setting from dividing by zero.
            float env = v.t < in.attack ? v.t / std::max(in.attack, 1e-4f) : 1.0f;
            if (v.t > v.held) env *= std::max(0.0f, 1.0f - (v.t - v.held) / std::max(in.release, 1e-4f));
            // Half the detune goes up and half down, so the pair stays centred on the note: 0.1
            // semitones gives a ratio of about 1.0029 each way.
            float ratio = std::exp2(in.detune / 24.0f);
            v.phase += v.freq * ratio * dt;
            v.phase2 += v.freq / ratio * dt;
            // Keeping only the fraction holds the phase in 0..1, where the wave formulas apply and
            // float precision does not wear away on long notes.
            v.phase -= std::floor(v.phase);
            v.phase2 -= std::floor(v.phase2);
            float raw = (2.0f * v.phase - 1.0f) + (2.0f * v.phase2 - 1.0f);
            s = Filter(raw * 0.5f, v.a1, v.a2, v.a3, v.k, v.ic1, v.ic2, nullptr, nullptr) * env;
            if (v.t > v.held + in.release) v.on = false;
            break;
        }
        case MusicScore::Kind::Bass: {
            float env = v.t < in.attack ? v.t / std::max(in.attack, 1e-4f) : 1.0f;
            // A short accent: the level starts near 1 and settles at 0.7, passing about 0.81 after
            // an eighth of a second.
            env *= 0.7f + 0.3f * std::exp(-v.t * 8.0f);
            if (v.t > v.held) env *= std::max(0.0f, 1.0f - (v.t - v.held) / std::max(in.release, 1e-4f));
            v.phase += v.freq * dt;
            v.phase -= std::floor(v.phase);
            // The triangle climbs from -1 to 1 over the first half cycle and falls back over the
            // second; some square wave is added for edge.
            float tri = v.phase < 0.5f ? 4.0f * v.phase - 1.0f : 3.0f - 4.0f * v.phase;
            float sq = v.phase < 0.5f ? 1.0f : -1.0f;
            s = Filter(tri + 0.3f * sq, v.a1, v.a2, v.a3, v.k, v.ic1, v.ic2, nullptr, nullptr) * env;
            if (v.t > v.held + in.release) v.on = false;
            break;
        }
        case MusicScore::Kind::Kick: {
            // The pitch drops from 140 Hz towards 45 Hz and is near 50 after a tenth of a second.
            // Adding up the phase, instead of computing it from time, keeps the wave unbroken as
            // the pitch moves.
            v.freq = 45.0f + 95.0f * std::exp(-v.t * 30.0f);
            v.phase += v.freq * dt;
            v.phase -= std::floor(v.phase);
            s = std::sin(kTwoPi * v.phase) * std::exp(-v.t * 9.0f);
            // Drums end at a fixed time; the written length of the note plays no part.
            if (v.t > 0.4f) v.on = false;
            break;
        }
        case MusicScore::Kind::Snare: {
            float band = 0;
            // Only the band output is used, through the reference; the returned low-pass value is
            // dropped.
            Filter(v.noise.Range(-1.0f, 1.0f), v.a1, v.a2, v.a3, v.k, v.ic1, v.ic2, &band, nullptr);
            v.phase += 185.0f * dt;
            v.phase -= std::floor(v.phase);
            // Filtered noise over a 185 Hz body; the body fades faster, so the noise forms the
            // tail.
            s = band * 1.6f * std::exp(-v.t * 22.0f) +
                0.5f * std::sin(kTwoPi * v.phase) * std::exp(-v.t * 35.0f);
            if (v.t > 0.3f) v.on = false;
            break;
        }
        case MusicScore::Kind::Hat: {
            float high = 0;
            Filter(v.noise.Range(-1.0f, 1.0f), v.a1, v.a2, v.a3, v.k, v.ic1, v.ic2, nullptr, &high);
            s = high * std::exp(-v.t * 70.0f);
            if (v.t > 0.1f) v.on = false;
            break;
        }
    }
    // Start has already multiplied the instrument's gain into this velocity.
    return s * v.velocity;
}

// Must run for every sample, silent ones included, or the tail would stop between notes.
float MusicSynth::Reverb(float x) {
    float in = x * 0.25f;
    float sum = 0;
    for (auto& c : combs_) {
        // Read before the slot is overwritten: this sample went in one full buffer length ago.
        float out = c.buf[c.pos];
        // Smoothing inside the feedback path takes more treble from the echo on each round; a
        // higher damp setting darkens the tail sooner.
        c.store = out * (1.0f - combDamp_) + c.store * combDamp_;
        c.buf[c.pos] = in + c.store * combFeedback_;
        if (++c.pos >= c.buf.size()) c.pos = 0;
        sum += out;
    }
    for (auto& a : allpasses_) {
        float buffered = a.buf[a.pos];
        float out = buffered - sum;
        a.buf[a.pos] = sum + buffered * 0.5f;
        if (++a.pos >= a.buf.size()) a.pos = 0;
        sum = out;
    }
    return sum;
}

// Adds to what is in the buffer and does not clear it, so the caller supplies zeroes or a mix to
// add to.
void MusicSynth::Render(float* out, int frames, int sampleRate) {
    if (sampleRate != sampleRate_) Prepare(sampleRate);
    const float dt = 1.0f / float(sampleRate_);
    const float mix = score_.reverbMix;
    for (int i = 0; i < frames; ++i) {
        // A loop, because the notes of a chord and of other parts can fall due on the same sample.
        while (nextNote_ < noteStarts_.size() && noteStarts_[nextNote_] <= position_)
            Start(score_.notes[nextNote_++]);
        float dry = 0;
        for (auto& v : voices_)
            if (v.on) dry += Sample(v, dt);
        float wet = Reverb(dry);
        // Dry sound is lowered by only half the mix: 0.15 gives 0.925 dry and 0.15 wet, and a full
        // mix still keeps half of the dry sound.
        out[i] += (dry * (1.0f - 0.5f * mix) + wet * mix) * score_.gain;
        // The loop wraps sample-exactly; notes still ringing carry over into the top.
        if (++position_ >= loopLength_) {
            // The start count is not reset here, so drum and pluck noise differs from one round to
            // the next; only Restart brings back the same seeds.
            position_ = 0;
            nextNote_ = 0;
        }
    }
}

SoundClip MusicSynth::RenderSeconds(float seconds) {
    // This moves the synth itself: its position afterwards is where the clip ended, not where it
    // was before.
    Restart();
    SoundClip clip;
    clip.name = "music";
    clip.sampleRate = sampleRate_;
    // Zero-filled because Render adds. Negative seconds give an empty clip.
    clip.samples.assign(size_t(std::max(0.0f, seconds) * float(sampleRate_)), 0.0f);
    Render(clip.samples.data(), int(clip.samples.size()), sampleRate_);
    return clip;
}

}  // namespace lumo
