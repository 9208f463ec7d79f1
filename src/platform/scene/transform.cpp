/*
 * Keeps world matrices and rotations in step with local values across the object tree. A local
 * change pushes a dirty flag down to the descendants, and a later world read pulls fresh values
 * from the ancestors. World setters convert into the parent's space and then use the local
 * setters, so they share the same checks and marking.
 */
#include "platform/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/game_object.h"

namespace lumo {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// The early return relies on a clean transform having only clean ancestors, which holds because
// Recompute refreshes the parent first.
void Transform::MarkDirty() {
    if (dirty_) return;  // a dirty transform's descendants are dirty already
    dirty_ = true;
    for (GameObject* c : owner_->children()) c->transform().MarkDirty();
}

// A non-finite component rejects the whole value and keeps the old one. Clearing the flag first
// gets MarkDirty past its early return, so the children are visited even if this transform was
// already dirty.
void Transform::SetLocalPosition(const Vec3& p) {
    if (!IsFinite(p.x) || !IsFinite(p.y) || !IsFinite(p.z)) return;
    localPosition_ = p;
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
    if (!IsFinite(q.w) || !IsFinite(q.x) || !IsFinite(q.y) || !IsFinite(q.z)) return;
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    if (!IsFinite(s.x) || !IsFinite(s.y) || !IsFinite(s.z)) return;
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

// Scale applies first, then rotation, then translation: with scale 2, no rotation and position
// (5,0,0), the point (1,0,0) lands on (7,0,0). Rotation is also cached as a quaternion, so scale
// never enters it.
void Transform::Recompute() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (Transform* p = parent()) {
        world_ = p->localToWorldMatrix() * local;
        worldRotation_ = p->rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

// The reference points at the cache, so a later recompute changes what it shows; copy it to keep a
// value.
const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) Recompute();
    return world_;
}
Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}
Quat Transform::rotation() const {
    if (dirty_) Recompute();
    return worldRotation_;
}
// Multiplies per axis and ignores rotations in between, so skew from unevenly scaled, rotated
// parents is not represented.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& world) {
    if (Transform* p = parent())
        SetLocalPosition(p->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}
// World rotation is parent times local, so the parent's inverse goes on the left. Under a parent
// turned 90 about an axis, a world turn of 120 about it is stored as 30.
void Transform::SetRotation(const Quat& world) {
    if (Transform* p = parent())
        SetLocalRotation(glm::inverse(p->rotation()) * world);
    else
        SetLocalRotation(world);
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1.0f));
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 dir = target - position();
    // A target this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, up));
}

void Transform::SetParent(Transform* p, bool keepWorld) {
    owner_->SetParent(p ? p->gameObject() : nullptr, keepWorld);
}
int Transform::childCount() const {
    return int(owner_->children().size());
}
Transform* Transform::GetChild(int i) const {
    auto& c = owner_->children();
    return i >= 0 && i < int(c.size()) ? &c[size_t(i)]->transform() : nullptr;
}
Transform* Transform::Find(const char* name) const {
    GameObject* g = owner_->Find(name);
    return g ? &g->transform() : nullptr;
}

}  // namespace lumo
