/*
 * Turns JSON into named step lists and plays them at objects over time. Load checks each entry
 * through ParseSequence and stores the good ones with Add. Play looks a sequence up and runs
 * Advance once straight away; if steps remain, the run joins running_, and OnTweens carries it on
 * by adding dt and calling Advance again. Advance passes due steps to Fire, which logs a line and
 * then calls audio, haptics, the tween or a game hook. Runs point at table entries rather than
 * copying them, so Add ends the runs of a name before overwriting it.
 */
#include "platform/feedback/feedbacks.h"

#include <algorithm>
#include <cmath>

#include "platform/app/console_registry.h"
#include "platform/audio/audio.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/tween/tween.h"

namespace lumo {

namespace {
// Compares against HapticPulseName, so the match is exact and case-sensitive: "Light" is accepted,
// "light" is not. p is left alone when nothing matches.
bool ParsePulse(const std::string& s, HapticPulse& p) {
    for (HapticPulse c : {HapticPulse::Light, HapticPulse::Medium, HapticPulse::Rigid, HapticPulse::Success})
        if (s == HapticPulseName(c)) {
            p = c;
            return true;
        }
    return false;
}

const char* KindName(FeedbackStep::Kind k) {
    switch (k) {
        case FeedbackStep::Kind::Sound:
            return "sound";
        case FeedbackStep::Kind::Haptic:
            return "haptic";
        case FeedbackStep::Kind::Particles:
            return "particles";
        case FeedbackStep::Kind::Punch:
            return "punch";
        case FeedbackStep::Kind::Shake:
            return "shake";
    }
    return "?";
}
}  // namespace

// Delays are relative to the previous step, so their sum is the last step's time: 0.1, 0.5 and 0
// give 0.6. The duration of a punch or shake is not counted, and an empty sequence gives 0.
float FeedbackSequence::seconds() const {
    float t = 0;
    for (const auto& s : steps) t += s.delay;
    return t;
}

Feedbacks::Feedbacks(Scene& scene) : scene_(scene) {
    // The last steps fired, oldest first ("pickupFeedbacks:sound coin").
    scene.System<ConsoleRegistry>().AddKey("feedbacks", [this] {
        nlohmann::json out = nlohmann::json::array();
        // At most the ten newest lines are shown: with 64 kept, the copy starts at index 54.
        size_t from = fired_.size() > 10 ? fired_.size() - 10 : 0;
        for (size_t i = from; i < fired_.size(); ++i) out.push_back(fired_[i]);
        return out;
    });
}

int Feedbacks::Load(const std::string& path) {
    std::string text;
    if (!ReadTextFile(path, text)) return 0;
    // With exceptions turned off, a syntax error comes back as a discarded value, which is tested
    // next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        LogError("%s: not valid JSON; no feedback sequences", path.c_str());
        return 0;
    }
    return Load(doc, path);
}

// One broken sequence does not stop the others from loading. A name that is already in the table
// is replaced, so loading a second document can override the first.
int Feedbacks::Load(const nlohmann::json& doc, const std::string& source) {
    if (!doc.is_object() || !doc.contains("sequences") || !doc["sequences"].is_object()) {
        LogError("%s: needs an object \"sequences\"; no feedback sequences", source.c_str());
        return 0;
    }
    int n = 0;
    for (const auto& [name, entry] : doc["sequences"].items()) {
        FeedbackSequence s;
        std::string error;
        if (!ParseSequence(name, entry, s, error)) {
            LogError("%s: %s: %s; sequence left out", source.c_str(), name.c_str(), error.c_str());
            continue;
        }
        Add(std::move(s));
        ++n;
    }
    return n;
}

