#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/characters/character_types.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class CharacterAnimations;

// A character the player already knows, pacing across the path. Running into it makes the two
// greet or fight by the change its relationship is about to take: the runner stops a moment, the
// relationship gains or loses that experience once, and the walker goes.
class NpcWalking : public Component {
  public:
    static std::vector<NpcWalking*> all;  // every walker of the level, for the console

    Character randomChar;
    Ref<GameObject> currentCharModel;
    CharacterRelationship currentRel;
    float posPercent = 0.5f;  // scene
    bool forward = false;     // scene
    bool walking = false;
    bool used = false;
    float _flom = -2.0f, _to = 2.0f;  // scene: ends of the walk across the path
    double plusValue = 0;
    std::string state = "waiting";  // waiting, hidden, walking, greeting, fighting, gone

    void SpawnChar();
    // Loses a quarter to a seventh of the experience or gains a sixth to a ninth, evenly drawn.
    static double ChooseRndValue(float exp);
    void Collided();
    void Uncam();
    void Unfreeze();
    void Dissaper();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnDestroy() override;

    static nlohmann::json State();

  private:
    CharacterAnimations* Anims() const;
    bool listening_ = false;
};

}  // namespace lumo
