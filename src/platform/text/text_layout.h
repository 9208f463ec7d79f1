#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ui_rect.h"

namespace lumo {

// Shaped, line-broken text ready to draw: glyph ids of the chosen font at pen positions.
struct LaidGlyph {
    int face;
    uint32_t glyph;
    Vec2 pen;  // on the baseline, in the layout box (origin bottom-left, y up), same unit as em
    Vec4 color;
    int run;  // which input run it came from (to recolour a cached layout)
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    Vec2 size{0, 0};  // the text block (widest line, all lines)
    int lines = 0;
    float em = 0;
};

struct TextLayoutOptions {
    float em = 32;            // font size
    float lineHeight = 1.2f;  // line advance in em
    float maxWidth = 0;       // wrap at this width; <= 0 never wraps
    Vec2 box{0, 0};           // the box aligned in; zero uses the text's own size
    TextAlign align = TextAlign::MiddleCenter;
};

// Shapes coloured runs with HarfBuzz (Noto Sans, Noto Sans Thai for Thai), breaks lines at spaces
// (or between clusters when one word is wider than the box) and aligns them in a box.
class TextLayout {
  public:
    static TextLayoutResult Layout(const std::vector<TextRun>& runs, const TextLayoutOptions& options);
    // Size of rich text on one line per '\n' at a font size (no wrapping).
    static Vec2 Measure(const std::string& richText, float em);
    // Makes UI labels measure with the real fonts instead of an estimate.
    static void InstallAsLabelMeasure();
};

}  // namespace lumo
