#include "platform/camera/virtual_camera.h"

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
    if (auto* b = scene().FindSystem<CameraBrain>()) b->Unregister(*this);
}

void VirtualCamera::Compute(float dt, CameraOutput& out) {
    Transform& own = transform();
    GameObject* f = follow.Get();
    GameObject* l = lookAt.Get();
    Vec3 pos = own.position();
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
    if (l) {
        aim = l->transform().position() + lookOffset;
        aimed = true;
    } else if (f && !aimed) {
        aim = f->transform().position() + lookOffset;
        aimed = true;
    }
    Vec3 dir = aim - pos;
    if (aimed && glm::length(dir) > 1e-4f) own.SetRotation(LookRotation(glm::normalize(dir)));
    out.position = pos;
    out.rotation = own.rotation();
    out.fieldOfView = fieldOfView;
}

}  // namespace lumo
