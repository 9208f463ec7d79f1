/*
 * Groups stateless factory functions for effect looks: each call builds a fresh Template, and the
 * two list functions return sets from which one trail is picked.
 */
#pragma once
#include <vector>

#include "platform/render/particle_emitter.h"
#include "platform/scene/scene.h"

namespace lumo {

// The looks of the game's particle effects, as templates for ParticlesManager.
struct EffectTemplates {
    // Wraps settings in a template that adds a ParticleEmitter; the named looks all go through it.
    static Template Make(const char* name, const ParticleSettings& settings);

    static Template Poof();
    static Template Land();
    static Template Angry();
    static Template Heart();
    static Template BrokenHeart();
    static Template Coin();
    static Template Confetti();
    static Template Kick();
    static Template Stun();
    static Template HighFive();
    static Template HeartsBurst();
    static Template FriendsBurst();
    static Template HeartsTrail();
    static Template FriendsTrail();
    static std::vector<Template> GoodTrails();
    static std::vector<Template> BadTrails();
};

}  // namespace lumo
