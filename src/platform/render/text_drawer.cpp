/*
 * Turns each glyph of a laid-out text into one textured quad, scaling its atlas slot back to
 * layout units and mapping it onto the caller's two axes.
 */
#include "platform/render/text_drawer.h"

namespace lumo {

int TextDrawer::Add(SpriteBatch& batch, const TextLayoutResult& text, Vec3 origin, Vec3 xAxis, Vec3 yAxis,
                    float pixelsPerUnit, const Vec4* overrideColor, Vec2 offset,
                    const std::vector<TextRun>* runColors) {
    int n = 0;
    float px = text.em * std::max(pixelsPerUnit, 0.01f);
    for (const LaidGlyph& g : text.glyphs) {
        const GlyphAtlas::Slot& s = atlas_.Get(g.face, g.glyph, px);
        if (s.empty) continue;
        // With em 20 and a slot rasterised at bucket 40, k is 0.5, so a slot 30 pixels wide covers
        // 15 layout units.
        float k = text.em / s.bucket;  // bucket pixels -> layout units
        Vec2 lo = g.pen + offset + Vec2(s.bearing.x, s.bearing.y - s.size.y) * k;
        Vec2 hi = lo + s.size * k;
        const Vec3 corners[4] = {origin + xAxis * lo.x + yAxis * lo.y, origin + xAxis * hi.x + yAxis * lo.y,
                                 origin + xAxis * hi.x + yAxis * hi.y, origin + xAxis * lo.x + yAxis * hi.y};
        const Vec2 uvs[4] = {{s.uv.x, s.uv.y}, {s.uv.z, s.uv.y}, {s.uv.z, s.uv.w}, {s.uv.x, s.uv.w}};
        Vec4 color = g.color;
        // The override wins over run colours; a glyph whose run index lies outside runColors keeps
        // the colour stored in the layout.
        if (overrideColor)
            color = *overrideColor;
        else if (runColors && g.run >= 0 && size_t(g.run) < runColors->size())
            color = (*runColors)[size_t(g.run)].color;
        batch.Quad(corners, uvs, color, Vec4(0, 0, 0, float(SpriteBatch::kGlyph)), atlas_.texture());
        ++n;
    }
    return n;
}

}  // namespace lumo
