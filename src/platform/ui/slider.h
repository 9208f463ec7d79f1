#pragma once
#include "platform/core/ref.h"
#include "platform/events/event.h"
#include "platform/ui/selectable.h"

namespace lumo {

class Image;
class RectTransform;

// A horizontal value picker. `fill` (an Image) shows the value as its fillAmount; `handle` is
// moved along the slider's width. Pressing or dragging sets the value under the pointer.
class Slider : public Selectable {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Event<float> onValueChanged;
    Ref<Image> fill;
    Ref<RectTransform> handle;

    float value() const { return value_; }
    float normalizedValue() const;
    // Clamps (and rounds for wholeNumbers); notifies only on a real change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(Vec2 p) override;
    bool HandlesDrag() const override { return true; }
    void OnDrag(Vec2 p, Vec2 delta) override;
    void OnEnable() override { ShowValue(); }

  private:
    float Sanitize(float v) const;
    void SetFromPoint(Vec2 p);
    void ShowValue();
    float value_ = 0;
};

}  // namespace lumo
