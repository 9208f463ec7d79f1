/*
 * Fills a gate group in one of two ways, depending on whether CharFollower::Instance exists.
 * Without it, two characters are offered on the group's pair of gates, and the wish bubble is left
 * alone. With it, GatesManager supplies two or three records, each copied to a gate, and one of
 * the gates shown then gives WantsBubble its object. Both ways mark the group setupComplete, even
 * when there is nothing to offer.
 */
#include "game/run/level_generation_manager.h"

#include "game/characters/characters_manager.h"
#include "game/gates/char_follower.h"
#include "game/gates/gate_script.h"
#include "game/gates/gates_manager.h"
#include "game/gates/gates_node.h"
#include "game/gates/wants_bubble.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/statics.h"
#include "platform/scene/game_object.h"

namespace lumo {

LevelGenerationManager* LevelGenerationManager::Instance = nullptr;

LUMO_STATIC_RESET(LevelGenerationManager) {
    LevelGenerationManager::Instance = nullptr;
}

void LevelGenerationManager::Awake() {
    Instance = this;
}

void LevelGenerationManager::OnDestroy() {
    // Another manager may have put itself in Instance since this one's Awake, and its pointer must
    // survive this one's end.
    if (Instance == this) Instance = nullptr;
}

namespace {

// Only the set in use stands on the path; the other stays folded away.
void HideSet(const std::vector<GateScript*>& set) {
    for (GateScript* g : set)
        if (g) g->gameObject()->SetActive(false);
}

void SetupCharacterGates(GatesNode& gates) {
    CharactersManager* cm = CharactersManager::Instance;
    Character first, second;
    if (!cm || !cm->GetTwoCharacters(first, second)) {
        LogWarn("SetupGates: no two companions to offer; the group stays empty");
        gates.setupComplete = true;
        return;
    }
    HideSet(gates.threeGates);
    const Character picks[2] = {first, second};
    // Stops at the shorter of the gate list and the two picks, so a group with one gate shows just
    // the first character.
    for (size_t i = 0; i < gates.twoGates.size() && i < 2; ++i) {
        GateScript* g = gates.twoGates[i];
        g->charFollower = picks[i];
        g->gateType = GateType::CharacterGate;
        g->ActivateGate();
    }
    gates.setupComplete = true;
}

std::vector<GateScript*> SetupActionGates(GatesNode& gates) {
    std::vector<GateScript*> result;
    GatesManager* gm = GatesManager::Instance;
    if (!gm) {
        gates.setupComplete = true;
        return result;
    }
    // A draw above 0.5 asks for two gates, any other for three; 0.5 itself gives three.
    int howMany = Rng::Game().Value() > 0.5f ? 2 : 3;
    bool types = GatesManager::generateTypeGates;
    std::vector<Gate> records = types ? gm->RandomTypeGates(howMany)
                                      : gm->RandomActionGatesById(GatesManager::currentGatesId, howMany);
    // The number of records received decides the set, not howMany: if three were asked for and two
    // came, twoGates is used.
    const std::vector<GateScript*>& set = records.size() == 2 ? gates.twoGates : gates.threeGates;
    HideSet(records.size() == 2 ? gates.threeGates : gates.twoGates);
    for (size_t i = 0; i < records.size() && i < set.size(); ++i) {
        GateScript* g = set[i];
        if (types) {
            g->gateType = GateType::TypeGate;
            g->typeGateId = records[i].id;
        } else {
            g->gateType = GateType::ObjectGate;
        }
        g->gateInfo = records[i];
        // The gate's type and record are filled in before it is activated, as in
        // SetupCharacterGates.
        g->ActivateGate();
        result.push_back(g);
    }
    gates.setupComplete = true;
    return result;
}

}  // namespace

void LevelGenerationManager::SetupGates(GatesNode* gates) {
    if (!gates) return;
    // Until a companion walks along, every group offers companions.
    if (!CharFollower::Instance) {
        SetupCharacterGates(*gates);
        return;
    }
    std::vector<GateScript*> shown = SetupActionGates(*gates);
    if (shown.empty()) {
        // An empty list leaves no gift to wish for: the last group's wish must not linger.
        if (WantsBubble::Instance) WantsBubble::Instance->SpawnItem(nullptr);
        return;
    }
    // The wish is drawn from the gates just activated, so it can be met in this group; shown is
    // not empty here.
    GateScript* wish = shown[size_t(Rng::Game().Range(0, int(shown.size())))];
    if (WantsBubble::Instance) WantsBubble::Instance->SpawnItem(wish->gateObject);
}

}  // namespace lumo
