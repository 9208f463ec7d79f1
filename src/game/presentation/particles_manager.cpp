/*
 * Turns requests for effects into spawned objects, by direct call, by name from the console, or by
 * name from feedback sequences. Awake publishes Instance, fills in templates the scene left empty
 * and registers the two named routes, both of which end in SpawnNamed. One-off effects go through
 * SpawnAt and stand free in the world, while trails go through RndTrail and become children of
 * their target. OnDestroy withdraws the feedback callback and the shared pointer.
 */
#include "game/presentation/particles_manager.h"

#include <cstdlib>
#include "game/core/sound.h"
#include "game/presentation/effect_templates.h"
#include "game/run/character_controller.h"
#include "platform/app/console_registry.h"

#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/statics.h"
#include "platform/feedback/feedbacks.h"
#include "platform/scene/game_object.h"

namespace lumo {

LUMO_STATIC_RESET(ParticlesManager) {
    ParticlesManager::Instance = nullptr;
}

void ParticlesManager::Awake() {
    Instance = this;
    // Templates left empty by the scene get the game's own looks.
    auto fill = [](Template& t, Template def) {
        // A template without a build function counts as unset, so looks assigned by the scene are
        // kept.
        if (!t.build) t = std::move(def);
    };
    fill(kickParticles, EffectTemplates::Kick());
    fill(stunParticles, EffectTemplates::Stun());
    fill(highFiveParticles, EffectTemplates::HighFive());
    fill(heartsParticles, EffectTemplates::HeartsBurst());
    fill(friendsParticles, EffectTemplates::FriendsBurst());
    fill(poofParticles, EffectTemplates::Poof());
    fill(confettiParticles, EffectTemplates::Confetti());
    fill(heartParticles, EffectTemplates::Heart());
    fill(brokenHeartParticles, EffectTemplates::BrokenHeart());
    fill(coinParticles, EffectTemplates::Coin());
    fill(angryParticles, EffectTemplates::Angry());
    fill(landParticles, EffectTemplates::Land());
    fill(heartsTrail, EffectTemplates::HeartsTrail());
    fill(friendsTrail, EffectTemplates::FriendsTrail());
    // The lists are filled as a whole or not at all: a scene that supplies one trail gets only
    // that one.
    if (goodTrails.empty()) goodTrails = EffectTemplates::GoodTrails();
    if (badTrails.empty()) badTrails = EffectTemplates::BadTrails();

    // `effect NAME [X Y Z]`: shows an effect (at the runner, 2 units up, unless told where), for
    // looking at effects in scripted runs and screenshots.
    scene().System<ConsoleRegistry>().AddCommand(
        "effect",
        [this](const std::vector<std::string>& args, const std::string&) -> std::string {
            if (args.empty() || (args.size() != 1 && args.size() != 4))
                return "effect wants NAME [X Y Z] (poof, land, angry, hearts, broken, coin, confetti)";
            Vec3 at(0, 2, 0);
            // The runner's position is added to the default height only: a runner at (3, 0, 40)
            // gives (3, 2, 40). Explicit coordinates below overwrite all three values and so are
            // plain world positions.
            if (CharacterController::Instance) at += CharacterController::Instance->transform().position();
            if (args.size() == 4) {
                char* end = nullptr;
                for (int i = 0; i < 3; ++i) {
                    at[i] = std::strtof(args[size_t(i) + 1].c_str(), &end);
                    // strtof stops at the first character it can't use, so anything left over, as
                    // in "2x", rejects the argument.
                    if (!end || *end) return "effect: " + args[size_t(i) + 1] + " is not a number";
                }
            }
            GameObject* go = SpawnNamed(args[0], at);
            return go ? "" : "effect: no effect named " + args[0];
        },
        this);
    // Feedback sequences name their particle effects; they appear where the sequence plays.
    if (auto* feedbacks = scene().FindSystem<Feedbacks>())
        feedbacks->particles = [this](GameObject& at, const std::string& effect) {
            // The effect is placed where the object is at this moment and doesn't follow it.
            if (!SpawnNamed(effect, at.transform().position()))
                LogWarn("effects: a feedback sequence asks for '%s', which is no effect", effect.c_str());
        };
}

// Matching is exact, including case. "hearts" and "broken" use the single-heart templates, while
// "heartsBurst" uses heartsParticles. Stun and the trails have no name here, so asking for them
// gives null.
GameObject* ParticlesManager::SpawnNamed(const std::string& n, Vec3 at) {
    return n == "poof"           ? SpawnPoof(at)
           : n == "land"         ? SpawnLand(at)
           : n == "angry"        ? SpawnAngry(at)
           : n == "hearts"       ? SpawnHearts(at, false)
           : n == "broken"       ? SpawnHearts(at, true)
           : n == "coin"         ? SpawnCoin(at)
           : n == "confetti"     ? SpawnAt(confettiParticles, at)  // its sound is the caller's
           : n == "heartsBurst"  ? SpawnAt(heartsParticles, at)
           : n == "friendsBurst" ? SpawnAt(friendsParticles, at)
           : n == "highFive"     ? SpawnAt(highFiveParticles, at)
           : n == "kick"         ? SpawnAt(kickParticles, at)
                                 : nullptr;
}

void ParticlesManager::OnDestroy() {
    // Only the current instance clears the pointer, so destroying an older manager doesn't unhook
    // a newer one.
    if (Instance == this) Instance = nullptr;
    // The callback captured `this` and mustn't outlive the manager.
    if (auto* feedbacks = scene().FindSystem<Feedbacks>()) feedbacks->particles = nullptr;
}

// Returns null for an empty template. The position is set after building, and with no parent it is
// a world position.
GameObject* ParticlesManager::SpawnAt(const Template& effect, Vec3 pos) {
    if (!effect.build) return nullptr;
    GameObject* go = scene().Instantiate(effect, nullptr);
    if (go) go->transform().SetPosition(pos);
    return go;
}

GameObject* ParticlesManager::SpawnPoof(Vec3 pos) {
    return SpawnAt(poofParticles, pos);
}
GameObject* ParticlesManager::SpawnLand(Vec3 pos) {
    return SpawnAt(landParticles, pos);
}
GameObject* ParticlesManager::SpawnAngry(Vec3 pos) {
    return SpawnAt(angryParticles, pos);
}
GameObject* ParticlesManager::SpawnHearts(Vec3 pos, bool broken) {
    return SpawnAt(broken ? brokenHeartParticles : heartParticles, pos);
}
GameObject* ParticlesManager::SpawnCoin(Vec3 pos) {
    return SpawnAt(coinParticles, pos);
}
GameObject* ParticlesManager::SpawnConfetti(Vec3 pos) {
    GameObject* go = SpawnAt(confettiParticles, pos);
    // Plays even when no confetti object was created.
    PlaySound(confettiSound);
    return go;
}

void ParticlesManager::CannonSound() {
    PlaySound(cannonSound);
}

GameObject* ParticlesManager::RndGoodTrail(Transform* target) {
    return RndTrail(goodTrails, target);
}
GameObject* ParticlesManager::RndBadTrail(Transform* target) {
    return RndTrail(badTrails, target);
}

// A missing target or an empty list returns before the random draw, so it doesn't advance the
// game's random sequence.
GameObject* ParticlesManager::RndTrail(const std::vector<Template>& trails, Transform* target) {
    if (!target || !target->gameObject() || trails.empty()) return nullptr;
    // The upper bound must be exclusive for this index to be valid: three trails need 0, 1 or 2.
    const Template& t = trails[size_t(Rng::Game().Range(0, int(trails.size())))];
    if (!t.build) return nullptr;
    // Built at the origin first, then moved under the target so it follows the walker.
    GameObject* go = scene().Instantiate(t, target->gameObject());
    if (go) go->transform().SetLocalPosition({0, 3, 0});
    return go;
}

void ParticlesManager::PlaySound(const std::string& clip) {
    // The lumo:: prefix reaches the free function; without it this method would call itself.
    lumo::PlaySound(clip);
}

}  // namespace lumo
