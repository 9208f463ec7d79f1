// Renders every sound effect of assets/sounds.json and the first seconds of each music track to
// WAV files, to listen to what the synthesisers make:
//     sample_sound_render [DIR] [MUSIC_SECONDS]     (default docs/sounds, 10 s)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/effect_synth.h"
#include "platform/audio/music_synth.h"
#include "platform/audio/wav.h"
#include "platform/core/assets.h"
#include "platform/scene/scene.h"

using namespace lumo;

int main(int argc, char** argv) {
    std::string dir = argc > 1 ? argv[1] : "docs/sounds";
    float musicSeconds = argc > 2 ? std::strtof(argv[2], nullptr) : 10.0f;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Scene scene;
    Audio& audio = scene.System<Audio>();
    if (audio.LoadEffects(AssetPath("sounds.json")) == 0) return 1;
    int written = 0;
    for (const std::string& name : audio.SoundNames()) {
        auto clip = audio.Clip(name);
        if (!WriteWav(dir + "/" + name + ".wav", *clip)) return 1;
        std::printf("%-16s %5.2f s\n", name.c_str(), double(clip->seconds()));
        ++written;
    }
    // The music: the same synthesiser the game plays, from the top.
    std::string text;
    if (!ReadTextFile(AssetPath("music.json"), text)) return 1;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.contains("tracks")) return 1;
    for (const auto& [name, entry] : doc["tracks"].items()) {
        MusicScore score;
        std::string error;
        if (!ParseScore(entry, score, error)) {
            std::fprintf(stderr, "music %s: %s\n", name.c_str(), error.c_str());
            return 1;
        }
        float loop = score.seconds();
        MusicSynth synth(std::move(score), audio.mixer().sampleRate());
        SoundClip clip = synth.RenderSeconds(musicSeconds);
        if (!WriteWav(dir + "/music_" + name + ".wav", clip)) return 1;
        std::printf("music_%-10s %5.2f s (the loop is %.1f s)\n", name.c_str(), double(clip.seconds()),
                    double(loop));
        ++written;
    }
    std::printf("%d files in %s\n", written, dir.c_str());
    return 0;
}
