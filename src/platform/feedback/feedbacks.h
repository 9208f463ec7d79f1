#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/scene.h"
#include "platform/services/haptics.h"

namespace lumo {

class GameObject;

// One thing a feedback sequence does.
struct FeedbackStep {
    enum class Kind { Sound, Haptic, Particles, Punch, Shake };
    Kind kind = Kind::Sound;
    float delay = 0;   // seconds after the step before it (the first: after the sequence starts)
    std::string name;  // the sound or the particle effect
    float volume = 1;  // sound
    float pitch = 1;   // sound
    HapticPulse pulse = HapticPulse::Light;
    Vec3 amount{0.2f};      // punch: the scale added at the swing's peak
    float strength = 0.3f;  // shake: the camera's offset
    float duration = 0.3f;  // punch and shake
    int vibrato = 6;        // punch and shake
};

struct FeedbackSequence {
    std::string name;
    std::vector<FeedbackStep> steps;
    float seconds() const;  // when its last step fires
};

// Named feedback sequences played at an object: a sound, a haptic pulse, a particle effect, a
// punch of the object's scale or a camera shake, each after its delay, in order, on game time
// (`scene.System<Feedbacks>()`). A sequence stops when its object is destroyed. The engine plays
// sounds, pulses and punches itself; particle effects and the camera belong to the game, which
// hooks them in.
class Feedbacks : public SceneSystem {
  public:
    explicit Feedbacks(Scene& scene);

    // {"sequences": {name: [{"delay": s, "sound": NAME, "volume", "pitch"} | {"haptic": "Light"} |
    //  {"particles": NAME} | {"punch": s or [x, y, z], "duration", "vibrato"} |
    //  {"shake": strength, "duration", "vibrato"}, ...]}}. A broken sequence is reported as
    // "file: name: what is wrong" and left out. Returns how many loaded.
    int Load(const std::string& path);
    int Load(const nlohmann::json& doc, const std::string& source);
    static bool ParseSequence(const std::string& name, const nlohmann::json& j, FeedbackSequence& out,
                              std::string& error);
    void Add(FeedbackSequence sequence);
    bool Has(std::string_view name) const;
    const FeedbackSequence* Find(std::string_view name) const;
    std::vector<std::string> Names() const;  // sorted

    // Starts a sequence at `at`; steps with no delay fire now. False (nothing plays) when `at` is
    // null or the name is unknown (logged once per name).
    bool Play(GameObject* at, std::string_view name);
    // Ends every sequence playing at `at` (one name, or all when empty).
    void Stop(GameObject* at, std::string_view name = {});
    int playing() const { return int(running_.size()); }

    // Hooks for what the game owns; a step whose hook is not set does nothing.
    std::function<void(GameObject& at, const std::string& effect)> particles;
    std::function<void(float strength, float duration, int vibrato)> cameraShake;

    // What fired, oldest first ("pickupFeedbacks:sound coin"), the last kKeep, for tests.
    static constexpr size_t kKeep = 64;
    const std::vector<std::string>& fired() const { return fired_; }

    void OnTweens(float dt) override;

  private:
    struct Running {
        const FeedbackSequence* sequence;
        Ref<GameObject> at;
        size_t next = 0;
        float elapsed = 0;
        float due = 0;  // when step `next` fires
    };
    // Fires every step that is due; false once the sequence has run out.
    bool Advance(Running& r);
    void Fire(const FeedbackSequence& s, const FeedbackStep& step, GameObject& at);

    Scene& scene_;
    std::unordered_map<std::string, FeedbackSequence> sequences_;
    std::vector<Running> running_;
    std::vector<Running> walking_;  // the list being advanced; kept so a frame allocates nothing
    std::vector<std::string> warned_;
    std::vector<std::string> fired_;
};

}  // namespace lumo
