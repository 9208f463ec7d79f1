#pragma once
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class GameObject;
class Transform;

// The balloon at the end of a balloon level: tied to the runner at the finish line, it swells
// with the run's hearts, carries the pair along the path for longer the more hearts there were,
// shrinks as it goes and pops; the pair falls onto the block below.
class BallonController : public Component {
  public:
    static BallonController* Instance;

    // --- settings ---
    Ref<GameObject> heart;                  // the balloon body; required (its tweens drive the ride)
    std::string pop = "pop";                // feedback sequence of the pop
    Transform* ballonPositioner = nullptr;  // the rig: moved onto the runner, removed after the pop
    Ref<GameObject> rig;                    // the rig's object, to know whether it still lives
    Transform* charNode1 = nullptr;
    Transform* charNode2 = nullptr;
    float inflateTime = 3.0f;
    float flightSpeed = 3.5f;  // path units per second while carried
    float rideHeight = 3.0f;   // how far the rig has lifted the pair when the balloon pops

    // --- state ---
    bool inflating = false;
    bool moving = false;
    bool popped = false;
    float flightTime = 0;
    int heartsSent = 0;

    void SetThis(int v);
    void BallonInflate();
    void BallonStartMoving();
    void BallonPop();
    void Remove();

    void OnEnable() override;
    void OnDestroy() override;

  private:
    GameObject* Rig() const;
    bool registered_ = false;
    bool listening_ = false;
};

}  // namespace lumo
