#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/effect_synth.h"
#include "platform/audio/sound_clip.h"
#include "platform/core/rng.h"

namespace lumo {

// A piece written as notes, for the music synthesiser.
struct MusicScore {
    enum class Kind { Pluck, Pad, Bass, Kick, Snare, Hat };
    struct Instrument {
        std::string name;
        Kind kind = Kind::Pluck;
        float gain = 0.3f;
        float attack = 0.005f;    // pad and bass
        float release = 0.1f;     // after the note's length
        float cutoff = 2000;      // pad and bass low-pass, Hz
        float detune = 0.1f;      // pad: semitones between its two saws
        float decay = 0.8f;       // pluck: seconds for the string to fade
        float brightness = 0.6f;  // pluck: 0 dull .. 1 bright
        float gate = 0.9f;        // the share of its written length a note is held
    };
    struct Note {
        double beat = 0;  // start
        float beats = 1;  // written length
        int instrument = 0;
        float freq = 0;  // 0 for drums
        float velocity = 1;
    };
    float bpm = 120;
    double lengthBeats = 0;  // the loop
    float gain = 0.5f;
    float reverbMix = 0.15f, reverbRoom = 0.75f, reverbDamp = 0.35f;
    std::vector<Instrument> instruments;
    std::vector<Note> notes;  // by start
    float seconds() const { return float(lengthBeats * 60.0 / bpm); }
};

// Reads a track: {"bpm", "gain", "reverb": {mix, room, damp}, "instruments": {name: {...}},
// "parts": [{"instrument", "start" (beats), "repeat", "notes": "C5:1 E5+G5:0.5 r:0.5 x:1:0.6"}]}.
// A note is NAME[+NAME..]:BEATS[:VELOCITY]; r rests, x strikes a drum. False with `error` saying
// what is wrong (and where).
bool ParseScore(const nlohmann::json& j, MusicScore& out, std::string& error);
float NoteFrequency(const std::string& name);  // "A4" = 440; 0 when it is no note

// Plays a score on a few small instruments (a plucked string, a soft pad of detuned saws, a bass,
// a kick, a snare and a hat) through a little reverb, looping for ever. Everything it needs is
// allocated up front, so the audio thread never allocates.
class MusicSynth : public MusicSource {
  public:
    MusicSynth(MusicScore score, int sampleRate);
    void Render(float* out, int frames, int sampleRate) override;
    void Restart() override;
    const MusicScore& score() const { return score_; }

    // Renders `seconds` from the top into a fresh clip (for the docs and tests).
    SoundClip RenderSeconds(float seconds);

  private:
    static constexpr int kVoices = 24;
    static constexpr int kString = 2048;  // longest plucked string, in samples (~23 Hz at 48 kHz)
    struct Voice {
        bool on = false;
        int instrument = 0;
        MusicScore::Kind kind = MusicScore::Kind::Pluck;
        float freq = 0, velocity = 1;
        float t = 0, held = 0;  // seconds since the start; how long it is held
        float phase = 0, phase2 = 0;
        float level = 0;
        float a1 = 0, a2 = 0, a3 = 0, k = 0;  // filter coefficients, set at the start
        float ic1 = 0, ic2 = 0;
        // plucked string
        std::array<float, kString> line{};
        int write = 0;
        float delay = 0, loss = 1, last = 0, excite = 0;
        int burst = 0;
        Rng noise;
        uint64_t started = 0;
    };
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
    };
    void Prepare(int sampleRate);
    void Start(const MusicScore::Note& n);
    float Sample(Voice& v, float dt);
    float Reverb(float x);

    MusicScore score_;
    int sampleRate_ = 0;
    std::vector<Voice> voices_;
    uint64_t startCount_ = 0;
    uint64_t position_ = 0;  // samples into the loop
    uint64_t loopLength_ = 1;
    size_t nextNote_ = 0;
    std::vector<uint64_t> noteStarts_;  // in samples
    std::vector<Comb> combs_, allpasses_;
    float combFeedback_ = 0.8f, combDamp_ = 0.3f;
};

}  // namespace lumo
