/*
 * Stores an object's pose relative to its parent and offers it in both local and world terms. The
 * convenience calls are built on a few setters: Translate goes through SetPosition, Rotate through
 * SetLocalRotation, and both end in a local value that marks the cached world values stale.
 */
#pragma once
#include "platform/core/math.h"

namespace lumo {

class GameObject;

// Position, rotation and scale of a GameObject, local to its parent. World values are cached and
// recomputed lazily when this transform or an ancestor changes.
class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    // Angles are derived from the quaternion on each read, so they may differ from the ones set
    // while describing the same rotation.
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(QuatFromEuler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(QuatFromEuler(e)); }

    // The axes turn with the world rotation only, so scale does not change their length.
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    const Mat4& localToWorldMatrix() const;
    // Inverts the matrix on each call; keep the result when converting many points.
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    // Directions ignore position and scale and keep their length, unlike TransformPoint, which
    // applies both.
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    // The delta is in world units: under an unrotated parent of scale 2, moving by (2,0,0) adds 1
    // to local x.
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    // Multiplying on the right turns the object about its own axes, not its parent's.
    void Rotate(const Vec3& eulerDeg) { SetLocalRotation(localRotation_ * QuatFromEuler(eulerDeg)); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);
    void LookAt(const Transform& target, const Vec3& up = kUp) { LookAt(target.position(), up); }

    // Reparents the owning object (see GameObject::SetParent).
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const;
    Transform* GetChild(int i) const;
    Transform* Find(const char* name) const;

    // Called by the tree when the parent changes.
    void MarkDirty();

  private:
    void Recompute() const;
    // Not owned, and used without a null check, so it must be valid whenever the tree is
    // consulted.
    GameObject* owner_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    // Mutable because const reads refill the cache; even reading from several threads therefore
    // needs outside locking.
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_{1, 0, 0, 0};
    // Starts true so the first world read computes the values.
    mutable bool dirty_ = true;
};

}  // namespace lumo
