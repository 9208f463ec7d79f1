#pragma once
#include "platform/scene/component.h"

namespace lumo {

class Collider;

// The finish line of a level: the first "Character" to cross it tells the game the level is
// ending. Each finish fires once, however often it is crossed.
class FinishNode : public Component {
  public:
    static FinishNode* Instance;
    bool triggered = false;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace lumo
