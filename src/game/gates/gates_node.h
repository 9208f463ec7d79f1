#pragma once
#include <vector>

#include "platform/scene/component.h"

namespace lumo {

class GateScript;

// A group of gates standing side by side across the path. Its trigger lies ahead of the gates, so
// the group is set up (as character, type or object gates) as the runner comes near.
class GatesNode : public Component {
  public:
    std::vector<GateScript*> twoGates;    // scene: used when the group shows two
    std::vector<GateScript*> threeGates;  // scene: used when it shows three
    bool gateChosen = false;
    bool setupComplete = false;

    // Where the group stands: its segment and its distance along the whole level (for ordering
    // groups and telling which one lies ahead).
    int segmentIndex = 0;
    float levelDistance = 0;
    float sideOffset = 0;  // the group's own offset from the centre line
    // What happened at the gates: every entry of a runner into one of them, and which gate won.
    int entries = 0;
    int chosenIndex = -1;
    int layout = 0;  // which laying of a level it belongs to

    void SetupGates();
    void Restart();

    // The gates shown now (those of the set the set-up used), in lane order.
    std::vector<GateScript*> ShownGates() const;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lumo
