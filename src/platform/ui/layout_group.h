#pragma once
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace lumo {

class RectTransform;

// Places the active children of its object. Layout runs before every draw and hit test; call
// RebuildNow when game code needs the new positions (or the fitted size) at once.
class LayoutGroup : public Component {
  public:
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    float spacing = 0;
    // Grow or shrink this object's height to the children (scroll view content).
    bool fitHeight = false;

    void RebuildNow();
    // Called by the tree walk with this object's layout size.
    virtual void Apply(Vec2 ownSize) = 0;

  protected:
    std::vector<RectTransform*> ActiveChildren() const;
    void FitHeight(float contentHeight);
    // Puts a child's top-left corner at (x, -y) from this object's top-left corner.
    static void PlaceTopLeft(RectTransform* child, float x, float y, Vec2 size);
};

// Stacks children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    enum class Align { Left, Center, Right };
    Align childAlignment = Align::Center;
    bool controlChildWidth = true;  // children as wide as the group minus padding
    void Apply(Vec2 ownSize) override;
};

// Fills cells left to right, top to bottom.
class GridLayoutGroup : public LayoutGroup {
  public:
    Vec2 cellSize{200, 200};
    Vec2 cellSpacing{0, 0};
    int constraintCount = 0;  // columns; 0 = as many as fit
    bool centerRows = true;   // centre the block of columns horizontally
    void Apply(Vec2 ownSize) override;
    int ColumnsFor(float width) const;
};

}  // namespace lumo
