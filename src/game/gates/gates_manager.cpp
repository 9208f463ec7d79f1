/*
 * Draws random gate records, keeps the standing groups sorted along the path and carries out the
 * console's gate request. A GatesNode signs in through AddGroup and out through RemoveGroup, while
 * GroupBuilt stamps it with a layout number that decides whether its last state is kept in
 * passed_. FixedUpdate takes its group from NextGroup and its gate from PendingTarget, then holds
 * the runner in that lane until the group has a choice.
 */
#include "game/gates/gates_manager.h"

#include <algorithm>

#include "game/core/random_array.h"
#include "game/gates/char_follower.h"
#include "game/gates/gate_script.h"
#include "game/gates/gates_catalogue.h"
#include "game/gates/gates_node.h"
#include "game/gates/wants_bubble.h"
#include "game/run/character_controller.h"
#include "platform/app/console_registry.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/path/path_follower.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace lumo {

GatesManager* GatesManager::Instance = nullptr;
int GatesManager::currentGatesId = 0;
bool GatesManager::generateTypeGates = true;

LUMO_STATIC_RESET(GatesManager) {
    GatesManager::Instance = nullptr;
    GatesManager::currentGatesId = 0;
    GatesManager::generateTypeGates = true;
}

void GatesManager::Awake() {
    Instance = this;
    RegisterConsole();
}

void GatesManager::OnDestroy() {
    // Another manager may have taken over Instance by now, and that one must stay.
    if (Instance == this) Instance = nullptr;
}

std::vector<Gate> GatesManager::Pick(const std::vector<Gate>& list, const char* name, int howMany) {
    // Each list name is reported once per manager, however often it runs short.
    if (howMany > int(list.size()) &&
        std::find(warnedShort_.begin(), warnedShort_.end(), name) == warnedShort_.end()) {
        warnedShort_.push_back(name);
        LogWarn("gates: %s holds %zu records, fewer than the %d asked for; offering what there is", name,
                list.size(), howMany);
    }
    std::vector<Gate> out;
    // The cap keeps the draw possible: five asked of a list of three gives three different
    // records.
    for (int i : RandomArray::NonRepeating(std::min(howMany, int(list.size())), int(list.size())))
        out.push_back(list[size_t(i)]);
    return out;
}

std::vector<Gate> GatesManager::RandomTypeGates(int howMany) {
    return Pick(typeGates, "typeGates", howMany);
}

std::vector<Gate> GatesManager::RandomActionGatesById(int id, int howMany) {
    switch (id) {
        case 2:
            return Pick(musicGates, "musicGates", howMany);
        case 1:
            return Pick(sportsGates, "sportsGates", howMany);
        case 0:
            return Pick(foodGates, "foodGates", howMany);
        default:
            LogWarn("gates: no category %d; offering food", id);
            return Pick(foodGates, "foodGates", howMany);
    }
}

void GatesManager::AddGroup(GatesNode* node) {
    // Signing in twice has no effect. The list is not sorted again later, so levelDistance must be
    // set before this call.
    if (std::find(groups_.begin(), groups_.end(), node) != groups_.end()) return;
    auto at = std::upper_bound(
        groups_.begin(), groups_.end(), node,
        [](const GatesNode* a, const GatesNode* b) { return a->levelDistance < b->levelDistance; });
    groups_.insert(at, node);
}

// Groups built at 40, 90 and 140 share a layout; another at 40 is not past 140, so it opens a new
// one and empties passed_.
void GatesManager::GroupBuilt(GatesNode* node) {
    // Groups are laid in path order, so one at or behind the last begins a new level's layout.
    if (node->levelDistance <= lastBuilt_) {
        ++layout_;
        passed_.clear();
    }
    lastBuilt_ = node->levelDistance;
    node->layout = layout_;
}

void GatesManager::RemoveGroup(GatesNode* node) {
    // A group left from an earlier layout is not recorded, or it would show up among the new
    // level's passed groups.
    if (node->layout == layout_ && std::find(groups_.begin(), groups_.end(), node) != groups_.end())
        passed_.push_back({node->levelDistance, GroupState(*node)});
    groups_.erase(std::remove(groups_.begin(), groups_.end(), node), groups_.end());
    if (pendingGroup_ == node) pendingGroup_ = nullptr;
}

GatesNode* GatesManager::NextGroup() const {
    float d = 0;
    if (CharacterController* cc = CharacterController::Instance)
        if (cc->runner) d = cc->runner->levelDistance();
    // The list is sorted, so the first match is the nearest. The half unit keeps a group at 100
    // current until the runner is beyond 100.5.
    for (GatesNode* g : groups_)
        if (!g->gateChosen && g->levelDistance + 0.5f >= d) return g;
    return nullptr;
}

GateScript* GatesManager::PendingTarget(GatesNode* node, std::string& error) const {
    std::vector<GateScript*> shown = node->ShownGates();
    if (pendingGate_ == "wished" || pendingGate_ == "other") {
        for (GateScript* g : shown) {
            // A gate without a gift counts as unwished, also when there is no wish.
            bool wished = g->gateObject && g->gateObject == WantsBubble::wantItem;
            if (wished == (pendingGate_ == "wished")) return g;
        }
        error = "the next group has no " + std::string(pendingGate_ == "wished" ? "wished" : "unwished") +
                " gate";
        return nullptr;
    }
    int n = std::stoi(pendingGate_);
    if (n < 0 || n >= int(shown.size())) {
        error = "the next group has " + std::to_string(shown.size()) + " gates, no gate " + pendingGate_;
        return nullptr;
    }
    return shown[size_t(n)];
}

void GatesManager::FixedUpdate() {
    if (pendingGate_.empty()) return;
    CharacterController* cc = CharacterController::Instance;
    if (!cc || !cc->moverRigidbody) return;
    // Only the pointer value is compared, so this is sound even if the group is gone; it must
    // precede the read of gateChosen.
    if (pendingGroup_ && std::find(groups_.begin(), groups_.end(), pendingGroup_) == groups_.end())
        pendingGroup_ = nullptr;
    // Ends the request here, before a group is picked, so the runner is not pulled into a lane of
    // the following group.
    if (pendingGroup_ && pendingGroup_->gateChosen) {
        pendingGate_.clear();
        pendingGroup_ = nullptr;
        return;
    }
    GatesNode* next = pendingGroup_ ? pendingGroup_ : NextGroup();
    // The request waits, since the gates on show are settled by the set-up.
    if (!next || !next->setupComplete) return;
    std::string error;
    GateScript* target = PendingTarget(next, error);
    if (!target) {
        LogWarn("gate %s: %s", pendingGate_.c_str(), error.c_str());
        pendingGate_.clear();
        pendingGroup_ = nullptr;
        return;
    }
    // From here on the group is fixed, even once NextGroup would name a later one.
    pendingGroup_ = next;
    // Held in the gate's lane until the group is passed, whatever the steering says meanwhile.
    Transform& t = cc->moverRigidbody->transform();
    Vec3 p = t.localPosition();
    t.SetLocalPosition({target->lane(), p.y, p.z});
    // Leftover speed would carry the runner out of the lane again.
    cc->moverRigidbody->velocity = Vec3(0);
}

}  // namespace lumo
