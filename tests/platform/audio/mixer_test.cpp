/*
 * Judges the mixer by the samples it writes: tests play clips of one constant value, render blocks
 * and compare single samples with sums worked out by hand. The first group drives a bare Mixer;
 * the AudioTest group goes through the Audio system of a Scene and renders that system's mixer, so
 * volume, mute and pause can be read off the output. The last two tests ask for a real output
 * device. Rendering moves the voices on, so the order of plays and renders matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/audio/mixer.h"
#include "support/log_capture.h"

using namespace lumo;

namespace {
constexpr int kRate = 48000;

// With equal samples and the mixer's own rate, a play at pitch 1 adds value times volume to the
// output for length frames.
std::shared_ptr<const SoundClip> Constant(float value, size_t length) {
    auto c = std::make_shared<SoundClip>();
    c->samples.assign(length, value);
    c->sampleRate = kRate;
    return c;
}

std::vector<float> Render(Mixer& m, int frames) {
    // Prefilled with 123 so that a mixer that adds to the buffer, or leaves part of it unwritten,
    // fails the comparisons.
    std::vector<float> out(size_t(frames), 123.0f);
    m.Render(out.data(), frames);
    return out;
}

// How many samples of a block are audible (the length of what played).
size_t Sounding(const std::vector<float>& s) {
    size_t last = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::fabs(s[i]) > 1e-6f) last = i + 1;
    return last;
}

// A steady tone of the music channel, so tests can tell it from the effects.
struct SteadyMusic : MusicSource {
    float value = 0.25f;
    int restarts = 0;
    void Render(float* out, int frames, int) override {
        for (int i = 0; i < frames; ++i) out[i] += value;
    }
    void Restart() override { ++restarts; }
};
}  // namespace

TEST(Mixer, QuietVoicesAddExactlyAndLoudSumsStayInsideFullScale) {
    Mixer m(kRate);
    m.Play(Constant(0.2f, 100), 1.0f, 1.0f);
    m.Play(Constant(0.3f, 100), 1.0f, 1.0f);
    auto quiet = Render(m, 50);
    EXPECT_NEAR(quiet[10], 0.5f, 1e-6f);

    // Two voices at full scale (and one far beyond): bent below 1, never wrapped, order kept.
    Mixer loud(kRate);
    loud.Play(Constant(0.95f, 100), 1.0f, 1.0f);
    loud.Play(Constant(0.95f, 100), 1.0f, 1.0f);
    auto s = Render(loud, 50);
    EXPECT_GT(s[10], 0.9f);
    EXPECT_LE(s[10], 1.0f);
    Mixer negative(kRate);
    negative.Play(Constant(-1.0f, 100), 4.0f, 1.0f);
    negative.Play(Constant(-1.0f, 100), 4.0f, 1.0f);
    EXPECT_GE(Render(negative, 50)[10], -1.0f);
    // The curve is still rising between 1.5 and 3.0, so louder input stays louder; NaN becomes
    // silence.
    EXPECT_LT(Mixer::Limit(1.5f), Mixer::Limit(3.0f));
    EXPECT_EQ(Mixer::Limit(std::nanf("")), 0.0f);
}

TEST(Mixer, TheVoiceLimitDropsTheOldestVoice) {
    Mixer m(kRate, 4);
    m.Play(Constant(0.1f, 1000), 1.0f, 1.0f);  // the oldest, to be dropped
    // Five plays for four places leave 4 * 0.01 = 0.04. Had the 0.1 voice stayed in place of a
    // quiet one, the sum would be 0.13.
    for (int i = 0; i < 4; ++i) m.Play(Constant(0.01f, 1000), 1.0f, 1.0f);
    EXPECT_EQ(m.activeVoices(), 4);
    EXPECT_NEAR(Render(m, 10)[0], 0.04f, 1e-6f);

    // Once the old ones are under way, the next new one replaces the first of them.
    Mixer n(kRate, 2);
    n.Play(Constant(0.1f, 1000), 1.0f, 1.0f);
    n.Play(Constant(0.2f, 1000), 1.0f, 1.0f);
    Render(n, 10);
    n.Play(Constant(0.4f, 1000), 1.0f, 1.0f);
    EXPECT_NEAR(Render(n, 10)[0], 0.6f, 1e-6f);
}

TEST(Mixer, PitchChangesHowLongAPlayLasts) {
    struct Case {
        float pitch;
        size_t length;
    } cases[] = {{1.0f, 1000}, {2.0f, 500}, {0.5f, 2000}, {1.5f, 667}};
    for (const auto& c : cases) {
        Mixer m(kRate);
        m.Play(Constant(0.5f, 1000), 1.0f, c.pitch);
        // The expected length is 1000 / pitch, so 1.5 gives 666.7, rounded to 667. 3000 frames
        // outlast even the slowest play of 2000, so the voice must be gone afterwards.
        auto s = Render(m, 3000);
        EXPECT_NEAR(double(Sounding(s)), double(c.length), 2.0) << "pitch " << c.pitch;
        EXPECT_EQ(m.activeVoices(), 0) << "pitch " << c.pitch;
    }
    // A ramp played an octave up reads every other sample.
    auto ramp = std::make_shared<SoundClip>();
    for (int i = 0; i < 100; ++i) ramp->samples.push_back(float(i) / 200.0f);
    Mixer m(kRate);
    m.Play(ramp, 1.0f, 2.0f);
    auto s = Render(m, 10);
    // Frame 3 at pitch 2 reads sample 3 * 2 = 6, which holds 6 / 200 = 0.03. The ramp leaves
    // sampleRate at its default, so this holds only while that default matches kRate.
    EXPECT_NEAR(s[3], 6.0f / 200.0f, 1e-6f);
}

TEST(Mixer, BadPlaysAreIgnored) {
    // In order: no clip, no samples, a pitch that would not advance, a pitch that is not a number,
    // and zero volume. Voices are counted before any rendering, so a play that was accepted and
    // only dropped later would show.
    Mixer m(kRate);
    m.Play(nullptr, 1.0f, 1.0f);
    m.Play(Constant(0.5f, 0), 1.0f, 1.0f);
    m.Play(Constant(0.5f, 10), 1.0f, 0.0f);
    m.Play(Constant(0.5f, 10), 1.0f, std::nanf(""));
    m.Play(Constant(0.5f, 10), 0.0f, 1.0f);
    EXPECT_EQ(m.activeVoices(), 0);
    EXPECT_EQ(Sounding(Render(m, 20)), 0u);
}

// scene must be declared before audio, which refers to a system inside it. The fixture keeps its
// own pointer to the music so that tests can read restarts. The beep is 4800 samples of 0.1, a
// tenth of a second.
struct AudioTest : ::testing::Test {
    Scene scene;
    Audio& audio = scene.System<Audio>();
    std::shared_ptr<SteadyMusic> music = std::make_shared<SteadyMusic>();
    void SetUp() override {
        audio.AddClip("beep", SoundClip{"", std::vector<float>(4800, 0.1f), kRate});
        audio.AddMusic("song", music);
    }
    // Each call also moves the voices on by 16 frames, so a beep at pitch 1 lasts for 300 calls.
    float Sample() { return Render(audio.mixer(), 16)[8]; }
};

TEST_F(AudioTest, VolumeAndMuteArePerChannel) {
    ASSERT_TRUE(audio.PlayMusic("song"));
    ASSERT_TRUE(audio.Play("beep", {0.5f, 1.0f}));
    EXPECT_NEAR(Sample(), 0.25f + 0.05f, 1e-6f);

    // Channel volume multiplies with the play's own and reaches sounds already under way: the beep
    // gives 0.1 * 0.5 * 0.5 = 0.025, the music 0.25 * 0.2 = 0.05.
    audio.SetVolume(AudioChannel::Effects, 0.5f);
    audio.SetVolume(AudioChannel::Music, 0.2f);
    EXPECT_NEAR(Sample(), 0.05f + 0.025f, 1e-6f);

    // Muting effects ends them and leaves the music; muting music leaves the effects.
    audio.SetMuted(AudioChannel::Effects, true);
    EXPECT_NEAR(Sample(), 0.05f, 1e-6f);
    EXPECT_TRUE(audio.musicPlaying());
    audio.SetMuted(AudioChannel::Effects, false);
    audio.SetMuted(AudioChannel::Music, true);
    audio.Play("beep");
    // Only the new beep is heard, at 0.1 * 0.5. Had the one ended by muting come back, it would
    // add another 0.025.
    EXPECT_NEAR(Sample(), 0.05f, 1e-6f);
    EXPECT_TRUE(audio.musicPlaying());  // still the current track, heard again on unmute
    audio.SetMuted(AudioChannel::Music, false);
    EXPECT_NEAR(Sample(), 0.05f + 0.05f, 1e-6f);

    audio.SetVolume(AudioChannel::Effects, 7.0f);
    EXPECT_EQ(audio.volume(AudioChannel::Effects), 1.0f);
    audio.SetVolume(AudioChannel::Music, std::nanf(""));
    EXPECT_EQ(audio.volume(AudioChannel::Music), 0.0f);
}

TEST_F(AudioTest, SoundsAskedForWhileMutedArePlayedNeitherThenNorLater) {
    audio.SetMuted(AudioChannel::Effects, true);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(audio.Play("beep"));
    audio.SetMuted(AudioChannel::Effects, false);
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
    EXPECT_EQ(Sample(), 0.0f);
    EXPECT_EQ(audio.effectsPlayed(), 0);
    EXPECT_TRUE(audio.fake()->Sounds().empty());
    // The same holds for the background: nothing queues up to burst out on return.
    audio.PauseAll();
    EXPECT_FALSE(audio.Play("beep"));
    audio.ResumeAll();
    EXPECT_EQ(audio.mixer().activeVoices(), 0);
}

TEST_F(AudioTest, PauseAllHoldsEverythingWhereItIsAndResumeAllGoesOn) {
    audio.PlayMusic("song");
    audio.Play("beep");
    Render(audio.mixer(), 4000);  // 800 samples of the beep left
    audio.PauseAll();
    EXPECT_EQ(Sample(), 0.0f);
    // The paused blocks use up nothing: the beep's last 800 samples are still due after ResumeAll,
    // so it sounds at frame 790 and is over by 810.
    EXPECT_EQ(Sounding(Render(audio.mixer(), 2000)), 0u);
    audio.ResumeAll();
    auto s = Render(audio.mixer(), 2000);
    EXPECT_NEAR(s[0], 0.35f, 1e-6f);
    EXPECT_NEAR(s[790], 0.35f, 1e-6f);
    EXPECT_NEAR(s[810], 0.25f, 1e-6f);
    EXPECT_EQ(audio.fake()->Names(), (std::vector<std::string>{"Music", "Play", "PauseAll", "ResumeAll"}));
}

TEST_F(AudioTest, TheMusicTrackPausesResumesAndRestartsOnlyWhenChanged) {
    audio.ResumeMusic();  // nothing started yet
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_TRUE(audio.PlayMusic("song"));
    EXPECT_EQ(music->restarts, 1);
    audio.PauseMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(Sample(), 0.0f);
    audio.ResumeMusic();
    EXPECT_TRUE(audio.musicPlaying());
    EXPECT_NEAR(Sample(), 0.25f, 1e-6f);
    audio.PauseMusic();
    audio.PlayMusic("song");  // the same track plays on, not from the top
    EXPECT_EQ(music->restarts, 1);
    auto other = std::make_shared<SteadyMusic>();
    audio.AddMusic("other", other);
    audio.PlayMusic("other");
    EXPECT_EQ(other->restarts, 1);
    EXPECT_EQ(audio.musicName(), "other");
    {
        LogCapture log;
        EXPECT_FALSE(audio.PlayMusic("missing"));
        EXPECT_TRUE(log.Contains("no music named 'missing'"));
    }
    EXPECT_EQ(audio.musicName(), "other");
    audio.StopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(Sample(), 0.0f);
}

TEST_F(AudioTest, UnknownNamesAreReportedOnceAndOddOptionsAreTamed) {
    LogCapture log;
    EXPECT_FALSE(audio.Play("nope"));
    EXPECT_FALSE(audio.Play("nope"));
    int said = 0;
    for (const auto& l : log.lines) said += l.find("no sound named 'nope'") != std::string::npos;
    EXPECT_EQ(said, 1);
    // A NaN volume and a negative pitch both fall back to 1 and the play goes ahead. The two
    // refused plays do not appear in recent().
    EXPECT_TRUE(audio.Play("beep", {std::nanf(""), -3.0f}));
    ASSERT_EQ(audio.recent().size(), 1u);
    EXPECT_EQ(audio.recent().back().pitch, 1.0f);
    EXPECT_EQ(audio.recent().back().volume, 1.0f);
}

TEST_F(AudioTest, TheSnapshotHoldsTheLastTenEffectsWithTheirPitch) {
    // The pitches run from 1.0 to 2.1. The last ten plays start at i = 2, hence 1.2 at the front,
    // while effectsPlayed still counts all 12.
    for (int i = 0; i < 12; ++i) audio.Play("beep", {1.0f, 1.0f + 0.1f * float(i)});
    audio.PlayMusic("song");
    audio.SetMuted(AudioChannel::Music, true);
    nlohmann::json s = audio.Snapshot();
    ASSERT_EQ(s["effects"].size(), 10u);
    EXPECT_NEAR(s["pitches"].front().get<float>(), 1.2f, 1e-4f);
    EXPECT_NEAR(s["pitches"].back().get<float>(), 2.1f, 1e-4f);
    EXPECT_EQ(s["effectsPlayed"], 12);
    EXPECT_EQ(s["musicPlaying"], true);
    EXPECT_EQ(s["musicMuted"], true);
    EXPECT_EQ(s["music"], "song");
    EXPECT_EQ(s["output"], "fake");
}

TEST(AudioDevice, NoDeviceMeansSilenceAndOneLine) {
    // The tests run on SDL's dummy driver, which opens; a driver that is not there does not.
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer from getenv; afterwards was only tells
    // whether the variable was set.
    std::string saved = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        Scene scene;
        Audio& audio = scene.System<Audio>();
        // Capturing starts once Audio exists, so the single line counted comes from OpenDevice.
        LogCapture log;
        EXPECT_FALSE(audio.OpenDevice());
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Contains("no sound device"));
        EXPECT_STREQ(audio.outputName(), "fake");
        audio.AddClip("beep", SoundClip{"", std::vector<float>(10, 0.1f), kRate});
        EXPECT_TRUE(audio.Play("beep"));
    }
    if (was)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, OnTheDummyDriverTheDevicePullsTheMixerUntilTheSceneGoes) {
    Scene scene;
    Audio& audio = scene.System<Audio>();
    if (!audio.OpenDevice()) GTEST_SKIP() << "no SDL audio driver here";
    EXPECT_STREQ(audio.outputName(), "sdl");
    EXPECT_EQ(audio.fake(), nullptr);
    audio.AddClip("beep", SoundClip{"", std::vector<float>(480, 0.1f), kRate});
    // Each play lasts 10 ms or less and is made with the device open. The count is of plays
    // accepted, however many voices the mixer keeps. The device is still open when the scene is
    // destroyed at the end, so its shutdown is exercised too.
    for (int i = 0; i < 40; ++i) audio.Play("beep", {1.0f, 1.0f + 0.01f * float(i)});
    audio.PauseAll();
    audio.ResumeAll();
    EXPECT_EQ(audio.effectsPlayed(), 40);
}
