#pragma once
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class GameObject;
class Transform;

// The cannon at the end of a gun level: the pair is loaded hugging, a heart on the gun swells
// with the run's hearts, and the shot carries the pair along an arc onto the multiplier block the
// hearts chose. Landing ends the level.
class GunFinish : public Component {
  public:
    static GunFinish* Instance;

    // --- settings ---
    Transform* loadPos = nullptr;  // the end group sits in it; it is what flies
    GameObject* cannonArm = nullptr;
    GameObject* heart = nullptr;  // required: the shot waits for its growth
    GameObject* cannonMuzzleFlash = nullptr;
    std::vector<Ref<GameObject>>
        multipliers;  // the landing targets in order (found on the segment when empty)
    float loadTime = 3.0f;

    // --- state ---
    int chosenBlock = 0;
    bool loadingGun = false;
    bool flying = false;
    Vec3 startPos{0, 0, 0}, endPos{0, 0, 0};
    float journeyTime = 0;
    float startTime = 0;
    int heartsSent = 0;  // heart icons sent to the gun while loading
    bool landed = false;
    Ref<GameObject> landingBlock;

    void OnGunLoad();
    void FireGun();
    void EndLevel();

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void FindBlocks();
    void SendHeart();
    bool listening_ = false;
};

}  // namespace lumo
