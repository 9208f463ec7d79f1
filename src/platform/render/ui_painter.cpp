/*
 * Draws the active canvases of a scene as one ordered stream of quads. Draw gathers the draw items
 * into items_, then walks them in order and hands pictures and panels to AddImage and labels to
 * AddText; both end in the shared batch_. Images go through aspect and fill handling before
 * AddRect or AddRadial emits their quads, while text goes through the layout cache and the text
 * drawer. The batch is flushed whenever the scissor has to change and once more at the end.
 */
#include "platform/render/ui_painter.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace lumo {

int UiPainter::Draw(Scene& scene, int width, int height, long long& quads, int& glyphs) {
    UiSystem* ui = scene.FindSystem<UiSystem>();
    if (!ui) return 0;
    items_.clear();
    for (Canvas* c : ui->canvases())
        if (c && c->isActiveAndEnabled()) c->CollectDrawList(items_);
    if (items_.empty()) return 0;
    batch_.BeginFrame();
    int calls = 0;
    bool scissor = false;
    UiRect clip;
    auto flush = [&] {
        quads += (long long)batch_.quadCount();
        calls += batch_.Flush();
    };
    for (const UiDrawItem& it : items_) {
        bool wantScissor = it.clipped;
        // Quads already batched belong to the old clip, so they must be drawn before the scissor
        // changes. Neighbouring items with the same clip rectangle share a batch.
        if (wantScissor != scissor || (wantScissor && !(it.clip == clip))) {
            flush();
            scissor = wantScissor;
            clip = it.clip;
            if (scissor) {
                glEnable(GL_SCISSOR_TEST);
                // Rounds outward so partly covered edge pixels stay visible: x 10.4 with width
                // 20.2 gives x0 10 and a right edge of 31, a scissor 21 wide.
                int x0 = int(std::floor(clip.x)), y0 = int(std::floor(clip.y));
                glScissor(x0, y0, std::max(0, int(std::ceil(clip.x + clip.w)) - x0),
                          std::max(0, int(std::ceil(clip.y + clip.h)) - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        if (it.kind == UiDrawKind::Image)
            AddImage(it);
        else
            AddText(it, glyphs);
    }
    flush();
    // Leaves no scissor behind for whatever is drawn after the UI.
    glDisable(GL_SCISSOR_TEST);
    (void)width;
    (void)height;
    return calls;
}

void UiPainter::AddRect(UiRect r, Vec4 uv, Vec4 color, float radius, int mode, unsigned texture,
                        const UiRect& full) {
    if (r.w <= 0 || r.h <= 0) return;
    // Solids are shaped in the fragment shader by their distance to the full rectangle's edge, so
    // a partly filled bar keeps the rounded ends of its frame.
    Vec2 c = full.center();
    Vec2 half = full.size() * 0.5f;
    const Vec3 corners[4] = {
        {r.x, r.y, 0}, {r.x + r.w, r.y, 0}, {r.x + r.w, r.y + r.h, 0}, {r.x, r.y + r.h, 0}};
    Vec2 uvs[4];
    if (mode == SpriteBatch::kSolid) {
        for (int i = 0; i < 4; ++i) uvs[i] = Vec2(corners[i]) - c;
    } else {
        for (int i = 0; i < 4; ++i) {
            // Measured against the full rectangle, so a partial fill crops the picture instead of
            // squeezing it: 50 of 200 units ends at t.x 0.25.
            Vec2 t = (Vec2(corners[i]) - full.min()) / glm::max(full.size(), Vec2(1e-4f));
            uvs[i] = Vec2(Lerp(uv.x, uv.z, t.x), Lerp(uv.y, uv.w, t.y));
        }
    }
    float rad = std::min(radius, std::min(half.x, half.y));
    batch_.Quad(corners, uvs, color, Vec4(half, rad, float(mode)), texture);
}

void UiPainter::AddRadial(const UiDrawItem& it, Vec4 uv, int mode, unsigned texture) {
    const UiRect& r = it.rect;
    float fill = Clamp01(it.fillAmount);
    Vec2 c = r.center(), half = r.size() * 0.5f;
    // Sweep from the top (origin 0), clockwise unless told otherwise, as thin triangles.
    const int steps = 48;
    // A fill of 0.3 gives 14.4, rounded up to 15 slices of 7.2 degrees each.
    int n = std::max(1, int(std::ceil(fill * steps)));
    float dir = it.fillClockwise ? -1.0f : 1.0f;
    // Each origin step turns the start a quarter clockwise: 0 is the top, 1 the right, 2 the
    // bottom, 3 the left.
    float start = kPi * 0.5f + float(it.fillOrigin) * kPi * 0.5f * -1.0f;
    auto edge = [&](float a) {
        // The point where a ray from the centre leaves the rectangle.
        Vec2 d(std::cos(a), std::sin(a));
        float k = std::min(half.x / std::max(std::abs(d.x), 1e-5f), half.y / std::max(std::abs(d.y), 1e-5f));
        return c + d * k;
    };
    float rad = std::min(it.cornerRadius, std::min(half.x, half.y));
    for (int i = 0; i < n; ++i) {
        float a0 = start + dir * 2.0f * kPi * fill * float(i) / float(n);
        float a1 = start + dir * 2.0f * kPi * fill * float(i + 1) / float(n);
        // The batch takes only quads, so the last point is doubled and the quad covers just the
        // triangle of this slice.
        Vec2 p[4] = {c, edge(a0), edge(a1), edge(a1)};
        Vec3 corners[4];
        Vec2 uvs[4];
        for (int k = 0; k < 4; ++k) {
            corners[k] = Vec3(p[k], 0);
            if (mode == SpriteBatch::kSolid)
                uvs[k] = p[k] - c;
            else {
                Vec2 t = (p[k] - r.min()) / glm::max(r.size(), Vec2(1e-4f));
                uvs[k] = Vec2(Lerp(uv.x, uv.z, t.x), Lerp(uv.y, uv.w, t.y));
            }
        }
        batch_.Quad(corners, uvs, it.color, Vec4(half, rad, float(mode)), texture);
    }
}

void UiPainter::AddImage(const UiDrawItem& it) {
    UiRect r = it.rect;
    if (r.w <= 0 || r.h <= 0 || it.color.a <= 0.003f) return;
    // No sprite name, or one the registry does not find, falls back to a solid panel in the item's
    // colour.
    const PictureRegistry::Picture* pic = it.sprite.empty() ? nullptr : pictures_.Find(it.sprite);
    int mode = pic ? SpriteBatch::kPicture : SpriteBatch::kSolid;
    unsigned tex = pic ? pic->texture : 0;
    Vec4 uv = pic ? pic->uv : Vec4(0, 0, 1, 1);
    if (pic && it.preserveAspect && pic->width > 0 && pic->height > 0) {
        float aspect = float(pic->width) / float(pic->height);
        // Fits the picture inside and centres it: a square picture in a 200 by 100 rectangle
        // becomes 100 by 100, moved 50 to the right.
        float w = std::min(r.w, r.h * aspect), h = w / aspect;
        r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
    }
    float fill = Clamp01(it.fillAmount);
    if (fill <= 0) return;
    if (fill < 1 && it.fillMethod == FillMethod::Radial360) {
        UiDrawItem copy = it;
        copy.rect = r;
        AddRadial(copy, uv, mode, tex);
        return;
    }
    UiRect part = r;
    if (fill < 1) {
        if (it.fillMethod == FillMethod::Horizontal) {
            part.w = r.w * fill;
            // Origin 1 anchors the filled part at the right edge, so the bar grows leftwards.
            if (it.fillOrigin == 1) part.x = r.x + r.w - part.w;
        } else {
            part.h = r.h * fill;
            if (it.fillOrigin == 1) part.y = r.y + r.h - part.h;
        }
    }
    AddRect(part, uv, it.color, pic ? 0.0f : it.cornerRadius, mode, tex, r);
}

void UiPainter::AddText(const UiDrawItem& it, int& glyphs) {
    if (it.runs.empty() || it.fontSize <= 0) return;
    // Laid out at the label's own size and scaled when drawn, so a label that grows or pops (a
    // scale tween) reuses one cached layout instead of making a new one every frame.
    float k = it.textScale > 1e-4f ? it.textScale : 1.0f;
    TextLayoutOptions opt;
    // With fontSize 30 and textScale 1.5 the text is laid out at em 20; a wrapping box 300 wide
    // becomes 200, and the axes below stretch it back.
    opt.em = it.fontSize / k;
    opt.maxWidth = it.wrap ? it.rect.w / k : 0;
    opt.box = it.rect.size() / k;
    opt.align = it.alignment;
    const TextLayoutResult& lay = layouts_.Get(it.runs, opt);
    // Colours come from this frame's runs (fades, tints); the cached layout only knows positions.
    glyphs += text_.Add(batch_, lay, Vec3(it.rect.x, it.rect.y, 0), Vec3(k, 0, 0), Vec3(0, k, 0), k, nullptr,
                        Vec2(0), &it.runs);
}

}  // namespace lumo
