#pragma once
#include "platform/core/ref.h"
#include "platform/events/event.h"
#include "platform/scene/game_object.h"
#include "platform/ui/selectable.h"

namespace lumo {

// A two-state switch. `graphic` (a knob or tick) is shown while on, `offGraphic` while off.
class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    Ref<GameObject> graphic;
    Ref<GameObject> offGraphic;

    bool isOn() const { return isOn_; }
    // Notifies only when the state really changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnClick(Vec2) override;
    void OnEnable() override { ShowState(); }

  private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace lumo
