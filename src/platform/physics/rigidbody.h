#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lumo {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// How a dynamic body is drawn between physics steps, which come at their own rate and not once a
// frame. None: where the last step left it (it stands still in a frame without a step).
// Interpolate: between the last two steps, one step behind. Extrapolate: carried on from the last
// step by its velocity to the frame's moment, so a step's change of course shows in the same frame.
// The transform holds the drawn pose between the steps; the world puts the body back to its
// physics pose before the next steps. Moving the transform in between is a teleport: the body
// continues from there.
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// A body the physics world moves each step. Kinematic bodies are moved by the game (or by
// MovePosition) and are never pushed; dynamic ones integrate their velocity, lose `drag` of it per
// second, and are pushed out of solid colliders they run into.
class Rigidbody : public Component {
  public:
    float mass = 1.0f;
    float drag = 0.0f;
    bool isKinematic = false;
    bool useGravity = false;  // the runner's world has no falling; jumps are animated
    Vec3 velocity{0, 0, 0};
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    void AddForce(const Vec3& v, ForceMode mode = ForceMode::Force);
    // Moves the body to a world position at the next step (at once when no step is coming).
    void MovePosition(const Vec3& p);

    void OnEnable() override;
    void OnDisable() override;

    // Read by the world during the step.
    bool hasMoveTarget = false;
    Vec3 moveTarget{0, 0, 0};
    Vec3 pendingForce{0, 0, 0};  // Force and Acceleration, applied over the next step
    // Local positions kept for drawing between steps (see RigidbodyInterpolation).
    Vec3 stepPose{0, 0, 0}, previousStepPose{0, 0, 0}, drawnPose{0, 0, 0};
    bool drawn = false;  // the transform holds drawnPose, not the physics pose
};

}  // namespace lumo
