/*
 * Simulates one effect's particles on the CPU. Play arms a burst, a continuous stream or both, and
 * Update passes the frame's delta to Step, which emits new particles, ages and moves the live
 * ones, drops the expired and may destroy the object. While enabled, the emitter is listed in the
 * scene's RenderRegistry, where the renderer finds it and asks SizeOf and ColorOf how each
 * particle looks now.
 */
#include "platform/render/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace lumo {

// played_ stays set after the first Play, so disabling and enabling again resumes the effect
// instead of restarting it.
void ParticleEmitter::OnEnable() {
    scene().System<RenderRegistry>().emitters.push_back(this);
    if (playOnEnable && !played_) Play();
}

void ParticleEmitter::OnDisable() {
    auto& v = scene().System<RenderRegistry>().emitters;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void ParticleEmitter::Play() {
    // One draw from the game RNG per effect seeds the effect's own stream: runs stay reproducible
    // from the seed, and a burst of forty sparks does not shift every later game draw by forty.
    rng_.Seed(settings.seed != 0 ? settings.seed : Rng::Game().NextU32());
    played_ = true;
    emitting_ = true;
    elapsed_ = 0;
    carry_ = 0;
    // The burst leaves on the next step, from wherever the effect has been put by then: effects
    // are made from templates first and moved into place after.
    burstPending_ = settings.burst > 0;
    // Without this a burst-only effect with no duration would count as alive until Stop, and
    // destroyWhenDone would have to wait for that.
    if (settings.rate <= 0) emitting_ = false;
}

void ParticleEmitter::Stop() {
    emitting_ = false;
}

void ParticleEmitter::Emit(int count) {
    if (count <= 0) return;
    Vec3 origin = transform().position();
    Vec3 axis = glm::length(settings.direction) > 1e-5f ? glm::normalize(settings.direction) : Vec3(0, 1, 0);
    if (settings.localDirection) axis = glm::normalize(transform().rotation() * axis);
    // Near vertical, the cross product with up shrinks towards zero and gives no steady direction,
    // so X serves instead.
    Vec3 t1 = std::abs(axis.y) < 0.9f ? glm::normalize(glm::cross(axis, Vec3(0, 1, 0))) : Vec3(1, 0, 0);
    Vec3 t2 = glm::cross(axis, t1);
    // A spread of 60 gives 0.5 and 180 gives -1; drawing z evenly between that and 1 covers the
    // cone's cap evenly.
    float cosMax = std::cos(Clamp(settings.spread, 0.0f, 180.0f) * kDeg2Rad);
    for (int i = 0; i < count && particles_.size() < 2000; ++i) {
        // Uniform direction inside the cone.
        float z = rng_.Range(cosMax, 1.0f);
        float phi = rng_.Range(0.0f, 2.0f * kPi);
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        Vec3 dir = axis * z + t1 * (r * std::cos(phi)) + t2 * (r * std::sin(phi));
        Particle p;
        p.position = origin;
        if (settings.emitRadius > 0) {
            Vec3 off(rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f));
            p.position += off * settings.emitRadius;
        }
        p.velocity = dir * rng_.Range(settings.speedMin, settings.speedMax);
        p.age = 0;
        // The floor keeps the divisions by lifetime in ColorOf and SizeOf away from zero.
        p.lifetime = std::max(0.05f, rng_.Range(settings.lifetimeMin, settings.lifetimeMax));
        p.size = 1.0f + rng_.Range(-settings.sizeJitter, settings.sizeJitter);
        p.rotation = rng_.Range(0.0f, 360.0f);
        p.spin = rng_.Range(-settings.spin, settings.spin);
        p.color = settings.palette.empty()
                      ? settings.colorStart
                      : settings.palette[size_t(rng_.Range(0, int(settings.palette.size())))];
        particles_.push_back(p);
    }
}

Vec4 ParticleEmitter::ColorOf(const Particle& p) const {
    float t = Clamp01(p.age / p.lifetime);
    Vec4 end = settings.colorEnd;
    // Palette particles keep their own hue; only their alpha moves towards the end colour.
    if (!settings.palette.empty()) end = Vec4(Vec3(p.color), settings.colorEnd.a);
    Vec4 c = glm::mix(p.color, end, t);
    // Fade in over the first tenth so bursts do not pop.
    c.a *= Clamp01(t * 10.0f);
    return c;
}

float ParticleEmitter::SizeOf(const Particle& p) const {
    float t = Clamp01(p.age / p.lifetime);
    return Lerp(settings.sizeStart, settings.sizeEnd, t) * p.size;
}

void ParticleEmitter::Update() {
    Step(Time::deltaTime);
}

void ParticleEmitter::Step(float dt) {
    // Written this way round so a NaN delta is refused too; a pending burst waits through
    // zero-length steps.
    if (!(dt > 0)) return;
    if (burstPending_) {
        burstPending_ = false;
        Emit(settings.burst);
    }
    if (emitting_) {
        elapsed_ += dt;
        // The fraction carries over: 30 per second at 0.02 s adds 0.6, so the first step emits 0
        // and the second 1, with 0.2 left.
        carry_ += settings.rate * dt;
        int n = int(carry_);
        carry_ -= float(n);
        Emit(n);
        if (settings.duration > 0 && elapsed_ >= settings.duration) emitting_ = false;
    }
    // Clamped at 0 so a long step with strong drag stops particles rather than reversing them.
    float keep = std::max(0.0f, 1.0f - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // played_ spares an emitter that is still waiting for its first Play.
    if (played_ && !alive() && settings.destroyWhenDone && gameObject()) scene().Destroy(gameObject());
}

}  // namespace lumo
