#pragma once
#include "platform/scene/component.h"

namespace lumo {

class GatesNode;

// Sets up a gate group when the runner approaches it.
class LevelGenerationManager : public Component {
  public:
    static LevelGenerationManager* Instance;

    void SetupGates(GatesNode* gates);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace lumo
