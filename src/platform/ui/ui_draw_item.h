#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_rect.h"

namespace lumo {

class Component;

enum class UiDrawKind { Image, Text };

// One thing the renderer draws for the UI, already resolved: window pixels, inherited opacity,
// button tint, scroll clipping. See the comment at the top of canvas.h for how to use it.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    UiRect rect;                        // window pixels, origin bottom-left, after every scale
    UiRect clip;                        // window pixels; only meaningful when clipped
    bool clipped = false;               // draw only the part inside clip (scroll views)
    Vec4 color{1, 1, 1, 1};             // tint or text colour, group opacity multiplied into alpha
    const Component* source = nullptr;  // the Image or Label it came from

    // Image
    std::string sprite;       // picture id; empty = a plain coloured rectangle
    float fillAmount = 1.0f;  // 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 top
    bool fillClockwise = true;
    float cornerRadius = 0;  // window pixels
    bool preserveAspect = false;

    // Text
    std::string text;           // as written, with colour tags
    std::vector<TextRun> runs;  // the same split into coloured runs (alpha already applied)
    float fontSize = 0;         // window pixels per line height unit
    float textScale = 1;        // the part of fontSize (and of rect) that comes from Transform scales
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
};

}  // namespace lumo
