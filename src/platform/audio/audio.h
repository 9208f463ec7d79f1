#pragma once
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/scene.h"

namespace lumo {

// The game's sound: effects by name with volume and pitch, one music track, a volume and a mute
// per channel, and a pause of everything while the app is in the background
// (`scene.System<Audio>()`). It starts on a recording fake (FakeAudio) with no device, so headless
// runs and tests see what played; OpenDevice puts it on the sound card.
// Scenario console: `audio mute|unmute effects|music`, `audio volume effects|music V`,
// `audio play NAME [PITCH]`, `audio pauseAll|resumeAll`; the snapshot key "audio".
class Audio : public SceneSystem {
  public:
    explicit Audio(Scene& scene);
    ~Audio() override;

    // --- effects ---
    // Starts one play of a named effect. False when the name is unknown (logged once per name),
    // when effects are muted or everything is paused: such a request is dropped, not kept for later.
    bool Play(std::string_view name, PlayOptions options = {});
    bool HasSound(std::string_view name) const;
    std::vector<std::string> SoundNames() const;  // sorted
    std::shared_ptr<const SoundClip> Clip(std::string_view name) const;

    // --- the music track ---
    // Starts a track from its top; the current track (playing or paused) plays on from where it
    // is. False when the name is unknown. While music is muted the track is still the current one and counts
    // as playing; it sounds again on unmute.
    bool PlayMusic(std::string_view name, PlayOptions options = {});
    void PauseMusic();
    // Plays the current track on from where it was paused; nothing when no track was started.
    void ResumeMusic();
    void StopMusic();
    bool musicPlaying() const { return musicPlaying_; }
    const std::string& musicName() const { return musicName_; }

    // --- channels ---
    void SetVolume(AudioChannel channel, float volume);  // clamped to 0..1
    float volume(AudioChannel channel) const;
    // Muting effects also ends the effects sounding now.
    void SetMuted(AudioChannel channel, bool muted);
    bool muted(AudioChannel channel) const;

    // --- the app going to the background and back ---
    void PauseAll();
    void ResumeAll();
    bool paused() const { return paused_; }

    // --- content ---
    // Reads effect parameter sets ({"effects": {name: {...}}}) and renders them; a broken entry is
    // reported as "file: name: what is wrong" and left out. Returns how many loaded.
    int LoadEffects(const std::string& path);
    int LoadEffects(const nlohmann::json& doc, const std::string& source);
    // Reads music tracks ({"tracks": {name: score}}, see MusicScore); the same reporting.
    int LoadMusic(const std::string& path);
    int LoadMusic(const nlohmann::json& doc, const std::string& source);
    void AddClip(const std::string& name, SoundClip clip);
    void AddMusic(const std::string& name, std::shared_ptr<MusicSource> music);
    bool HasMusic(std::string_view name) const;

    // --- output ---
    // Puts the mixer on the SDL audio device. No device: false, one log line, and silence.
    bool OpenDevice();
    // A fresh recording fake as the output (the default output is one too).
    FakeAudio& UseFake();
    // The current output if it is a recording fake, else null.
    FakeAudio* fake() const;
    const char* outputName() const { return output_->name(); }
    Mixer& mixer() { return mixer_; }

    // The last effects played (oldest first), for the snapshot and tests.
    struct Played {
        std::string name;
        float pitch;
        float volume;
    };
    static constexpr size_t kRecent = 10;
    const std::deque<Played>& recent() const { return recent_; }
    int effectsPlayed() const { return effectsPlayed_; }
    nlohmann::json Snapshot() const;

  private:
    void ApplyGains();
    std::string Command(const std::vector<std::string>& args);

    Mixer mixer_;  // before output_: the device stops pulling before the mixer goes
    std::unique_ptr<AudioOutput> output_;
    std::unordered_map<std::string, std::shared_ptr<const SoundClip>> clips_;
    std::unordered_map<std::string, std::shared_ptr<MusicSource>> music_;
    std::vector<std::string> warnedUnknown_;
    std::deque<Played> recent_;
    int effectsPlayed_ = 0;
    std::string musicName_;
    bool musicPlaying_ = false;
    float volume_[2] = {1.0f, 1.0f};
    bool muted_[2] = {false, false};
    bool paused_ = false;
};

}  // namespace lumo
