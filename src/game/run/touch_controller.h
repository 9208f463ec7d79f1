#pragma once
#include "platform/scene/component.h"

namespace lumo {

// The drag on the play area: the first movement starts the run, and each movement's sideways
// distance becomes the runner's steering input.
class TouchController : public Component {
  public:
    bool moving = false;

    void OnBeginDrag();
    void OnDrag(float dx);
    void OnEndDrag();

    // Reads the frame's pointer reports before its physics steps, so a drag steers in its own frame.
    void ReadInput() override;
    void FixedUpdate() override;
};

}  // namespace lumo
