#pragma once
#include <functional>
#include <string>

#include "game/characters/character_types.h"
#include "game/gates/gate_types.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class CharFollower;
class GatesNode;
class RelationshipCard;
class TextRenderer3D;
class Transform;

// One gate of a group: a coloured frame with a caption, holding a gift on its holder or a
// companion standing in it. Passing it applies what it offers.
class GateScript : public Component {
  public:
    // --- scene ---
    TextRenderer3D* infoText = nullptr;
    Transform* objectInserter = nullptr;  // holder of a still gift
    Transform* rotateObject = nullptr;    // spinning holder of a gift
    GameObject* gateRed = nullptr;
    GameObject* gateBlue = nullptr;
    GameObject* gateYellow = nullptr;
    GameObject* gateGreen = nullptr;
    GatesNode* gatesNode = nullptr;
    Ref<RelationshipCard> card;       // made the first time the gate offers a companion
    Transform* cardAnchor = nullptr;  // where that card floats
    std::string feedbacksObject = "feedbacksObject";
    std::string feedbacksSelectChar = "feedbacksSelectChar";
    std::string feedbacksShowGate = "feedbacksShowGate";
    Transform* npcInserter = nullptr;
    // The companion this gate offers; the group set-up gives it its character.
    Character charFollower;
    float spinSpeed = 90.0f;  // degrees a second of the gift holder

    // --- state ---
    const Template* gateObject = nullptr;  // the gift template shown (not the instance)
    int typeGateId = 0;
    GateType gateType = GateType::CharacterGate;
    Ref<CharFollower> _charFollower;
    Gate gateInfo;
    CharacterRelationship currentRelationship;

    void ActivateGate();
    void CollectObject();
    void SpawnCharFollower();
    void SetupGateObject(const Gate& info);
    void GatesOff();
    void SetGateInfo(const std::string& infoTxt);
    void ResetGate();

    // The caption shown (for the console and tests).
    std::string caption() const;
    // The gate's sideways place across the path, from the path's centre line.
    float lane() const;

    void Update() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    void ClearHolders();
    float spin_ = 0;
};

}  // namespace lumo
