/*
 * Shrinks a label's font until the text fits its box, measuring each time from the size found at
 * Awake, so the font can grow back when the text gets shorter. LateUpdate compares the text and
 * box width with those of the last fit and measures again only on a change.
 */
#include "game/ui/text_fit.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace lumo {

void TextFit::Awake() {
    if (auto* l = GetComponent<Label>()) baseSize_ = l->fontSize;
    Fit();
}

float TextFit::FitSize(const std::string& text, float size, float boxWidth, float boxHeight, float minSize) {
    if (text.empty() || size <= 0) return size;
    Vec2 m = Label::Measure(text, size);
    // The tighter side decides: text measured 192 wide at size 60 in a box 100 wide may take 96,
    // so k is 0.5 and the size 30.
    float k = 1.0f;
    // A little margin: glyph edges and outlines reach past the measured advance.
    if (m.x > boxWidth * 0.96f && m.x > 0) k = std::min(k, boxWidth * 0.96f / m.x);
    if (m.y > boxHeight && m.y > 0) k = std::min(k, boxHeight / m.y);
    return std::max(minSize, size * k);
}

bool TextFit::Fit() {
    auto* l = GetComponent<Label>();
    auto* rt = GetComponent<RectTransform>();
    if (!l || !rt || baseSize_ <= 0) return false;
    Vec2 box = rt->LayoutSize();
    fitted_ = l->text;
    fittedWidth_ = box.x;
    l->fontSize = FitSize(l->text, baseSize_, box.x, box.y, minSize);
    return l->fontSize < baseSize_;
}

void TextFit::LateUpdate() {
    auto* l = GetComponent<Label>();
    auto* rt = GetComponent<RectTransform>();
    if (!l || !rt) return;
    if (l->text == fitted_ && rt->LayoutSize().x == fittedWidth_) return;
    Fit();
}

}  // namespace lumo
