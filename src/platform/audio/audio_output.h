#pragma once
#include <string>
#include <string_view>

#include "platform/audio/sound_clip.h"
#include "platform/services/call_recorder.h"

namespace lumo {

class Mixer;

// Where the mixed sound goes. The facility tells its output what it let through after the mixer
// has it, so a device only has to pull blocks and a recording fake only has to write things down.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual const char* name() const = 0;
    virtual void Played(std::string_view sound, const PlayOptions& options) {}
    // "play", "pause", "resume" or "stop", with the track's name.
    virtual void Music(std::string_view what, std::string_view track) {}
    virtual void SetPaused(bool paused) {}
};

// No device: the mixer is never pulled, nothing sounds.
class SilentAudioOutput : public AudioOutput {
  public:
    const char* name() const override { return "none"; }
};

// Records what played, for tests and headless runs: "Play" {name, volume, pitch}, "Music"
// {what, track}, "PauseAll", "ResumeAll". Keeps the last kKeep calls.
class FakeAudio : public AudioOutput, public CallRecorder {
  public:
    static constexpr size_t kKeep = 4096;
    const char* name() const override { return "fake"; }
    void Played(std::string_view sound, const PlayOptions& o) override {
        Keep("Play", {{"name", std::string(sound)}, {"volume", o.volume}, {"pitch", o.pitch}});
    }
    void Music(std::string_view what, std::string_view track) override {
        Keep("Music", {{"what", std::string(what)}, {"track", std::string(track)}});
    }
    void SetPaused(bool paused) override { Keep(paused ? "PauseAll" : "ResumeAll", nullptr); }
    // The names of the effects played, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            if (c.name == "Play") out.push_back(c.args["name"].get<std::string>());
        return out;
    }

  private:
    void Keep(const std::string& what, nlohmann::json args) {
        if (calls.size() >= kKeep) calls.erase(calls.begin(), calls.begin() + kKeep / 4);
        Record(what, std::move(args));
    }
};

}  // namespace lumo
