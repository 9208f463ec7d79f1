/*
 * Positions children by writing their anchors, sizes and anchored positions, so values set by hand
 * on those fields are overwritten at the next pass. Each Apply gathers the active children, places
 * them from the top down and finally passes the content height to FitHeight.
 */
#include "platform/ui/layout_group.h"

#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

std::vector<RectTransform*> LayoutGroup::ActiveChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* c : gameObject()->children())
        if (c->activeSelf() && !c->IsDestroyed())
            if (auto* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
    return out;
}

void LayoutGroup::RebuildNow() {
    auto* rt = GetComponent<RectTransform>();
    if (rt) Apply(rt->LayoutSize());
}

void LayoutGroup::FitHeight(float contentHeight) {
    if (!fitHeight) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    // Only the growth part changes, so a stretched height stays stretched.
    float current = rt->LayoutSize().y;
    // A height stretched to 800 with content of 1000 gets 200 added to sizeDelta.y, and LayoutSize
    // then reports 1000.
    rt->sizeDelta.y += contentHeight - current;
}

void LayoutGroup::PlaceTopLeft(RectTransform* child, float x, float y, Vec2 size) {
    child->anchorMin = child->anchorMax = {0, 1};
    child->sizeDelta = size;
    // anchoredPosition locates the pivot, not the corner, and y points up. A 100 x 40 child with a
    // centred pivot at x = 10, y = 20 gets (60, -40).
    child->anchoredPosition = {x + size.x * child->pivot.x, -(y + size.y * (1.0f - child->pivot.y))};
}

void VerticalLayoutGroup::Apply(Vec2 own) {
    float y = paddingTop;
    float inner = own.x - paddingLeft - paddingRight;
    bool first = true;
    for (RectTransform* c : ActiveChildren()) {
        // Read before PlaceTopLeft collapses the anchors, so a stretched child keeps its resolved
        // size.
        Vec2 size = c->LayoutSize();
        if (controlChildWidth) size.x = inner;
        float x = paddingLeft;
        if (childAlignment == Align::Center)
            x += (inner - size.x) * 0.5f;
        else if (childAlignment == Align::Right)
            x += inner - size.x;
        if (!first) y += spacing;
        first = false;
        PlaceTopLeft(c, x, y, size);
        y += size.y;
    }
    FitHeight(y + paddingBottom);
}

int GridLayoutGroup::ColumnsFor(float width) const {
    if (constraintCount > 0) return constraintCount;
    float inner = width - paddingLeft - paddingRight;
    // The last column needs no gap after it, hence the extra spacing: inner 1000, cells 200 and
    // gaps 50 give 1050 / 250 = 4.2, so 4 columns.
    int n = int(std::floor((inner + cellSpacing.x) / (cellSize.x + cellSpacing.x)));
    return n < 1 ? 1 : n;
}

void GridLayoutGroup::Apply(Vec2 own) {
    auto children = ActiveChildren();
    int cols = ColumnsFor(own.x);
    float blockW = cols * cellSize.x + (cols - 1) * cellSpacing.x;
    float inner = own.x - paddingLeft - paddingRight;
    float x0 = paddingLeft + (centerRows ? (inner - blockW) * 0.5f : 0.0f);
    for (size_t i = 0; i < children.size(); ++i) {
        int col = int(i) % cols, row = int(i) / cols;
        PlaceTopLeft(children[i], x0 + col * (cellSize.x + cellSpacing.x),
                     paddingTop + row * (cellSize.y + cellSpacing.y), cellSize);
    }
    // Rounds up so a partly filled row counts: 7 children in 3 columns make 3 rows.
    int rows = children.empty() ? 0 : (int(children.size()) + cols - 1) / cols;
    float h = rows * cellSize.y + (rows > 0 ? (rows - 1) * cellSpacing.y : 0);
    FitHeight(paddingTop + h + paddingBottom);
}

}  // namespace lumo
