#pragma once
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"

namespace lumo {

class RectTransform;

// A window onto taller (or wider) content. The scroll view's own rectangle is the viewport: it
// clips everything below it. `content` is a child anchored at the viewport's top-left; dragging
// moves it, kept inside its range.
class ScrollView : public Selectable {
  public:
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;

    void ScrollToTop();
    // 1 = top (or left), 0 = bottom (or right).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    // How far the content can move, in canvas units.
    Vec2 ScrollRange() const;

    bool HandlesDrag() const override { return true; }
    void OnDrag(Vec2 p, Vec2 delta) override;

  private:
    void ClampContent();
};

}  // namespace lumo
