/*
 * Flattens a tree of UI objects into nodes_, then answers drawing and pointer queries from that
 * list. Refresh rebuilds it parents first, and Visit hands the layout rectangle, offset, scale,
 * opacity, input flags and clip down to the children. CollectDrawList refreshes by itself and
 * converts to window pixels. HitTest and RectOf only read what the last Refresh left, so their
 * answers go stale once the tree changes. The window size is static and shared, while scale and
 * node list belong to one canvas.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace lumo {

void Canvas::SetScreenSize(float width, float height) {
    // A minimised window reports 0 x 0; keep the canvas usable rather than dividing by zero.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 1 || height < 1) return;
    screenSize_ = {width, height};
}

float Canvas::scaleFactor() const {
    // A reference side of 1 or less counts as 1, which keeps the divisions below finite.
    Vec2 ref{referenceResolution.x > 1 ? referenceResolution.x : 1,
             referenceResolution.y > 1 ? referenceResolution.y : 1};
    // Blend in log space so a half-way match treats wide and tall windows alike.
    float t = Clamp01(matchWidthOrHeight);
    // A 2160 x 1920 window against 1080 x 1920 gives lw = 1 and lh = 0, so match 0 scales by 2,
    // match 1 by 1 and match 0.5 by about 1.41.
    float lw = std::log2(screenSize_.x / ref.x), lh = std::log2(screenSize_.y / ref.y);
    return std::exp2(Lerp(lw, lh, t));
}

// Matching width, a 540 x 1200 window has scale 0.5 and so a canvas of 1080 x 2400 units: the
// unmatched side follows the window's shape.
Vec2 Canvas::size() const {
    return screenSize_ / scaleFactor();
}

Vec2 Canvas::CanvasFromReference(Vec2 p) const {
    Vec2 screen = p / Input::referenceSize() * screenSize_;
    return screen / scaleFactor();
}

void Canvas::Awake() {
    RectTransform* rt = RectTransform::Of(gameObject());
    rt->Stretch();
}

void Canvas::OnEnable() {
    scene().System<UiSystem>().AddCanvas(this);
}

void Canvas::OnDisable() {
    // FindSystem can return null, in which case there is no list to leave.
    if (auto* ui = scene().FindSystem<UiSystem>()) ui->RemoveCanvas(this);
}

void Canvas::Update() {
    scene().System<UiSystem>().Tick();
}

// The root is handled here because Visit stops at any object with a canvas. Its rectangle starts
// at the origin and ignores its own Transform; clip is filled in but unused while clipped is
// false.
void Canvas::Refresh() {
    nodes_.clear();
    RectTransform* rt = RectTransform::Of(gameObject());
    Vec2 sz = size();
    UiRect root{0, 0, sz.x, sz.y};
    Node n{rt, root, root, false, 1.0f, true, true, {1, 1}};
    const auto& p = rt->parts();
    if (p.group && p.group->enabled()) {
        n.alpha *= p.group->alpha;
        n.interactable = p.group->interactable;
        n.blocksRaycasts = p.group->blocksRaycasts;
    }
    nodes_.push_back(n);
    // Must run before the children are visited, since it writes the anchors, sizes and positions
    // that Visit reads.
    if (p.layout && p.layout->enabled()) p.layout->Apply(sz);
    for (GameObject* c : gameObject()->children()) Visit(c, root, {0, 0}, {1, 1}, n);
}

// Layout rectangles are kept unscaled; offset + scale * p turns a layout point into canvas units.
// Returning early drops the whole subtree, so an object without a RectTransform also hides its
// descendants.
void Canvas::Visit(GameObject* go, const UiRect& parentLayout, Vec2 offset, Vec2 scale,
                   const Node& inherited) {
    if (!go->activeSelf() || go->IsDestroyed()) return;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return;
    const auto& p = rt->parts();
    if (p.canvas) return;  // a nested canvas draws itself

    UiRect layout = rt->LayoutRectIn(parentLayout);
    if (p.layout && p.layout->enabled()) {
        p.layout->Apply(layout.size());
        layout = rt->LayoutRectIn(parentLayout);  // fitting may have changed the height
    }
    Vec3 s = go->transform().localScale();
    Vec2 k{s.x, s.y};
    Vec2 pivotPos{layout.x + layout.w * rt->pivot.x, layout.y + layout.h * rt->pivot.y};
    Vec2 childScale = scale * k;
    // Scaling keeps the pivot in place: with k = 0.5 and the pivot at 100 the offset becomes 50,
    // and 50 + 0.5 * 100 is 100 again.
    Vec2 childOffset = offset + scale * (pivotPos - k * pivotPos);

    Node n = inherited;
    n.rt = rt;
    n.scale = childScale;
    n.rect = {childOffset.x + childScale.x * layout.x, childOffset.y + childScale.y * layout.y,
              childScale.x * layout.w, childScale.y * layout.h};
    // A negative scale mirrors the rectangle. Moving the corner keeps the sizes positive for
    // clipping and hit tests: x = 300, w = -100 becomes x = 200, w = 100.
    if (n.rect.w < 0) {
        n.rect.x += n.rect.w;
        n.rect.w = -n.rect.w;
    }
    if (n.rect.h < 0) {
        n.rect.y += n.rect.h;
        n.rect.h = -n.rect.h;
    }
    if (p.group && p.group->enabled()) {
        n.alpha *= Clamp01(p.group->alpha);
        n.interactable = n.interactable && p.group->interactable;
        n.blocksRaycasts = n.blocksRaycasts && p.group->blocksRaycasts;
    }
    nodes_.push_back(n);

    // Only the children get the new clip; the scroll view's own node keeps the one from above.
    // Nested views intersect, so an inner one cannot show content outside an outer one.
    Node below = n;
    if (p.scroll && p.scroll->enabled()) {
        below.clip = n.clipped ? n.clip.Intersect(n.rect) : n.rect;
        below.clipped = true;
    }
    for (GameObject* c : go->children()) Visit(c, layout, childOffset, childScale, below);
}

// Walks backwards so that what is drawn last is hit first. Opacity plays no part, so a transparent
// target still takes presses.
RectTransform* Canvas::HitTest(Vec2 point, bool* interactable) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& n = *it;
        if (!n.blocksRaycasts) continue;
        const auto& p = n.rt->parts();
        bool target = (p.selectable && p.selectable->enabled()) ||
                      (p.image && p.image->enabled() && p.image->raycastTarget) ||
                      (p.label && p.label->enabled() && p.label->raycastTarget);
        if (!target) continue;
        if (!n.rect.Contains(point)) continue;
        if (n.clipped && !n.clip.Contains(point)) continue;
        // A non-interactable target is still returned and thus blocks what lies below. When
        // nothing is hit, the caller's flag is left untouched.
        if (interactable) *interactable = n.interactable;
        return n.rt;
    }
    return nullptr;
}

bool Canvas::RectOf(const RectTransform* rt, UiRect& out) const {
    for (const Node& n : nodes_)
        if (n.rt == rt) {
            out = n.rect;
            return true;
        }
    return false;
}

void Canvas::CollectDrawList(std::vector<UiDrawItem>& out) {
    Refresh();
    float k = scaleFactor();
    for (const Node& n : nodes_) {
        const auto& p = n.rt->parts();
        if (n.alpha <= 0.0f) continue;
        // Rows scrolled out of a viewport are not drawn at all.
        if (n.clipped) {
            UiRect visible = n.clip.Intersect(n.rect);
            if (visible.w <= 0 || visible.h <= 0) continue;
        }
        UiDrawItem base;
        base.rect = n.rect.Scaled(k);
        base.clip = n.clip.Scaled(k);
        base.clipped = n.clipped;
        if (p.image && p.image->enabled()) {
            const Image& im = *p.image;
            UiDrawItem it = base;
            it.kind = UiDrawKind::Image;
            it.source = &im;
            it.color = im.color;
            // The node's flag already combines the groups above, so a disabled group shows the
            // disabled tint whatever state the selectable is in.
            if (p.selectable && p.selectable->enabled())
                it.color *= n.interactable ? p.selectable->CurrentTint() : p.selectable->disabledTint;
            it.color.a *= n.alpha;
            it.sprite = im.sprite;
            it.fillAmount = Clamp01(im.fillAmount);
            it.fillMethod = im.fillMethod;
            it.fillOrigin = im.fillOrigin;
            it.fillClockwise = im.fillClockwise;
            it.cornerRadius = im.cornerRadius * k;
            it.preserveAspect = im.preserveAspect;
            if (it.color.a > 0.0f && it.fillAmount > 0.0f) out.push_back(std::move(it));
        }
        if (p.label && p.label->enabled() && !p.label->text.empty()) {
            const Label& lb = *p.label;
            UiDrawItem it = base;
            it.kind = UiDrawKind::Text;
            it.source = &lb;
            it.color = lb.color;
            it.color.a *= n.alpha;
            it.text = lb.text;
            // Parse after the opacity is multiplied in, because the runs start from this colour.
            it.runs = ParseRichText(lb.text, it.color);
            // The line height scales with every Transform scale above the label.
            it.fontSize = lb.fontSize * k * std::fabs(n.scale.y);
            // Kept apart from fontSize, which also includes the window scale: size 40, k = 0.5 and
            // scale 2 give fontSize 40 and textScale 2. Taking the absolute value keeps mirrored
            // text at a positive size.
            it.textScale = std::fabs(n.scale.y);
            it.alignment = lb.alignment;
            it.wrap = lb.wrap;
            if (it.color.a > 0.0f) out.push_back(std::move(it));
        }
    }
}

}  // namespace lumo
