#pragma once
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class PathSegment;
class Transform;

// A chest of coins: its lid swings open as its segment wakes up ahead of the runner, and running
// into it pays its coins once.
class CoinsChest : public Component {
  public:
    Transform* chestLid = nullptr;                   // scene
    Transform* chestBase = nullptr;                  // scene
    Ref<GameObject> glowParticles;                   // scene
    std::string pickupFeedbacks = "chestFeedbacks";  // scene
    int addCoins = 20;
    Ref<PathSegment> _segment;
    bool used = false;
    int boardIndex = -1;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void CollectChest();
    // The segment's activation calls this; its number is not needed.
    void OpenLid(int v);
};

}  // namespace lumo
