#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

class Transform;

// Holds the game's particle effect templates and a few effect sounds, and spawns them where they
// are asked for. Others call it through ParticlesManager::Instance (skipped while it is null).
// Each spawned effect is an object of its own with no parent that removes itself once played.
class ParticlesManager : public Component {
  public:
    static inline ParticlesManager* Instance = nullptr;

    // Settings: the effect templates (see EffectTemplates for their looks).
    Template kickParticles;
    Template stunParticles;
    Template highFiveParticles;
    Template heartsParticles;
    Template friendsParticles;
    Template poofParticles;
    Template confettiParticles;
    Template heartParticles;
    Template brokenHeartParticles;
    Template coinParticles;
    Template angryParticles;
    Template landParticles;
    Template heartsTrail;
    Template friendsTrail;
    std::vector<Template> badTrails;
    std::vector<Template> goodTrails;
    // Sound clip names for the audio facility.
    std::string punchSound = "punch";
    std::string highFiveSound = "highFive";
    std::string confettiSound = "confetti";
    std::string cannonSound = "cannon";

    void Awake() override;
    void OnDestroy() override;

    GameObject* SpawnPoof(Vec3 pos);
    GameObject* SpawnLand(Vec3 pos);
    GameObject* SpawnAngry(Vec3 pos);
    GameObject* SpawnHearts(Vec3 pos, bool broken);
    GameObject* SpawnCoin(Vec3 pos);
    GameObject* SpawnConfetti(Vec3 pos);
    void CannonSound();
    // A random trail as a child of target, 3 units above its origin (walking characters).
    GameObject* RndGoodTrail(Transform* target);
    GameObject* RndBadTrail(Transform* target);

    // An effect by name (poof, land, angry, hearts, broken, coin, confetti, heartsBurst,
    // friendsBurst, highFive, kick) at a world position; null for an unknown name.
    GameObject* SpawnNamed(const std::string& name, Vec3 pos);
    // Creates a template's effect at a world position with no parent (what every Spawn does).
    GameObject* SpawnAt(const Template& effect, Vec3 pos);

  private:
    GameObject* RndTrail(const std::vector<Template>& trails, Transform* target);
    void PlaySound(const std::string& clip);
};

}  // namespace lumo
