#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace lumo {

// One stretch of text in a single colour.
struct TextRun {
    std::string text;
    Vec4 color{1, 1, 1, 1};
};

// Splits rich text into coloured runs. Understands "<color=#RRGGBB>" (or #RRGGBBAA), the short
// form "<#RRGGBB>" and "</color>"; colour tags nest. Anything else that looks like a tag stays as
// literal text, so a stray "<" typed by a translator is never swallowed.
std::vector<TextRun> ParseRichText(const std::string& text, Vec4 baseColor);
// The visible characters only.
std::string StripRichText(const std::string& text);
// "#RRGGBB" / "#RRGGBBAA" (the '#' optional) to a colour; false when it is not one.
bool ParseHexColor(const std::string& hex, Vec4& out);

}  // namespace lumo
