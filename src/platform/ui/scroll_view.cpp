/*
 * Moves the content rectangle inside the viewport by changing its anchoredPosition. The range
 * comes from the two layout sizes, and dragging adds the pointer delta and then clamps to that
 * range.
 */
#include "platform/ui/scroll_view.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

Vec2 ScrollView::ScrollRange() const {
    auto* c = content.Get();
    auto* self = GetComponent<RectTransform>();
    if (!c || !self) return {0, 0};
    Vec2 view = self->LayoutSize();
    Vec2 size = c->LayoutSize();
    // Content 1500 high in a 900 high view can move 600; content that fits gives 0, which pins it
    // in place.
    return {size.x > view.x ? size.x - view.x : 0, size.y > view.y ? size.y - view.y : 0};
}

void ScrollView::ClampContent() {
    auto* c = content.Get();
    if (!c) return;
    Vec2 range = ScrollRange();
    // Content pivot at its top-left: y grows as it scrolls up, x shrinks as it scrolls left.
    c->anchoredPosition.y = Clamp(c->anchoredPosition.y, 0, range.y);
    c->anchoredPosition.x = Clamp(c->anchoredPosition.x, -range.x, 0);
}

void ScrollView::ScrollToTop() {
    if (auto* c = content.Get()) c->anchoredPosition = {0, 0};
}

float ScrollView::verticalNormalizedPosition() const {
    auto* c = content.Get();
    Vec2 range = ScrollRange();
    if (!c || range.y <= 0) return 1.0f;
    // With a range of 600, an offset of 150 reads as 0.75, and setting 0.75 gives 150 back.
    return 1.0f - Clamp01(c->anchoredPosition.y / range.y);
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    auto* c = content.Get();
    if (!c) return;
    c->anchoredPosition.y = (1.0f - Clamp01(t)) * ScrollRange().y;
}

void ScrollView::OnDrag(Vec2, Vec2 delta) {
    auto* c = content.Get();
    if (!c || !IsInteractable()) return;
    if (vertical) c->anchoredPosition.y += delta.y;
    if (horizontal) c->anchoredPosition.x += delta.x;
    // Both axes are clamped, including one that dragging does not move.
    ClampContent();
}

}  // namespace lumo
