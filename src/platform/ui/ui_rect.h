#pragma once
#include "platform/core/math.h"

namespace lumo {

// An axis-aligned rectangle, origin bottom-left, y up (the same orientation as Input).
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 size() const { return {w, h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    UiRect Intersect(const UiRect& o) const {
        float x0 = x > o.x ? x : o.x, y0 = y > o.y ? y : o.y;
        float x1 = (x + w) < (o.x + o.w) ? (x + w) : (o.x + o.w);
        float y1 = (y + h) < (o.y + o.h) ? (y + h) : (o.y + o.h);
        return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
    }
    UiRect Scaled(float s) const { return {x * s, y * s, w * s, h * s}; }
    bool operator==(const UiRect&) const = default;
};

// Where text sits inside its rectangle.
enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// How an image's fillAmount cuts it.
enum class FillMethod { Horizontal, Vertical, Radial360 };

}  // namespace lumo
