#pragma once
#include "platform/events/event.h"
#include "platform/ui/selectable.h"

namespace lumo {

class Button : public Selectable {
  public:
    Event<> onClick;
    // Runs the listeners when interactable (what a press and release does).
    void Click();
    void OnClick(Vec2) override { Click(); }
};

}  // namespace lumo
