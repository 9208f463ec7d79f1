#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/effect_synth.h"
#include "platform/audio/wav.h"
#include "platform/core/assets.h"
#include "sound_features.h"

using namespace lumo;

// The files scripts/render-sounds wrote under docs/sounds, as a listener gets them: one for every
// effect, each heard, not clipped beyond a few samples, within its length and unlike the others,
// and 10 s of clean music.
TEST(RenderedSounds, EveryEffectFileIsHeardUnclippedWithinItsLengthAndUnique) {
    const std::string dir = std::string(LUMO_TEST_DIR) + "/../docs/sounds";
    std::string text;
    ASSERT_TRUE(ReadTextFile(AssetPath("sounds.json"), text));
    nlohmann::json doc = nlohmann::json::parse(text);
    std::vector<std::pair<std::string, Features>> seen;
    for (const auto& [name, entry] : doc["effects"].items()) {
        SoundClip c;
        ASSERT_TRUE(ReadWav(dir + "/" + name + ".wav", c)) << name << ": run scripts/render-sounds";
        EffectParams p;
        std::string error;
        ASSERT_TRUE(ParseEffect(name, entry, p, error)) << error;
        EXPECT_GT(Rms(c), 0.02f) << name << " is (nearly) silent";
        EXPECT_LE(Clipped(c), 3) << name;
        EXPECT_LE(c.seconds(), p.seconds() + 0.01f) << name << " runs past its length";
        // The file is what the data makes now, not an older version of it.
        EXPECT_NEAR(c.seconds(), RenderEffect(p, c.sampleRate).seconds(), 0.001f) << name << " is stale";
        Features f = Describe(c);
        for (const auto& [other, g] : seen)
            EXPECT_GT(Distance(f, g), 0.25f) << name << " sounds like " << other;
        seen.emplace_back(name, f);
    }
    // Nothing left over from an effect that is gone.
    size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        files += e.path().extension() == ".wav" && e.path().filename().string().rfind("music_", 0) != 0;
    EXPECT_EQ(files, seen.size());

    SoundClip music;
    ASSERT_TRUE(ReadWav(dir + "/music_theme.wav", music));
    EXPECT_NEAR(music.seconds(), 10.0f, 0.01f);
    EXPECT_GT(Rms(music), 0.03f);
    EXPECT_EQ(Clipped(music), 0);
}
