/*
 * Turns pointer drags into input for the gallery camera's orbit. Update gathers the drag and
 * applies the vertical part to the follow offset; LateUpdate passes on the horizontal part and
 * clears both values, so a report is not applied again next frame.
 */
#include "game/run/cam_control.h"

#include "game/run/camera_manager.h"
#include "platform/camera/virtual_camera.h"
#include "platform/input/input.h"

namespace lumo {

void CamControl::Awake() {
    // CameraManager's Awake has to come first, or cam keeps what it held.
    if (CameraManager::Instance) cam = CameraManager::Instance->camAnims;
    if (cam) orbital = &cam->orbit;
}

void CamControl::OnDrag(const Vec2& delta, bool isDragging) {
    xPos = delta.x / 10.0f;
    yPos = delta.y / 60.0f;
    dragging = isDragging;
}

void CamControl::Update() {
    if (readPointer) {
        if (Input::DragHeld() && Input::PointerDelta() != Vec2(0)) OnDrag(Input::PointerDelta(), true);
        if (Input::DragEnded()) OnEndDrag();
    }
    if (!orbital) return;
    // After this frame's drag reports, so a vertical drag shows in the same frame.
    float h = orbital->followOffset.y + yPos;
    // From height 5, a delta.y of 60 gives 6.
    float hp = dragY ? Clamp(h, 3.0f, 7.0f) : 5.0f;
    float d = h < -3.0f ? -3.0f : -7.0f;
    orbital->followOffset = {0, hp, d};
}

void CamControl::LateUpdate() {
    if (orbital) {
        float input = dragging ? xPos : 0.0f;
        if (autoRotate && !dragging) input = 0.1f;
        orbital->inputValue = input;
    }
    xPos = 0;
    yPos = 0;
}

}  // namespace lumo
