#pragma once
#include <cstddef>

#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace lumo {

class Canvas;
class CanvasGroup;
class Image;
class Label;
class LayoutGroup;
class Selectable;
class ScrollView;

// The anchored rectangle of a UI element, in canvas units (the canvas is 1080 wide when it
// matches width). Anchors are fractions of the parent rectangle; with both anchors equal the
// element has a fixed size (sizeDelta), with them apart it stretches and sizeDelta is the growth.
// The GameObject's Transform still counts: localPosition (x, y) moves the element on top of
// anchoredPosition, and localScale (x, y) scales it and its children about the pivot, so position,
// scale and punch tweens work on UI exactly as on 3D objects.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The RectTransform of an object, added when missing.
    static RectTransform* Of(GameObject* go);

    // Fill the parent (anchors 0..1, no growth).
    void Stretch();
    // Fixed-size element anchored at one point of the parent.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt = {0.5f, 0.5f});

    // The rectangle before this element's own Transform scale, in its parent's unscaled space.
    UiRect LayoutRectIn(const UiRect& parentRect) const;
    // Final rectangle on the canvas, walking up to the canvas; for game code that needs one rect
    // now. Draw and hit passes compute every rect in one walk instead.
    UiRect WorldRect() const;
    // Size before scale (what the layout groups work with).
    Vec2 LayoutSize() const;

    // UI components that live on the same object, found once and refreshed when the object's
    // component list changes, so tree walks do no dynamic casts per element.
    struct Parts {
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        Image* image = nullptr;
        Label* label = nullptr;
        Selectable* selectable = nullptr;
        LayoutGroup* layout = nullptr;
        ScrollView* scroll = nullptr;
    };
    const Parts& parts() const;

  private:
    mutable Parts parts_;
    mutable size_t partsCount_ = size_t(-1);
};

}  // namespace lumo
