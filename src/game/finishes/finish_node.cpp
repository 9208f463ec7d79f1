/*
 * Turns the first contact by an object tagged "Character" into one LevelEnding event.
 */
#include "game/finishes/finish_node.h"

#include "game/core/game_manager.h"
#include "platform/core/statics.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"

namespace lumo {

FinishNode* FinishNode::Instance = nullptr;

LUMO_STATIC_RESET(FinishNode) {
    FinishNode::Instance = nullptr;
}

void FinishNode::Awake() {
    Instance = this;
}

void FinishNode::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FinishNode::OnTriggerEnter(Collider& other) {
    if (triggered || !other.gameObject()->CompareTag("Character")) return;
    // Set before the event, so a contact caused by one of its listeners cannot raise it again.
    triggered = true;
    GameManager::LevelEnding.Invoke();
}

}  // namespace lumo
