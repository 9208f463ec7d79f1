#pragma once
#include "platform/camera/orbital_transposer.h"
#include "platform/camera/third_person_follow.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

struct CameraOutput;
class GameObject;

enum class CameraBody { Fixed, Orbit, ThirdPerson };

// One point of view the director can switch to. It is on while its object is active; among the
// cameras that are on, the highest priority drives the view (the latest switched on wins a tie).
class VirtualCamera : public Component {
  public:
    int priority = 10;
    CameraBody body = CameraBody::Orbit;
    OrbitalTransposer orbit;
    ThirdPersonFollow thirdPerson;
    float fieldOfView = 60.0f;
    Vec3 lookOffset{0, 1.5f, 0};  // aim a little above the target's feet
    // Added to the aim in the look-at target's own heading: aim at a point ahead of a runner on a
    // winding path rather than at the runner itself, which puts it low on the screen.
    Vec3 headingLookOffset{0, 0, 0};
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;

    void SetOn(bool on);
    bool IsOn() const;
    void Follow(GameObject* target);
    void LookAt(GameObject* target);

    // Where this camera would put the view now (dt advances its circling).
    void Compute(float dt, CameraOutput& out);

    void OnEnable() override;
    void OnDisable() override;

    uint64_t switchedOnAt = 0;  // set by the brain
};

}  // namespace lumo
