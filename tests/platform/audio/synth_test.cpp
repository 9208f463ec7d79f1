/*
 * Renders the sounds described in sounds.json and music.json and judges the samples: loud enough,
 * not clipped, within their length and the same on a second rendering. An effect goes through
 * ParseEffect to EffectParams and through RenderEffect to a SoundClip; music goes through
 * ParseScore to a MusicScore, which MusicSynth plays. Both parsers are also fed broken input and
 * must return false with an error text that names the fault. The last test takes a clip through a
 * WAV file and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/effect_synth.h"
#include "platform/audio/music_synth.h"
#include "platform/audio/wav.h"
#include "platform/core/assets.h"
#include "sound_features.h"
#include "support/log_capture.h"

using namespace lumo;

namespace {
nlohmann::json ReadJson(const std::string& file) {
    std::string text;
    // EXPECT rather than ASSERT, because the ASSERT macros need a function that returns void. If
    // the text is not JSON, parse throws and that ends the test.
    EXPECT_TRUE(ReadTextFile(AssetPath(file), text));
    return nlohmann::json::parse(text);
}

}  // namespace

// Each effect of the game: heard, not clipped, no longer than it says, and unlike every other.
TEST(Effects, EveryEffectSoundsStaysInItsLengthAndIsUnlikeTheOthers) {
    nlohmann::json doc = ReadJson("sounds.json");
    std::vector<std::pair<std::string, Features>> seen;
    for (const auto& [name, entry] : doc["effects"].items()) {
        EffectParams p;
        std::string error;
        ASSERT_TRUE(ParseEffect(name, entry, p, error)) << name << ": " << error;
        SoundClip c = RenderEffect(p, 48000);
        double sum = 0;
        int clipped = 0;
        for (float s : c.samples) {
            // Stops at the first NaN or infinity, which would make the sum below meaningless.
            ASSERT_TRUE(std::isfinite(s)) << name;
            sum += double(s) * s;
            clipped += std::fabs(s) >= 0.999f;
        }
        float rms = float(std::sqrt(sum / double(c.samples.size())));
        EXPECT_GT(rms, 0.02f) << name << " is (nearly) silent";
        EXPECT_LE(clipped, 3) << name << " clips";
        EXPECT_LE(c.seconds(), p.maxSeconds + 0.01f) << name;
        EXPECT_LE(c.seconds(), 2.0f) << name << " is long for an effect";
        // Ends in silence rather than being cut off mid-sound.
        EXPECT_LT(std::fabs(c.samples.back()), 1e-3f) << name;
        // Each effect is measured against those before it, so each pair is compared once. Distance
        // adds up differences in length, zero crossings and envelope; lengths of 0.65 s and 0.5 s
        // alone give ln(0.66 / 0.51) = 0.26, just enough to pass.
        Features f = Describe(c);
        for (const auto& [other, g] : seen)
            EXPECT_GT(Distance(f, g), 0.25f) << name << " sounds like " << other;
        seen.emplace_back(name, f);
    }
    // Keeps a file with few or no effects from passing because the loop had little to check.
    EXPECT_GE(seen.size(), 21u);
}

TEST(Effects, RenderingIsTheSameEveryTime) {
    nlohmann::json doc = ReadJson("sounds.json");
    EffectParams p;
    std::string error;
    ASSERT_TRUE(ParseEffect("confetti", doc["effects"]["confetti"], p, error));
    // The floats are compared exactly, so any noise in the effect has to start from the same state
    // on each rendering.
    EXPECT_EQ(RenderEffect(p, 48000).samples, RenderEffect(p, 48000).samples);
}

TEST(Effects, BrokenEntriesAreReportedAndLeftOut) {
    // error is a fragment the message must contain, not the whole message. An empty object is a
    // valid layer: the row that blames layer 1 and the "good" effect further down depend on it.
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({})", "needs a non-empty list \"layers\""},
        {R"({"layers": []})", "needs a non-empty list \"layers\""},
        {R"({"layers": [{"wave": "organ"}]})", "layer 0: \"wave\" is none of"},
        {R"({"layers": [{"freq": -5}]})", "layer 0: \"freq\" is -5, outside"},
        {R"({"layers": [{"duration": "long"}]})", "layer 0: \"duration\" is not a number"},
        {R"({"peak": 3, "layers": [{}]})", "\"peak\" is 3, outside"},
        {R"({"layers": [{}, {"partials": [[0, 1]]}]})", "layer 1: \"partials\" is not a list"},
        {R"({"layers": [7]})", "layer 0 is not an object"},
    };
    for (const auto& c : cases) {
        EffectParams p;
        std::string error;
        EXPECT_FALSE(ParseEffect("x", nlohmann::json::parse(c.json), p, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " said: " << error;
    }
    Scene scene;
    Audio& audio = scene.System<Audio>();
    LogCapture log;
    auto doc = nlohmann::json::parse(R"({"effects": {"good": {"layers": [{}]}, "bad": {"layers": 3}}})");
    // The result is the number of effects taken in. A broken entry costs only itself, and a
    // document of the wrong shape gives 0 instead of an exception.
    EXPECT_EQ(audio.LoadEffects(doc, "sounds.json"), 1);
    EXPECT_TRUE(audio.HasSound("good"));
    EXPECT_FALSE(audio.HasSound("bad"));
    EXPECT_TRUE(log.Contains("sounds.json: bad: needs a non-empty list"));
    EXPECT_EQ(audio.LoadEffects(nlohmann::json::parse("[1]"), "sounds.json"), 0);
}

TEST(Music, TheThemeLoopsFor30To60SecondsAndItsFirstTenSecondsPlayCleanly) {
    nlohmann::json doc = ReadJson("music.json");
    MusicScore score;
    std::string error;
    ASSERT_TRUE(ParseScore(doc["tracks"]["theme"], score, error)) << error;
    EXPECT_GE(score.seconds(), 30.0f);
    EXPECT_LE(score.seconds(), 60.0f);
    MusicSynth synth(score, 48000);
    // Ten seconds are 480000 samples, so the loop below checks 20 windows of 24000. The later
    // RenderSeconds call must begin at the top of the score again, although the synth has already
    // rendered ten seconds.
    SoundClip c = synth.RenderSeconds(10.0f);
    // Every half second holds music (no dropouts), nothing clips, and it is the same each time.
    for (size_t at = 0; at + 24000 <= c.samples.size(); at += 24000) {
        double sum = 0;
        for (size_t i = at; i < at + 24000; ++i) sum += double(c.samples[i]) * c.samples[i];
        EXPECT_GT(std::sqrt(sum / 24000), 0.02) << "quiet at " << double(at) / 48000 << " s";
    }
    int clipped = 0;
    for (float s : c.samples) clipped += std::fabs(s) >= 0.99f || !std::isfinite(s);
    EXPECT_EQ(clipped, 0);
    EXPECT_EQ(synth.RenderSeconds(1.0f).samples,
              std::vector<float>(c.samples.begin(), c.samples.begin() + 48000));
}

TEST(Music, NotesAndBrokenScores) {
    // Equal temperament around A4 = 440: C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.63. A
    // result of 0 stands for text that is not a note.
    EXPECT_NEAR(NoteFrequency("A4"), 440.0f, 1e-3f);
    EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(NoteFrequency("F#3"), 185.0f, 0.01f);
    EXPECT_NEAR(NoteFrequency("Bb5"), 932.33f, 0.01f);
    for (const char* bad : {"H4", "C", "C#", "C44", "c4", ""}) EXPECT_EQ(NoteFrequency(bad), 0.0f) << bad;

    // A printf template whose %s takes the parts. The filled text must fit the 512 bytes of buf:
    // snprintf would cut it short, and parse throws on the cut JSON.
    const char* base =
        R"({"instruments": {"lead": {"kind": "pluck"}, "kick": {"kind": "kick"}}, "parts": [%s]})";
    struct Case {
        const char* parts;
        const char* error;
    } cases[] = {
        {R"({"instrument": "lead", "notes": "C4:1 Q4:1"})", "part 0: \"Q4\" is not a note"},
        {R"({"instrument": "lead", "notes": "C4"})", "part 0: \"C4\" is not NOTE:BEATS"},
        {R"({"instrument": "lead", "notes": "C4:-1"})", "is not NOTE:BEATS"},
        {R"({"instrument": "kick", "notes": "C4:1"})", "a drum strikes with x"},
        {R"({"instrument": "harp", "notes": "C4:1"})", "no instrument named harp"},
        {R"({"instrument": "lead", "notes": "r:4"})", "has no notes"},
    };
    for (const auto& c : cases) {
        char buf[512];
        std::snprintf(buf, sizeof buf, base, c.parts);
        MusicScore s;
        std::string error;
        EXPECT_FALSE(ParseScore(nlohmann::json::parse(buf), s, error)) << c.parts;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.parts << " said: " << error;
    }
    // Parts lay their notes end to end and repeat; the loop ends with the longest part.
    char buf[512];
    std::snprintf(
        buf, sizeof buf, base,
        R"({"instrument": "lead", "notes": "C4+E4:1 r:1 G4:2"}, {"instrument": "kick", "start": 2, "repeat": 3, "notes": "x:1"})");
    MusicScore s;
    std::string error;
    ASSERT_TRUE(ParseScore(nlohmann::json::parse(buf), s, error)) << error;
    // The lead strikes C4 and E4 together at beat 0, rests for a beat and holds G4 from 2 to 4.
    // The kick strikes at 2, 3 and 4 and ends at 5, which sets the length.
    EXPECT_EQ(s.lengthBeats, 5.0);
    std::vector<double> starts;
    for (const auto& n : s.notes) starts.push_back(n.beat);
    EXPECT_EQ(starts, (std::vector<double>{0, 0, 2, 2, 3, 4}));
}

TEST(Wav, WhatIsWrittenReadsBack) {
    SoundClip c{"x", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f}, 22050};
    std::string path = ::testing::TempDir() + "/lumo_wav_test.wav";
    ASSERT_TRUE(WriteWav(path, c));
    SoundClip back;
    ASSERT_TRUE(ReadWav(path, back));
    EXPECT_EQ(back.sampleRate, 22050);
    ASSERT_EQ(back.samples.size(), c.samples.size());
    // The tolerance leaves room for rounding in the file; a 16-bit sample, for one, moves in steps
    // of about 3e-5.
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(back.samples[i], c.samples[i], 1e-4f);
    EXPECT_NEAR(back.samples[5], 1.0f, 1e-4f);  // clamped when written
    LogCapture log;
    EXPECT_FALSE(ReadWav(::testing::TempDir() + "/no_such.wav", back));
}
