#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace lumo {

struct LevelDesc;

// Puts the finishes into the game scene: the runner's end-group template, the builders of the
// finish items, the check of the levels' block rows, and the console's `finish` and `endGroup`
// keys and `showUpgrades` command.
class FinishAssembly : public Component {
  public:
    void Awake() override;

    // What is wrong with a level's finish for the finishes as they are (empty when nothing): a
    // gun with fewer than the ten blocks it can aim at, balloon blocks that do not reach under
    // every point the balloon can pop.
    static std::vector<std::string> CheckLevel(const LevelDesc& level, float segmentLength,
                                               float balloonSpeed);

  private:
    void RegisterConsole();
    std::string ShowUpgrades(bool on);
};

}  // namespace lumo
