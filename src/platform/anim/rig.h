#pragma once
#include <vector>

#include "platform/scene/component.h"

namespace lumo {

class ChainIKConstraint;

// A rig layer's container: the constraints on its object and below it, solved in tree order.
class Rig : public Component {
  public:
    float weight = 1.0f;
    // The constraints under this rig, found again at every build.
    void Collect(std::vector<ChainIKConstraint*>& out) const;
};

}  // namespace lumo
