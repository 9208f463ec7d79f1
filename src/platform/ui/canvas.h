#pragma once
// How a renderer draws the UI
// ---------------------------
// Each frame, after the scene's LateUpdate, for every canvas in UiSystem::canvases() (already in
// draw order: lower sortingOrder first):
//
//     std::vector<UiDrawItem> items;
//     canvas->CollectDrawList(items);   // appends; clears nothing
//     for (const UiDrawItem& it : items) draw it in order, later items on top
//
// CollectDrawList lays the tree out first (layout groups, anchors, scales), then walks it depth
// first, parents before children, siblings in sibling order; on one object the Image comes before
// the Label. Inactive objects, disabled components and fully transparent items are left out.
// Every item is final: `rect` is in window pixels with the origin at the bottom-left (flip y for
// GL scissor/viewport if needed), `color` already carries the opacity of every CanvasGroup above
// and the pressed/disabled tint of a button, `clipped` + `clip` say to scissor (scroll views).
//   Image: a rectangle of `color`; when `sprite` is set, the picture with that id tinted by
//          `color` (letterboxed when preserveAspect); cut by fillAmount/fillMethod/fillOrigin;
//          corners rounded by cornerRadius (window px).
//   Text:  `runs` are the text split at the colour tags, each with its final colour; lay them out
//          in `rect` with `alignment`, line height `fontSize` (window px), wrapping when `wrap`.
// Text measuring: the layout code asks Label::measure(text, sizeInCanvasUnits) for a text's size
// in canvas units; it starts as a rough estimate, and a renderer with real fonts replaces it.
// The window tells the canvases its size with Canvas::SetScreenSize(width, height) in pixels.
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/ui_draw_item.h"
#include "platform/ui/ui_rect.h"

namespace lumo {

class RectTransform;

// Root of a UI tree. The reference resolution (1080 x 1920 portrait) is scaled to the window,
// matching width (matchWidthOrHeight = 0), height (1) or a blend; canvas units are then the
// reference pixels of the matched side.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.0f;
    int sortingOrder = 0;

    // Window size in pixels, shared by every canvas (the game has one window).
    static void SetScreenSize(float width, float height);
    static Vec2 ScreenSize() { return screenSize_; }

    // Window pixels per canvas unit, and the canvas size in canvas units.
    float scaleFactor() const;
    Vec2 size() const;

    // Input positions are reference pixels stretched over the window (see Input); to canvas units.
    Vec2 CanvasFromReference(Vec2 referencePoint) const;

    // Layout, then append what to draw (see the top of this file).
    void CollectDrawList(std::vector<UiDrawItem>& out);
    // Layout and refresh the element rectangles (CollectDrawList and hit tests do this).
    void Refresh();
    // The topmost element that takes pointer presses under a point in canvas units, or null.
    // Call Refresh first when the tree may have changed.
    RectTransform* HitTest(Vec2 canvasPoint, bool* interactable = nullptr) const;
    // The final rectangle of an element from the last Refresh (canvas units); false if absent.
    bool RectOf(const RectTransform* rt, UiRect& out) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    struct Node {
        RectTransform* rt;
        UiRect rect;  // canvas units, final
        UiRect clip;  // canvas units
        bool clipped;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
        Vec2 scale;  // every Transform scale above, multiplied
    };
    const std::vector<Node>& nodes() const { return nodes_; }

  private:
    void Visit(GameObject* go, const UiRect& parentLayout, Vec2 offset, Vec2 scale, const Node& inherited);
    std::vector<Node> nodes_;
    static inline Vec2 screenSize_{1080, 1920};
};

}  // namespace lumo