// Stops at the first error and rejects the whole sequence; out may then hold the steps read before
// it, so use it only when this returns true. An empty list is valid and gives a sequence without
// steps.
bool Feedbacks::ParseSequence(const std::string& name, const nlohmann::json& j, FeedbackSequence& out,
                              std::string& error) {
    out = FeedbackSequence{name, {}};
    if (!j.is_array()) {
        error = "is not a list of steps";
        return false;
    }
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& o = j[i];
        std::string at = "step " + std::to_string(i) + ": ";
        if (!o.is_object()) {
            error = at + "is not an object";
            return false;
        }
        FeedbackStep s;
        // An absent key passes and keeps the step's default; a key that is present must be a
        // finite number within lo..hi. On failure it writes the error itself, so the caller only
        // has to return false.
        auto num = [&](const char* key, float& v, float lo, float hi) {
            if (!o.contains(key)) return true;
            if (!o[key].is_number() || !std::isfinite(o[key].get<float>()) || o[key].get<float>() < lo ||
                o[key].get<float>() > hi) {
                error = at + "\"" + key + "\" is not a number in " + std::to_string(lo) + ".." +
                        std::to_string(hi);
                return false;
            }
            v = o[key].get<float>();
            return true;
        };
        // Counting the kinds first lets the chain below take the first match without hiding a
        // second one, and lets its final else assume "shake".
        int kinds = int(o.contains("sound")) + int(o.contains("haptic")) + int(o.contains("particles")) +
                    int(o.contains("punch")) + int(o.contains("shake"));
        if (kinds != 1) {
            error = at + "needs exactly one of sound, haptic, particles, punch, shake";
            return false;
        }
        // num works on floats, so vibrato takes a detour through one and is cut toward zero: 6.9
        // becomes 6. These shared keys are checked for every kind, so a bad "pitch" rejects even a
        // haptic step.
        float vibrato = float(s.vibrato);
        if (!num("delay", s.delay, 0, 30) || !num("volume", s.volume, 0, 1) ||
            !num("pitch", s.pitch, 0.1f, 8) || !num("duration", s.duration, 0.01f, 10) ||
            !num("vibrato", vibrato, 0, 50))
            return false;
        s.vibrato = int(vibrato);
        if (o.contains("sound")) {
            s.kind = FeedbackStep::Kind::Sound;
            if (!o["sound"].is_string() || o["sound"].get<std::string>().empty()) {
                error = at + "\"sound\" is not a name";
                return false;
            }
            s.name = o["sound"].get<std::string>();
        } else if (o.contains("haptic")) {
            s.kind = FeedbackStep::Kind::Haptic;
            if (!o["haptic"].is_string() || !ParsePulse(o["haptic"].get<std::string>(), s.pulse)) {
                error = at + "\"haptic\" is none of Light, Medium, Rigid, Success";
                return false;
            }
        } else if (o.contains("particles")) {
            s.kind = FeedbackStep::Kind::Particles;
            if (!o["particles"].is_string() || o["particles"].get<std::string>().empty()) {
                error = at + "\"particles\" is not a name";
                return false;
            }
            s.name = o["particles"].get<std::string>();
        } else if (o.contains("punch")) {
            s.kind = FeedbackStep::Kind::Punch;
            const auto& p = o["punch"];
            // A single number scales all axes alike: 0.2 becomes (0.2, 0.2, 0.2). Negative values
            // are allowed down to -5.
            if (p.is_number() && std::isfinite(p.get<float>()) && std::fabs(p.get<float>()) <= 5) {
                // The array form below needs no separate finite test, because infinity and NaN
                // both fail the "<= 5" comparison.
                s.amount = Vec3(p.get<float>());
            } else if (p.is_array() && p.size() == 3 && p[0].is_number() && p[1].is_number() &&
                       p[2].is_number() && std::fabs(p[0].get<float>()) <= 5 &&
                       std::fabs(p[1].get<float>()) <= 5 && std::fabs(p[2].get<float>()) <= 5) {
                s.amount = Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
            } else {
                error = at + "\"punch\" is not a number or [x, y, z] within 5";
                return false;
            }
        } else {
            s.kind = FeedbackStep::Kind::Shake;
            if (!o["shake"].is_number() || !std::isfinite(o["shake"].get<float>()) ||
                o["shake"].get<float>() < 0 || o["shake"].get<float>() > 5) {
                error = at + "\"shake\" is not a strength in 0..5";
                return false;
            }
            s.strength = o["shake"].get<float>();
        }
        out.steps.push_back(std::move(s));
    }
    return true;
}

void Feedbacks::Add(FeedbackSequence sequence) {
    std::string name = sequence.name;
    // A running sequence points into the table: stop those of a name being replaced.
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [&](const Running& r) { return r.sequence->name == name; }),
                   running_.end());
    sequences_[name] = std::move(sequence);
}

bool Feedbacks::Has(std::string_view name) const {
    // The map is keyed by std::string without transparent lookup, so the view has to be copied
    // into a string.
    return sequences_.count(std::string(name)) != 0;
}

