/*
 * Keeps a value within its limits and mirrors it in the fill and handle. Pointer input becomes a
 * fraction of the slider's width and goes through SetValue, so it notifies like a change from
 * code.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

float Slider::Sanitize(float v) const {
    // The limits may be given in reverse, and NaN or infinity becomes the lower one.
    float lo = minValue < maxValue ? minValue : maxValue;
    float hi = minValue < maxValue ? maxValue : minValue;
    if (!std::isfinite(v)) v = lo;
    v = Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // The signed span keeps reversed limits working: from 10 to 0, a value of 2.5 gives 0.75.
    float span = maxValue - minValue;
    return std::fabs(span) < 1e-6f ? 0.0f : Clamp01((value_ - minValue) / span);
}

void Slider::SetValue(float v) {
    v = Sanitize(v);
    // Stops a drag that stays on the same value from notifying again.
    if (v == value_) return;
    value_ = v;
    ShowValue();
    onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Sanitize(v);
    ShowValue();
}

void Slider::ShowValue() {
    float t = normalizedValue();
    if (auto* f = fill.Get()) f->fillAmount = t;
    if (auto* h = handle.Get()) {
        h->anchorMin.x = h->anchorMax.x = t;
        h->anchoredPosition.x = 0;
    }
}

void Slider::SetFromPoint(Vec2 p) {
    if (!IsInteractable()) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    UiRect r = rt->WorldRect();
    if (r.w <= 0) return;
    SetNormalizedValue(Clamp01((p.x - r.x) / r.w));
}

void Slider::OnPointerDown(Vec2 p) {
    Selectable::OnPointerDown(p);
    SetFromPoint(p);
}

void Slider::OnDrag(Vec2 p, Vec2) {
    SetFromPoint(p);
}

}  // namespace lumo
