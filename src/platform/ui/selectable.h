#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace lumo {

// Base of everything that takes pointer input: buttons, switches, sliders, scroll views.
class Selectable : public Component {
  public:
    bool interactable = true;
    // Tint multiplied into the Image on the same object.
    Vec4 normalTint{1, 1, 1, 1};
    Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }
    // interactable, enabled, active, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    Vec4 CurrentTint() const;

    // Pointer positions in canvas units.
    virtual void OnPointerDown(Vec2 canvasPoint) { pressed_ = true; }
    virtual void OnPointerUp(Vec2 canvasPoint) { pressed_ = false; }
    // Press and release on the same element; also what `tap` does.
    virtual void OnClick(Vec2 canvasPoint) {}
    // Whether a drag that began on this element (or a child) is this element's to handle.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnDrag(Vec2 canvasPoint, Vec2 canvasDelta) {}
    void OnDisable() override { pressed_ = false; }

  protected:
    bool pressed_ = false;
};

}  // namespace lumo
