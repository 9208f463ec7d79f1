#pragma once
#include "platform/scene/component.h"

namespace lumo {

// Opacity and input switch for a whole subtree; nested groups multiply.
class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;    // false: buttons below ignore presses (they still block)
    bool blocksRaycasts = true;  // false: presses go through the subtree as if it were not there
};

}  // namespace lumo
