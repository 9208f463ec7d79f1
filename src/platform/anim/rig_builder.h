#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class Rig;
class ChainIKConstraint;

// Evaluates rig layers on a model every frame, after its clips. Build() gathers the constraints
// of the active layers; it runs when the builder is enabled, so switching it off and on again
// picks up layers and constraints added since.
class RigBuilder : public Component {
  public:
    struct Layer {
        Ref<Rig> rig;
        bool active = true;
    };
    std::vector<Layer> layers;

    void Build();
    void Evaluate();
    bool built() const { return built_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Entry {
        Ref<Rig> rig;
        Ref<ChainIKConstraint> constraint;
    };
    std::vector<Entry> entries_;
    bool built_ = false;
};

}  // namespace lumo
