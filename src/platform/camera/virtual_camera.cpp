/*
 * Turns a followed object and a look-at object into a camera pose. Enabling and disabling the
 * component adds it to and removes it from the brain, which then calls the pose computation each
 * frame while the camera is on. The position is settled first, since the aim direction is measured
 * from it. The result is also stored in the camera's own transform, which supplies whatever the
 * targets leave open.
 */
#include "platform/camera/virtual_camera.h"

#include <cmath>

#include "platform/camera/camera_brain.h"
#include "platform/scene/game_object.h"

namespace lumo {

void VirtualCamera::SetOn(bool on) {
    if (gameObject()) gameObject()->SetActive(on);
}

void VirtualCamera::Follow(GameObject* target) {
    follow = target;
}
void VirtualCamera::LookAt(GameObject* target) {
    lookAt = target;
}

bool VirtualCamera::IsOn() const {
    return isActiveAndEnabled();
}

void VirtualCamera::OnEnable() {
    scene().System<CameraBrain>().Register(*this);
}

void VirtualCamera::OnDisable() {
    // Looked up with a null check, so disabling a camera when there is no brain does nothing.
    if (auto* b = scene().FindSystem<CameraBrain>()) b->Unregister(*this);
}

void VirtualCamera::Compute(float dt, CameraOutput& out) {
    Transform& own = transform();
    GameObject* f = follow.Get();
    GameObject* l = lookAt.Get();
    Vec3 pos = own.position();
    // With no target at all, the camera keeps the pose its own transform has.
    Vec3 aim = pos + own.forward();
    bool aimed = false;
    if (f) {
        switch (body) {
            case CameraBody::Orbit:
                pos = orbit.Position(f->transform(), dt);
                break;
            case CameraBody::ThirdPerson:
                pos = thirdPerson.Position(f->transform());
                aim = thirdPerson.AimPoint(f->transform());
                aimed = true;
                break;
            case CameraBody::Fixed:
                break;
        }
        own.SetPosition(pos);
    }
    // An explicit look-at target wins, even over the third-person aim. Otherwise the followed
    // object is aimed at, unless the third-person body has already chosen its point, which takes
    // neither look offset.
    GameObject* aimAt = l ? l : (f && !aimed ? f : nullptr);
    if (aimAt) {
        const Transform& t = aimAt->transform();
        aim = t.position() + lookOffset;
        if (headingLookOffset != Vec3(0)) {
            Vec3 fw = t.forward();
            float yaw = fw.x * fw.x + fw.z * fw.z > 1e-8f ? std::atan2(fw.x, fw.z) * kRad2Deg : 0.0f;
            aim += QuatFromEuler({0, yaw, 0}) * headingLookOffset;
        }
        aimed = true;
    }
    Vec3 dir = aim - pos;
    // When the aim falls on the camera itself there is no direction to look in, so the last
    // rotation stays.
    if (aimed && glm::length(dir) > 1e-4f) own.SetRotation(LookRotation(glm::normalize(dir)));
    out.position = pos;
    out.rotation = own.rotation();
    out.fieldOfView = fieldOfView;
}

}  // namespace lumo
