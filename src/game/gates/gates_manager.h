#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/gates/gate_types.h"
#include "platform/scene/component.h"

namespace lumo {

class GatesNode;
class GateScript;

// The gate catalogue and the two flags that make category choices and gift choices alternate
// along a run. The flags are kept across levels and restarts: the next action group of the next
// level goes on from the last thing collected.
class GatesManager : public Component {
  public:
    static GatesManager* Instance;
    static int currentGatesId;      // category of the next object gates: 0 food, 1 sports, 2 music
    static bool generateTypeGates;  // the next action group shows type gates (else object gates)

    // --- settings (the catalogue) ---
    std::vector<Gate> typeGates;
    std::vector<Gate> musicGates;
    std::vector<Gate> foodGates;
    std::vector<Gate> sportsGates;

    // howMany distinct records in the order drawn. A list shorter than asked for gives what it
    // has (said once in the log) rather than drawing for ever.
    std::vector<Gate> RandomTypeGates(int howMany);
    std::vector<Gate> RandomActionGatesById(int id, int howMany);

    // The groups of the level in path order (each group signs itself in and out).
    const std::vector<GatesNode*>& groups() const { return groups_; }
    // A group built for a level being laid; starts a new list when a new layout begins.
    void GroupBuilt(GatesNode* node);
    void AddGroup(GatesNode* node);
    void RemoveGroup(GatesNode* node);
    // The first group ahead of the runner that nobody has chosen from yet, or null.
    GatesNode* NextGroup() const;

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    std::vector<Gate> Pick(const std::vector<Gate>& list, const char* name, int howMany);
    void RegisterConsole();
    static nlohmann::json GroupState(const GatesNode& node);
    friend struct GatesConsole;
    GateScript* PendingTarget(GatesNode* node, std::string& error) const;

    std::vector<GatesNode*> groups_;
    // Groups of this level already removed with their segments, as they were last seen, so the
    // console lists the whole level so far.
    struct PassedGroup {
        float levelDistance;
        nlohmann::json state;
    };
    std::vector<PassedGroup> passed_;
    int layout_ = 0;
    float lastBuilt_ = -1;
    std::vector<std::string> warnedShort_;
    // `gate N` from the console: which gate of the next group the runner is put through.
    std::string pendingGate_;
    GatesNode* pendingGroup_ = nullptr;
};

}  // namespace lumo
