/*
 * Links one group of gates to its manager, to level restarts and to the trigger that readies it. A
 * collider tagged Character sets off SetupGates, which hands the group to LevelGenerationManager
 * unless it is already set up. Restart clears that mark and the recorded choice, so the same group
 * can be set up again.
 */
#include "game/gates/gates_node.h"

#include "game/core/game_manager.h"
#include "game/gates/gate_script.h"
#include "game/gates/gates_manager.h"
#include "game/run/level_generation_manager.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

void GatesNode::Awake() {
    if (GatesManager::Instance) GatesManager::Instance->AddGroup(this);
    GameManager::LevelRestart.Add(this, [this] { Restart(); });
}

void GatesNode::OnDestroy() {
    if (GatesManager::Instance) GatesManager::Instance->RemoveGroup(this);
}

void GatesNode::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->tag != "Character") return;
    SetupGates();
}

void GatesNode::SetupGates() {
    if (setupComplete) return;
    if (LevelGenerationManager::Instance) LevelGenerationManager::Instance->SetupGates(this);
}

void GatesNode::Restart() {
    gateChosen = false;
    setupComplete = false;
    entries = 0;
    chosenIndex = -1;
}

std::vector<GateScript*> GatesNode::ShownGates() const {
    std::vector<GateScript*> out;
    // Goes by which gates are active, so the set in use need not be remembered.
    for (const auto* set : {&twoGates, &threeGates})
        for (GateScript* g : *set)
            if (g && g->gameObject()->activeSelf()) out.push_back(g);
    return out;
}

}  // namespace lumo
