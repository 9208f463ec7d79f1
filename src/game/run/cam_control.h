#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lumo {

class OrbitalTransposer;
class VirtualCamera;

// Lets the player turn and raise the gallery camera by dragging on the gallery's surface.
class CamControl : public Component {
  public:
    VirtualCamera* cam = nullptr;
    OrbitalTransposer* orbital = nullptr;
    float xPos = 0;
    float yPos = 0;
    bool dragging = false;
    bool dragY = true;
    bool autoRotate = false;  // scene
    bool readPointer = true;  // take the drag from the pointer; off when a UI surface reports it

    void OnDrag(const Vec2& delta, bool isDragging);
    void OnEndDrag() { dragging = false; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace lumo
