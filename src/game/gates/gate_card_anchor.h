#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace lumo {

class CanvasGroup;

// Keeps a screen element over a point of the world (a gate's card over the gate), smaller with
// distance, hidden while the point is behind the camera or its object is away; removes itself
// when the object it follows is gone.
class GateCardAnchor : public Component {
  public:
    Ref<GameObject> target;
    CanvasGroup* group = nullptr;
    float fullSizeDistance = 12.0f;  // nearer than this the card shows at its full size
    float topMargin = 380.0f;        // canvas units kept free at the top of the screen (the top bar)

    void LateUpdate() override;
};

}  // namespace lumo
