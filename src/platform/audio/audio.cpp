/*
 * Keeps the game's named clips and music tracks, and decides which requests reach the mixer. JSON
 * is rendered or turned into synths at load time, so playing only looks up a name and hands over a
 * shared pointer. Each accepted change goes to the mixer first and is then reported to the current
 * output, which may be a recording fake or the sound card. Volumes, mutes and the pause live here
 * and are pushed down as gains and flags. Console commands go through the same public methods as
 * game code.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/app/console_registry.h"
#include "platform/audio/effect_synth.h"
#include "platform/audio/music_synth.h"
#include "platform/audio/sdl_audio_output.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"

namespace lumo {

namespace {
// Gives the slot in volume_ and muted_. ApplyGains, Play and Snapshot use 0 for effects and 1 for
// music directly, so this order must stay in step with them.
int Index(AudioChannel c) {
    return c == AudioChannel::Music ? 1 : 0;
}

// Leaves c untouched on failure, so a caller may read it only after a true result.
bool ParseChannel(const std::string& s, AudioChannel& c) {
    if (s == "effects")
        c = AudioChannel::Effects;
    else if (s == "music")
        c = AudioChannel::Music;
    else
        return false;
    return true;
}

// Two decimals, as a double so the snapshot reads 1.3 and not 1.2999999523.
double Round2(float v) {
    return std::round(double(v) * 100.0) / 100.0;
}
}  // namespace

Audio::Audio(Scene& scene) : output_(std::make_unique<FakeAudio>()) {
    ConsoleRegistry& console = scene.System<ConsoleRegistry>();
    console.AddCommand(
        "audio", [this](const std::vector<std::string>& args, const std::string&) { return Command(args); });
    console.AddKey("audio", [this] { return Snapshot(); });
}

// Members are destroyed in reverse order of declaration, and clips_ and music_ are declared after
// output_. Without the explicit reset they would go first, while a device could still be pulling.
Audio::~Audio() {
    // The device thread must stop pulling before the clips and tracks it reads go.
    output_.reset();
}

bool Audio::Play(std::string_view name, PlayOptions options) {
    // Tested before the lookup, so an unknown name asked for while muted or paused is neither
    // logged nor marked as warned about.
    if (muted_[0] || paused_) return false;
    auto it = clips_.find(std::string(name));
    if (it == clips_.end()) {
        std::string n(name);
        if (std::find(warnedUnknown_.begin(), warnedUnknown_.end(), n) == warnedUnknown_.end()) {
            warnedUnknown_.push_back(n);
            LogWarn("audio: no sound named '%s'", n.c_str());
        }
        return false;
    }
    // A pitch of zero, below zero, NaN or infinity falls back to normal speed. Volume needs its
    // own finite test because std::clamp passes NaN through; a finite -0.5 becomes 0 and 3 becomes
    // 1.
    if (!std::isfinite(options.pitch) || options.pitch <= 0) options.pitch = 1.0f;
    if (!std::isfinite(options.volume)) options.volume = 1.0f;
    options.volume = std::clamp(options.volume, 0.0f, 1.0f);
    mixer_.Play(it->second, options.volume, options.pitch);
    // Stores the cleaned-up values, not the requested ones. With kRecent at 10, the eleventh play
    // pushes out the oldest entry, while effectsPlayed_ keeps counting.
    recent_.push_back({it->first, options.pitch, options.volume});
    if (recent_.size() > kRecent) recent_.pop_front();
    ++effectsPlayed_;
    output_->Played(it->first, options);
    return true;
}

bool Audio::HasSound(std::string_view name) const {
    return clips_.count(std::string(name)) != 0;
}

std::vector<std::string> Audio::SoundNames() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) out.push_back(name);
    // The map is unordered, so without sorting the order could differ between builds.
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<const SoundClip> Audio::Clip(std::string_view name) const {
    auto it = clips_.find(std::string(name));
    return it == clips_.end() ? nullptr : it->second;
}

bool Audio::PlayMusic(std::string_view name, PlayOptions options) {
    auto it = music_.find(std::string(name));
    if (it == music_.end()) {
        LogWarn("audio: no music named '%.*s'", int(name.size()), name.data());
        return false;
    }
    float v = std::isfinite(options.volume) ? std::clamp(options.volume, 0.0f, 1.0f) : 1.0f;
    // Asking for the current track again skips the restart and only applies the new volume and the
    // playing flag. If it was paused, the output hears "play" rather than "resume"; if it was
    // already playing, the output hears nothing.
    bool changed = musicName_ != name;
    if (changed) {
        // Swapped in stopped, so the audio thread never renders a half-restarted track.
        mixer_.SetMusic(nullptr, v);
        // Must come after the mixer has let go of its track and before the new one is handed over.
        // musicName_ is updated here too, so it names the track that was rewound.
        it->second->Restart();
        musicName_ = it->first;
    }
    mixer_.SetMusic(it->second, v);
    mixer_.SetMusicPlaying(true);
    if (changed || !musicPlaying_) output_->Music("play", musicName_);
    musicPlaying_ = true;
    return true;
}

void Audio::PauseMusic() {
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    mixer_.SetMusicPlaying(false);
    output_->Music("pause", musicName_);
}

// An empty musicName_ means no current track. StopMusic clears the name, so a stopped track cannot
// be resumed, only started again with PlayMusic.
void Audio::ResumeMusic() {
    if (musicPlaying_ || musicName_.empty()) return;
    musicPlaying_ = true;
    mixer_.SetMusicPlaying(true);
    output_->Music("resume", musicName_);
}

void Audio::StopMusic() {
    if (musicName_.empty()) return;
    // Reported before the name is cleared, because the output needs the name of the track that is
    // ending.
    output_->Music("stop", musicName_);
    musicPlaying_ = false;
    musicName_.clear();
    mixer_.SetMusic(nullptr, 1.0f);
}

void Audio::SetVolume(AudioChannel channel, float volume) {
    // A NaN or infinite channel volume becomes silence, whereas Play and PlayMusic turn a
    // non-finite volume into full volume.
    volume_[Index(channel)] = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyGains();
}

float Audio::volume(AudioChannel channel) const {
    return volume_[Index(channel)];
}

void Audio::SetMuted(AudioChannel channel, bool muted) {
    muted_[Index(channel)] = muted;
    // Effects are ended outright, so unmuting does not bring back the tail of an old sound. Music
    // is only turned down to zero gain and stays the current track.
    if (muted && channel == AudioChannel::Effects) mixer_.StopEffects();
    ApplyGains();
}

bool Audio::muted(AudioChannel channel) const {
    return muted_[Index(channel)];
}

// Muting overrides the gain but leaves volume_ alone. A music volume of 0.4 gives gain 0 while
// muted and 0.4 again after unmuting, and a volume set during the mute takes effect then.
void Audio::ApplyGains() {
    mixer_.SetGain(AudioChannel::Effects, muted_[0] ? 0.0f : volume_[0]);
    mixer_.SetGain(AudioChannel::Music, muted_[1] ? 0.0f : volume_[1]);
}

void Audio::PauseAll() {
    // Pauses do not nest: a second call does nothing, and one ResumeAll undoes any number of them.
    // musicPlaying_ is left alone, so a track paused by PauseMusic stays paused afterwards.
    if (paused_) return;
    paused_ = true;
    mixer_.SetPaused(true);
    output_->SetPaused(true);
}

void Audio::ResumeAll() {
    if (!paused_) return;
    paused_ = false;
    mixer_.SetPaused(false);
    output_->SetPaused(false);
}

int Audio::LoadEffects(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) return 0;
    // The false argument turns off exceptions, so bad syntax comes back as a discarded value to
    // test instead of a throw.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        LogError("%s: not valid JSON; no sound effects", path.c_str());
        return 0;
    }
    return LoadEffects(doc, path);
}

int Audio::LoadEffects(const nlohmann::json& doc, const std::string& source) {
    // The order matters: doc is const, and operator[] on a const object must not be given a
    // missing key, so contains has to come first.
    if (!doc.is_object() || !doc.contains("effects") || !doc["effects"].is_object()) {
        LogError("%s: needs an object \"effects\"; no sound effects", source.c_str());
        return 0;
    }
    int loaded = 0;
    for (const auto& [name, entry] : doc["effects"].items()) {
        EffectParams params;
        std::string error;
        if (!ParseEffect(name, entry, params, error)) {
            LogError("%s: %s: %s; sound left out", source.c_str(), name.c_str(), error.c_str());
            // One bad entry costs only itself; the remaining entries still load and only the good
            // ones are counted.
            continue;
        }
        // Rendered at the mixer's sample rate, so that rate must be settled before content is
        // loaded.
        AddClip(name, RenderEffect(params, mixer_.sampleRate()));
        ++loaded;
    }
    return loaded;
}

int Audio::LoadMusic(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) return 0;
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        LogError("%s: not valid JSON; no music", path.c_str());
        return 0;
    }
    return LoadMusic(doc, path);
}

int Audio::LoadMusic(const nlohmann::json& doc, const std::string& source) {
    if (!doc.is_object() || !doc.contains("tracks") || !doc["tracks"].is_object()) {
        LogError("%s: needs an object \"tracks\"; no music", source.c_str());
        return 0;
    }
    int loaded = 0;
    for (const auto& [name, entry] : doc["tracks"].items()) {
        MusicScore score;
        std::string error;
        if (!ParseScore(entry, score, error)) {
            LogError("%s: %s: %s; track left out", source.c_str(), name.c_str(), error.c_str());
            continue;
        }
        AddMusic(name, std::make_shared<MusicSynth>(std::move(score), mixer_.sampleRate()));
        ++loaded;
    }
    return loaded;
}

void Audio::AddClip(const std::string& name, SoundClip clip) {
    clip.name = name;
    // Loading a name again replaces its clip. Anyone still holding the old shared pointer keeps
    // the old samples alive.
    clips_[name] = std::make_shared<const SoundClip>(std::move(clip));
}

void Audio::AddMusic(const std::string& name, std::shared_ptr<MusicSource> music) {
    // Null is dropped here, which lets PlayMusic use a found entry without checking it.
    if (music) music_[name] = std::move(music);
}

bool Audio::HasMusic(std::string_view name) const {
    return music_.count(std::string(name)) != 0;
}

bool Audio::OpenDevice() {
    auto device = std::make_unique<SdlAudioOutput>(mixer_);
    // On failure the previous output stays in place, so output_ is never null and later calls
    // still have somewhere to report.
    if (!device->Open()) return false;
    output_ = std::move(device);
    // The new output has not heard earlier pauses, so it is given the current state, for example
    // when the device is opened while the app is paused.
    output_->SetPaused(paused_);
    return true;
}

// The returned reference is valid only until output_ is replaced by OpenDevice or another UseFake.
// Calls recorded by an earlier fake go with it.
FakeAudio& Audio::UseFake() {
    auto fake = std::make_unique<FakeAudio>();
    FakeAudio& ref = *fake;
    output_ = std::move(fake);
    return ref;
}

FakeAudio* Audio::fake() const {
    return dynamic_cast<FakeAudio*>(output_.get());
}

nlohmann::json Audio::Snapshot() const {
    // The two arrays run in parallel: the pitch at position i belongs to the effect name at
    // position i.
    nlohmann::json names = nlohmann::json::array(), pitches = nlohmann::json::array();
    for (const auto& p : recent_) {
        names.push_back(p.name);
        pitches.push_back(Round2(p.pitch));
    }
    return {{"output", output_->name()},
            {"music", musicName_},
            {"musicPlaying", musicPlaying_},
            {"musicMuted", muted_[1]},
            {"musicVolume", Round2(volume_[1])},
            {"effectsMuted", muted_[0]},
            {"effectsVolume", Round2(volume_[0])},
            {"paused", paused_},
            {"effectsPlayed", effectsPlayed_},
            {"effects", names},
            {"pitches", pitches}};
}

// An empty string means the command was accepted; other results are messages for the console. A
// known verb with the wrong number of arguments or a bad channel falls through to the usage text.
std::string Audio::Command(const std::vector<std::string>& args) {
    const char* usage =
        "usage: audio mute|unmute effects|music, audio volume effects|music V, audio play NAME [PITCH], "
        "audio pauseAll|resumeAll";
    if (args.empty()) return usage;
    AudioChannel channel;
    const std::string& verb = args[0];
    if ((verb == "mute" || verb == "unmute") && args.size() == 2 && ParseChannel(args[1], channel)) {
        SetMuted(channel, verb == "mute");
        return "";
    }
    if (verb == "volume" && args.size() == 3 && ParseChannel(args[1], channel)) {
        char* end = nullptr;
        float v = std::strtof(args[2].c_str(), &end);
        // The whole argument must be a number. An empty string leaves end at its start, and "0.5x"
        // leaves it on the x, so both are refused.
        if (end == args[2].c_str() || *end != '\0' || !std::isfinite(v)) return "audio volume: not a number";
        SetVolume(channel, v);
        return "";
    }
    if (verb == "play" && (args.size() == 2 || args.size() == 3)) {
        PlayOptions o;
        if (args.size() == 3) {
            char* end = nullptr;
            o.pitch = std::strtof(args[2].c_str(), &end);
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // values.
            if (end == args[2].c_str() || *end != '\0' || !(o.pitch > 0)) return "audio play: bad pitch";
        }
        if (!HasSound(args[1])) return "audio play: no sound named " + args[1];
        Play(args[1], o);
        return "";
    }
    if (verb == "pauseAll" && args.size() == 1) {
        PauseAll();
        return "";
    }
    if (verb == "resumeAll" && args.size() == 1) {
        ResumeAll();
        return "";
    }
    return usage;
}

}  // namespace lumo
