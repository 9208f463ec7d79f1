#include <string>

#include "game/gates/gate_script.h"
#include "game/gates/gates_manager.h"
#include "game/gates/gates_node.h"
#include "game/gates/wants_bubble.h"
#include "platform/app/console_registry.h"
#include "platform/scene/game_object.h"

namespace lumo {

namespace {

std::string GiftName(const Template* t) {
    if (!t) return "";
    const std::string& n = t->name;
    return n.rfind("gift/", 0) == 0 ? n.substr(5) : n;
}

}  // namespace

nlohmann::json GatesManager::GroupState(const GatesNode& g) {
    nlohmann::json j;
    j["segment"] = g.segmentIndex;
    j["setupComplete"] = g.setupComplete;
    j["gateChosen"] = g.gateChosen;
    j["chosen"] = g.chosenIndex;
    j["entered"] = g.entries;
    std::vector<GateScript*> shown = g.ShownGates();
    j["kind"] = g.setupComplete && !shown.empty() ? GateTypeName(shown.front()->gateType) : "none";
    nlohmann::json gates = nlohmann::json::array();
    for (GateScript* s : shown) {
        nlohmann::json e;
        e["kind"] = GateTypeName(s->gateType);
        e["caption"] = s->caption();
        e["lane"] = s->lane();
        if (s->gateType == GateType::CharacterGate) {
            e["companion"] = s->charFollower.characterName;
        } else {
            e["gift"] = GiftName(s->gateObject);
            e["wished"] = s->gateObject && s->gateObject == WantsBubble::wantItem;
            e["category"] = s->gateType == GateType::TypeGate ? s->typeGateId : s->gateInfo.id;
        }
        gates.push_back(e);
    }
    j["gates"] = gates;
    // The one category every gift of an object group belongs to (-1 when they are mixed).
    if (g.setupComplete && !shown.empty() && shown.front()->gateType == GateType::ObjectGate) {
        int c = shown.front()->gateInfo.id;
        for (GateScript* s : shown)
            if (s->gateInfo.id != c) c = -1;
        j["category"] = c;
    }
    return j;
}

void GatesManager::RegisterConsole() {
    ConsoleRegistry& reg = scene().System<ConsoleRegistry>();
    reg.AddKey(
        "gates",
        [this] {
            nlohmann::json j;
            j["generateTypeGates"] = generateTypeGates;
            j["currentGatesId"] = currentGatesId;
            j["wish"] = GiftName(WantsBubble::wantItem);
            nlohmann::json groups = nlohmann::json::array();
            int next = -1;
            GatesNode* n = NextGroup();
            // Passed groups first: they lie behind every group still standing.
            for (const PassedGroup& p : passed_) groups.push_back(p.state);
            for (GatesNode* g : groups_) {
                if (g == n) next = int(groups.size());
                groups.push_back(GroupState(*g));
            }
            j["groups"] = groups;
            j["next"] = next;
            return j;
        },
        this);
    // gate N | gate wished | gate other: the runner goes through that gate of the next group (in
    // its lane from the moment the group is set up until it is passed), without steering.
    reg.AddCommand(
        "gate",
        [this](const std::vector<std::string>& args, const std::string&) -> std::string {
            if (args.size() != 1) return "gate wants N, wished or other";
            const std::string& a = args[0];
            bool number =
                !a.empty() && a.size() < 3 && a.find_first_not_of("0123456789") == std::string::npos;
            if (!number && a != "wished" && a != "other") return "gate wants N, wished or other";
            pendingGate_ = a;
            pendingGroup_ = nullptr;
            return "";
        },
        this);
}

}  // namespace lumo
