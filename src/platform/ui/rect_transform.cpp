/*
 * Computes UI rectangles from anchors, pivot and size, and caches the sibling components the
 * layout code asks for. LayoutRectIn does one step inside a known parent rectangle. WorldRect and
 * LayoutSize climb the parents instead, so they work without a canvas refresh, but they use the
 * fields as they stand and run no layout groups.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"

namespace lumo {

// Adds the component when it is missing, so asking can change the object; GetComponent is the call
// for a mere lookup.
RectTransform* RectTransform::Of(GameObject* go) {
    if (!go) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotAt) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    pivot = pivotAt;
}

// sizeDelta is added to the span between the anchors, so it is the full size when both anchors
// coincide. In a 1000 x 500 parent at the origin, full stretch with sizeDelta (-100, -20) and a
// centred pivot gives 900 x 480 at (50, 10). The Transform's local position shifts the result on
// top of anchoredPosition.
UiRect RectTransform::LayoutRectIn(const UiRect& p) const {
    Vec2 amin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
    Vec2 amax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
    Vec2 size = (amax - amin) + sizeDelta;
    Vec3 lp = gameObject() ? gameObject()->transform().localPosition() : Vec3(0);
    Vec2 pivotPos = amin + (amax - amin) * pivot + anchoredPosition + Vec2(lp.x, lp.y);
    Vec2 mn = pivotPos - size * pivot;
    return {mn.x, mn.y, size.x, size.y};
}

namespace {
// p_world = offset + scale * p_layout, accumulated from the canvas down.
struct Affine {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    UiRect Apply(const UiRect& r) const {
        return {offset.x + scale.x * r.x, offset.y + scale.y * r.y, scale.x * r.w, scale.y * r.h};
    }
};

// Rect (in the parent's layout space) and the affine its children are placed with.
void Resolve(const RectTransform* rt, UiRect& layout, Affine& childAffine) {
    GameObject* go = rt->gameObject();
    GameObject* parent = go ? go->parent() : nullptr;
    const Canvas* canvas = rt->parts().canvas;
    RectTransform* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // The recursion ends at a canvas or where the parent has no RectTransform. That element fills
    // the whole area from the origin, whatever its own anchors say.
    if (canvas || !prt) {
        Vec2 size = canvas ? canvas->size() : Vec2(1080, 1920);
        layout = {0, 0, size.x, size.y};
        childAffine = {};
        return;
    }
    UiRect parentLayout;
    Affine parentAffine;
    Resolve(prt, parentLayout, parentAffine);
    layout = rt->LayoutRectIn(parentLayout);
    Vec3 s = go->transform().localScale();
    Vec2 pivotPos{layout.x + layout.w * rt->pivot.x, layout.y + layout.h * rt->pivot.y};
    Vec2 k{s.x, s.y};
    childAffine.scale = parentAffine.scale * k;
    // Same pivot rule as Canvas::Visit, and the two must agree. With k = 2 and the pivot at 300
    // the offset is -300, so the pivot stays at 300.
    childAffine.offset = parentAffine.offset + parentAffine.scale * (pivotPos - k * pivotPos);
    // Store the world rect through the caller: it is childAffine applied to layout.
}
}  // namespace

UiRect RectTransform::WorldRect() const {
    UiRect layout;
    Affine a;
    Resolve(this, layout, a);
    // The affine includes this element's own scale, so its rectangle maps through it just as its
    // children do.
    return a.Apply(layout);
}

// Unscaled size only: Transform scales are ignored. A width stretched across a 1000 wide parent
// with sizeDelta.x = -40 gives 960.
Vec2 RectTransform::LayoutSize() const {
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    RectTransform* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (parts().canvas || !prt) return parts().canvas ? parts().canvas->size() : Vec2(1080, 1920);
    Vec2 ps = prt->LayoutSize();
    return (anchorMax - anchorMin) * ps + sizeDelta;
}

// Rebuilds the cache when the component count changes or a cached component is destroyed. The
// result refers to the member itself, so a later call may change what the caller holds.
const RectTransform::Parts& RectTransform::parts() const {
    GameObject* go = gameObject();
    if (!go) return parts_;
    const auto& comps = go->components();
    bool stale = comps.size() != partsCount_;
    // A component destroyed this frame keeps its slot until compaction; drop it from the cache.
    if (!stale) {
        const Component* cached[] = {parts_.canvas,     parts_.group,  parts_.image, parts_.label,
                                     parts_.selectable, parts_.layout, parts_.scroll};
        for (const Component* c : cached)
            if (c && c->IsDestroyed()) stale = true;
    }
    if (!stale) return parts_;
    parts_ = {};
    // Counts destroyed components too, so compaction changes the count and triggers another
    // rebuild.
    partsCount_ = comps.size();
    for (const auto& c : comps) {
        Component* raw = c.get();
        if (raw->IsDestroyed()) continue;
        // The first live component of each kind wins. Disabled ones are cached as well, which is
        // why callers test enabled() themselves.
        if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(raw);
        if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(raw);
        if (!parts_.image) parts_.image = dynamic_cast<Image*>(raw);
        if (!parts_.label) parts_.label = dynamic_cast<Label*>(raw);
        if (!parts_.selectable) parts_.selectable = dynamic_cast<Selectable*>(raw);
        if (!parts_.layout) parts_.layout = dynamic_cast<LayoutGroup*>(raw);
        if (!parts_.scroll) parts_.scroll = dynamic_cast<ScrollView*>(raw);
    }
    return parts_;
}

}  // namespace lumo
