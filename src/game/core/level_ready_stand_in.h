#pragma once
#include "platform/scene/component.h"

namespace lumo {

// TEMPORARY: stands in for the level path generator until it exists. It only reports "level
// ready" to GameManager at start-up and after each next-level or restart, so the flow can reach
// LevelStart. Remove it (and its line in game_scene.cpp) when the generator raises the real
// ready notification.
class LevelReadyStandIn : public Component {
public:
    void Awake() override;
    void Start() override;

private:
    void ReadySoon();
};

}  // namespace lumo
