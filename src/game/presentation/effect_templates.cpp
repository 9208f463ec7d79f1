/*
 * Describes each particle effect as a Template whose build step attaches one ParticleEmitter to
 * the object being built. A look starts from Burst, for particles released together, or from
 * Trail, for a steady flow; the named function may then override single fields before Make wraps
 * the result. Overrides have to follow the helper's call, because the helper returns a complete
 * ParticleSettings. Fields that neither step sets keep the defaults of ParticleSettings, so
 * changing those defaults changes these looks too. Nothing is remembered between calls: asking
 * twice gives two independent templates.
 */
#include "game/presentation/effect_templates.h"

#include "platform/scene/game_object.h"

namespace lumo {

namespace {
const Vec4 kPink{1.0f, 0.42f, 0.66f, 1};
const Vec4 kRed{0.98f, 0.22f, 0.36f, 1};
const Vec4 kGold{1.0f, 0.80f, 0.18f, 1};
const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kMint{0.40f, 0.92f, 0.72f, 1};
const Vec4 kSky{0.42f, 0.78f, 1.0f, 1};
const Vec4 kLilac{0.72f, 0.55f, 1.0f, 1};

// Zeroes only the alpha and keeps the colour, so a particle fades out in its own hue instead of
// drifting towards black.
Vec4 Faded(Vec4 c) {
    return {c.r, c.g, c.b, 0};
}

// Sets only count, shape and the two colours; speed, size and lifetime are left to the caller. The
// end colour is derived from the start: {1, 0.8, 0.18, 1} ends as {1, 0.8, 0.18, 0}.
ParticleSettings Burst(int count, ParticleShape shape, Vec4 color) {
    ParticleSettings s;
    s.burst = count;
    s.shape = shape;
    s.colorStart = color;
    s.colorEnd = Faded(color);
    return s;
}

// The zero burst means nothing comes out at once and the rate alone feeds the trail. Motion and
// size are fixed here so that the good, bad, hearts and friends trails move alike and differ in
// shape, colour and rate.
ParticleSettings Trail(ParticleShape shape, Vec4 color, float rate) {
    ParticleSettings s;
    s.burst = 0;
    s.rate = rate;
    s.shape = shape;
    s.colorStart = color;
    s.colorEnd = Faded(color);
    s.speedMin = 0.2f;
    s.speedMax = 0.6f;
    s.spread = 70;
    s.gravity = -0.6f;
    s.lifetimeMin = 0.9f;
    s.lifetimeMax = 1.4f;
    s.sizeStart = 0.32f;
    s.sizeEnd = 0.0f;
    s.emitRadius = 0.3f;
    s.destroyWhenDone = false;  // lives as long as the one it follows
    return s;
}
}  // namespace

// The lambda captures the settings by value, so the template stays valid after the caller's local
// is gone and can build several objects with the same look.
Template EffectTemplates::Make(const char* name, const ParticleSettings& settings) {
    return Template{name, [settings](GameObject& root) { root.AddComponent<ParticleEmitter>(settings); }};
}

Template EffectTemplates::Poof() {
    ParticleSettings s = Burst(14, ParticleShape::Puff, {1, 1, 1, 0.95f});
    s.speedMin = 1.5f;
    s.speedMax = 3.2f;
    s.drag = 3.5f;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.7f;
    s.sizeStart = 0.8f;
    s.sizeEnd = 1.5f;
    // Replaces the end colour Burst derived: the white puff turns slightly lilac while its alpha
    // drops from 0.95 to 0. It also grows, from 0.8 to 1.5, where most other bursts shrink.
    s.colorEnd = {0.92f, 0.88f, 1.0f, 0};
    return Make("PoofParticles", s);
}

Template EffectTemplates::Land() {
    ParticleSettings s = Burst(10, ParticleShape::Puff, {0.96f, 0.92f, 0.86f, 0.8f});
    s.direction = {0, 1, 0};
    // A wide spread around the upward direction, with small puffs that about double in size (0.35
    // to 0.75) as they fade from alpha 0.8.
    s.spread = 85;
    s.speedMin = 1.0f;
    s.speedMax = 2.2f;
    s.drag = 4.0f;
    s.emitRadius = 0.3f;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.6f;
    s.sizeStart = 0.35f;
    s.sizeEnd = 0.75f;
    return Make("LandParticles", s);
}

Template EffectTemplates::Angry() {
    ParticleSettings s = Burst(7, ParticleShape::Spark, {1.0f, 0.28f, 0.18f, 1});
    s.spread = 45;
    s.speedMin = 1.0f;
    s.speedMax = 2.2f;
    // The sign is opposite to that of Heart or Coin, so these sparks are pulled the other way.
    s.gravity = -0.5f;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.2f;
    s.sizeStart = 0.6f;
    s.sizeEnd = 0.25f;
    s.spin = 90;
    return Make("AngryParticles", s);
}

Template EffectTemplates::Heart() {
    ParticleSettings s = Burst(10, ParticleShape::Heart, kPink);
    s.spread = 60;
    s.speedMin = 2.0f;
    s.speedMax = 4.0f;
    s.gravity = 3.0f;
    s.lifetimeMin = 0.7f;
    s.lifetimeMax = 1.0f;
    s.sizeStart = 0.5f;
    s.sizeEnd = 0.15f;
    s.spin = 60;
    return Make("HeartParticles", s);
}

Template EffectTemplates::BrokenHeart() {
    ParticleSettings s = Burst(8, ParticleShape::BrokenHeart, {0.55f, 0.45f, 0.62f, 1});
    s.spread = 50;
    s.speedMin = 1.5f;
    s.speedMax = 3.0f;
    // Twice the gravity of Heart with slower starting speeds, so the broken pieces drop sooner
    // than whole hearts do.
    s.gravity = 6.0f;
    s.lifetimeMin = 0.7f;
    s.lifetimeMax = 1.0f;
    s.sizeStart = 0.5f;
    s.sizeEnd = 0.3f;
    s.spin = 120;
    return Make("BrokenHeartParticles", s);
}

Template EffectTemplates::Coin() {
    ParticleSettings s = Burst(10, ParticleShape::Coin, kGold);
    s.spread = 70;
    s.speedMin = 2.0f;
    s.speedMax = 4.0f;
    s.gravity = 6.0f;
    s.lifetimeMin = 0.5f;
    s.lifetimeMax = 0.8f;
    s.sizeStart = 0.4f;
    s.sizeEnd = 0.1f;
    return Make("CoinParticles", s);
}

Template EffectTemplates::Confetti() {
    ParticleSettings s = Burst(60, ParticleShape::Square, kWhite);
    // Six colours to choose from; the white passed to Burst is only the base colour. The end
    // colour below has alpha 0, so the pieces still fade.
    s.palette = {kPink, kGold, kMint, kSky, kLilac, {1.0f, 0.55f, 0.25f, 1}};
    s.colorEnd = {1, 1, 1, 0.0f};
    s.spread = 35;
    s.speedMin = 5.0f;
    s.speedMax = 9.0f;
    s.gravity = 9.0f;
    s.drag = 1.0f;
    s.spin = 540;
    s.lifetimeMin = 1.2f;
    s.lifetimeMax = 1.8f;
    s.sizeStart = 0.25f;
    s.sizeEnd = 0.2f;
    return Make("ConfettiParticles", s);
}

Template EffectTemplates::Kick() {
    ParticleSettings s = Burst(12, ParticleShape::Spark, {1.0f, 0.95f, 0.6f, 1});
    // Additive blending adds the spark's colour to what is behind it, giving a flash. The
    // lifetimes, 0.2 to 0.35, are the shortest of these effects.
    s.additive = true;
    s.speedMin = 3.0f;
    s.speedMax = 6.0f;
    s.drag = 4.0f;
    s.lifetimeMin = 0.2f;
    s.lifetimeMax = 0.35f;
    s.sizeStart = 0.6f;
    s.sizeEnd = 0.0f;
    return Make("KickParticles", s);
}

Template EffectTemplates::Stun() {
    ParticleSettings s = Burst(3, ParticleShape::Star, kGold);
    // Combines both ways of emitting: 3 stars come from the burst, then the rate keeps adding
    // more. The duration bounds that flow, which a one-off effect needs in order to finish.
    s.rate = 6;
    s.duration = 1.5f;
    s.spread = 60;
    s.speedMin = 0.5f;
    s.speedMax = 1.0f;
    s.gravity = -0.2f;
    s.emitRadius = 0.25f;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.0f;
    s.sizeStart = 0.38f;
    s.sizeEnd = 0.1f;
    s.spin = 180;
    return Make("StunParticles", s);
}

Template EffectTemplates::HighFive() {
    ParticleSettings s = Burst(16, ParticleShape::Star, kGold);
    s.palette = {kGold, kWhite, {1.0f, 0.92f, 0.5f, 1}};
    s.speedMin = 3.0f;
    s.speedMax = 5.0f;
    s.drag = 2.5f;
    s.lifetimeMin = 0.4f;
    s.lifetimeMax = 0.7f;
    s.sizeStart = 0.4f;
    s.sizeEnd = 0.0f;
    s.spin = 200;
    return Make("HighFiveParticles", s);
}

Template EffectTemplates::HeartsBurst() {
    ParticleSettings s = Burst(18, ParticleShape::Heart, kRed);
    // The first palette entry repeats the colour given to Burst, as in FriendsBurst, which shares
    // this count, speed, drag, gravity and lifetime but uses stars. Keep the two in step if they
    // should go on moving alike.
    s.palette = {kRed, kPink, {1.0f, 0.7f, 0.82f, 1}};
    s.speedMin = 2.0f;
    s.speedMax = 4.0f;
    s.drag = 1.5f;
    s.gravity = -0.5f;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.2f;
    s.sizeStart = 0.45f;
    s.sizeEnd = 0.1f;
    s.spin = 45;
    return Make("HeartsParticles", s);
}

Template EffectTemplates::FriendsBurst() {
    ParticleSettings s = Burst(18, ParticleShape::Star, kGold);
    s.palette = {kGold, kSky, kMint};
    s.speedMin = 2.0f;
    s.speedMax = 4.0f;
    s.drag = 1.5f;
    s.gravity = -0.5f;
    s.lifetimeMin = 0.8f;
    s.lifetimeMax = 1.2f;
    s.sizeStart = 0.42f;
    s.sizeEnd = 0.1f;
    s.spin = 120;
    return Make("FriendsParticles", s);
}

// Differs from the "GoodTrailHearts" entry of GoodTrails only in name and rate: 5 here, 4 there.
Template EffectTemplates::HeartsTrail() {
    return Make("HeartsTrail", Trail(ParticleShape::Heart, kPink, 5));
}
Template EffectTemplates::FriendsTrail() {
    return Make("FriendsTrail", Trail(ParticleShape::Star, kGold, 5));
}

// The caller picks one entry from the list, so adding a trail here is enough to bring it into the
// choice.
std::vector<Template> EffectTemplates::GoodTrails() {
    return {Make("GoodTrailSparkles", Trail(ParticleShape::Soft, kSky, 6)),
            Make("GoodTrailHearts", Trail(ParticleShape::Heart, kPink, 4)),
            Make("GoodTrailStars", Trail(ParticleShape::Star, kGold, 4))};
}

std::vector<Template> EffectTemplates::BadTrails() {
    ParticleSettings cloud = Trail(ParticleShape::Puff, {0.35f, 0.28f, 0.45f, 0.8f}, 5);
    // Overrides Trail's shrinking size (0.32 to 0) so the cloud swells from 0.45 to 0.7 while it
    // fades. The other two bad trails keep the shrinking default.
    cloud.sizeStart = 0.45f;
    cloud.sizeEnd = 0.7f;
    return {Make("BadTrailCloud", cloud),
            Make("BadTrailBroken", Trail(ParticleShape::BrokenHeart, {0.5f, 0.45f, 0.55f, 1}, 4)),
            Make("BadTrailSparks", Trail(ParticleShape::Spark, {1.0f, 0.3f, 0.2f, 1}, 5))};
}

}  // namespace lumo
