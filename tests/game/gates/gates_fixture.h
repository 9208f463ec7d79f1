#pragma once
// The real game scene at LevelStart with handles on the gate groups of level 1, and a way to
// pass a gate as the runner would (its trigger told of the runner's collider).
#include <vector>

#include "game/characters/characters_manager.h"
#include "game/gates/char_follower.h"
#include "game/gates/gate_script.h"
#include "game/gates/gates_manager.h"
#include "game/gates/gates_node.h"
#include "game/gates/wants_bubble.h"
#include "platform/physics/collider.h"
#include "platform/scene/game_object.h"
#include "support/game_fixture.h"

namespace lumo::test {

struct GatesWorld {
    GameFixture game;

    GatesManager& gm() { return *GatesManager::Instance; }
    GatesNode& Group(size_t i) { return *gm().groups().at(i); }
    Collider& Runner() {
        GameObject* j = game.scene.FindWithTag("Character");
        return *j->GetComponent<Collider>();
    }
    void Pass(GateScript& g) { g.OnTriggerEnter(Runner()); }
    // Sets the group up (again) as if the runner came near.
    std::vector<GateScript*> Setup(GatesNode& node) {
        node.Restart();
        node.SetupGates();
        return node.ShownGates();
    }
    GateScript* Wished(const std::vector<GateScript*>& gates, bool wished) {
        for (GateScript* g : gates)
            if ((g->gateObject == WantsBubble::wantItem) == wished) return g;
        return nullptr;
    }
    // Takes a companion at the first group.
    void TakeCompanion(size_t gate = 0) {
        std::vector<GateScript*> shown = Setup(Group(0));
        Pass(*shown.at(gate));
    }
};

}  // namespace lumo::test
