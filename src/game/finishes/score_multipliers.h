#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class GameObject;

// The row of multiplier blocks at the end of a level. It numbers its blocks once, when it first
// becomes active: each block's label reads "x" and its number and the block is renamed to the
// number (1..9, then 10, 20, 30...), which is what the runner reads when the pair lands on it.
class ScoreMultipliers : public Component {
  public:
    // Height of a block's top above the path; its collider lies just under the path surface, so
    // the runner walking over the row never bumps into one.
    static constexpr float kBlockTop = 0.3f;

    std::vector<Ref<GameObject>> multipliers;  // setting: the blocks in order along the finish
    int currentMultiplier = 1;

    void OnEnable() override;

  private:
    bool numbered_ = false;
};

}  // namespace lumo
