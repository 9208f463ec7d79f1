#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/rng.h"
#include "platform/scene/component.h"

namespace lumo {

// The little pictures a particle can be (cells of the renderer's particle atlas).
enum class ParticleShape { Soft, Heart, Star, Spark, Square, Ring, Puff, BrokenHeart, Coin, Count };

// What an effect looks like: a burst, a continuous stream, or both.
struct ParticleSettings {
    int burst = 16;      // particles at once when it starts
    float rate = 0;      // particles per second while emitting (continuous)
    float duration = 0;  // how long it emits; <= 0 with rate > 0 means until stopped
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;
    float speedMin = 2, speedMax = 4;
    Vec3 direction{0, 1, 0};      // direction of the emission cone, in the world unless localDirection
    bool localDirection = false;  // the cone turns with the emitter (air blown along a turning path)
    float spread = 180;           // half angle of the cone, degrees (180 = every way)
    float emitRadius = 0;         // particles start within this ball
    float gravity = 0;            // units/s^2 pulling down (negative rises)
    float drag = 0;               // velocity lost per second, as a share
    float sizeStart = 0.3f, sizeEnd = 0.0f;  // world size over life
    float sizeJitter = 0.25f;                // +- share of the size per particle
    Vec4 colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
    std::vector<Vec4> palette;  // when set, each particle takes one of these as its start colour
    float spin = 0;             // +- degrees per second
    ParticleShape shape = ParticleShape::Soft;
    bool additive = false;
    bool destroyWhenDone = true;  // the object goes once nothing is left to show
    // Non-zero: the effect draws from a fixed stream of its own instead of one seeded from the game
    // RNG. Scenery that is built with every level uses it, so decoration never shifts the draws
    // that decide the game.
    uint32_t seed = 0;
};

// A CPU particle system. It simulates in Update (so effects end and remove themselves the same
// with or without a renderer) and lists itself for the renderer while enabled.
class ParticleEmitter : public Component {
  public:
    ParticleEmitter() = default;
    explicit ParticleEmitter(ParticleSettings s) : settings(std::move(s)) {}

    struct Particle {
        Vec3 position, velocity;
        float age, lifetime, size, rotation, spin;
        Vec4 color;
    };

    ParticleSettings settings;
    bool playOnEnable = true;

    void Play();
    void Stop();  // no new particles; the live ones play out
    bool emitting() const { return emitting_; }
    bool alive() const { return emitting_ || burstPending_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    // The colour and size of a particle now (over-life curves applied).
    Vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Advances by dt seconds; Update calls it with the frame's delta.
    void Step(float dt);

  private:
    void Emit(int count);
    std::vector<Particle> particles_;
    Rng rng_;
    bool emitting_ = false;
    bool burstPending_ = false;
    bool played_ = false;
    float elapsed_ = 0;
    float carry_ = 0;
};

}  // namespace lumo