const FeedbackSequence* Feedbacks::Find(std::string_view name) const {
    auto it = sequences_.find(std::string(name));
    return it == sequences_.end() ? nullptr : &it->second;
}

std::vector<std::string> Feedbacks::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, s] : sequences_) out.push_back(name);
    // An unordered_map has no dependable order, so the names are sorted for a stable result.
    std::sort(out.begin(), out.end());
    return out;
}

bool Feedbacks::Play(GameObject* at, std::string_view name) {
    if (!at) return false;
    const FeedbackSequence* s = Find(name);
    if (!s) {
        std::string n(name);
        // Only the warning is limited to once per name; the lookup is repeated on each call, so a
        // name added later will play.
        if (std::find(warned_.begin(), warned_.end(), n) == warned_.end()) {
            warned_.push_back(n);
            LogWarn("feedbacks: no sequence named '%s'", n.c_str());
        }
        return false;
    }
    // The clock starts at 0 and the first step is due after its own delay. Advancing at once fires
    // zero-delay steps inside this call, and a sequence that finishes here is never stored. An
    // empty one fires nothing but still returns true.
    Running r{s, Ref<GameObject>(at), 0, 0, s->steps.empty() ? 0 : s->steps[0].delay};
    if (Advance(r)) running_.push_back(r);
    return true;
}

void Feedbacks::Stop(GameObject* at, std::string_view name) {
    running_.erase(std::remove_if(running_.begin(), running_.end(),
                                  [&](const Running& r) {
                                      // Compares the live object, so a run whose object is gone
                                      // reads as null and does not match a living `at`.
                                      return r.at.Get() == at && (name.empty() || r.sequence->name == name);
                                  }),
                   running_.end());
}

bool Feedbacks::Advance(Running& r) {
    const auto& steps = r.sequence->steps;
    // One long frame can fire several steps: delays 0, 0.5 and 0.2 are due at 0, 0.5 and 0.7, so
    // an elapsed time of 1.0 fires all three in order. The small margin absorbs rounding in the
    // summed frame times.
    while (r.next < steps.size() && r.elapsed + 1e-6f >= r.due) {
        // Looked up again before each step, because the step just fired may have destroyed the
        // object.
        GameObject* go = r.at.Get();
        if (!go) return false;
        Fire(*r.sequence, steps[r.next], *go);
        // Adds to the planned time, not to elapsed, so a late frame does not push later steps
        // back.
        if (++r.next < steps.size()) r.due += steps[r.next].delay;
    }
    return r.next < steps.size() && r.at;
}

void Feedbacks::OnTweens(float dt) {
    if (running_.empty()) return;
    // A step may start another sequence (or stop one); walk a snapshot of the list by index.
    walking_.clear();
    walking_.swap(running_);
    for (auto& r : walking_) {
        r.elapsed += dt;
        // Only unfinished runs go back on the list. A sequence started by a step here joins
        // running_ directly and gets its first dt on the next call.
        if (Advance(r)) running_.push_back(r);
    }
}

void Feedbacks::Fire(const FeedbackSequence& s, const FeedbackStep& step, GameObject& at) {
    std::string line = s.name + ":" + KindName(step.kind);
    if (!step.name.empty()) line += " " + step.name;
    // Drops the oldest line before adding one, so the log never exceeds kKeep.
    if (fired_.size() >= kKeep) fired_.erase(fired_.begin());
    // Logged before the dispatch, so a step is recorded even when its system or hook is absent and
    // nothing plays.
    fired_.push_back(line);
    switch (step.kind) {
        case FeedbackStep::Kind::Sound:
            if (auto* audio = scene_.FindSystem<Audio>()) audio->Play(step.name, {step.volume, step.pitch});
            break;
        case FeedbackStep::Kind::Haptic:
            if (auto* services = scene_.FindSystem<Services>()) services->haptics().Play(step.pulse);
            break;
        case FeedbackStep::Kind::Particles:
            if (particles) particles(at, step.name);
            break;
        case FeedbackStep::Kind::Punch:
            Tween::PunchScale(at.transform(), step.amount, step.duration, step.vibrato, 1.0f);
            break;
        case FeedbackStep::Kind::Shake:
            if (cameraShake) cameraShake(step.strength, step.duration, step.vibrato);
            break;
    }
}

}  // namespace lumo
