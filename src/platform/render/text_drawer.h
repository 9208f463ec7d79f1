#pragma once
#include "platform/render/glyph_atlas.h"
#include "platform/render/sprite_batch.h"
#include "platform/text/text_layout.h"

namespace lumo {

// Turns laid-out text into glyph quads of a sprite batch. The layout's x/y map onto the given
// axes from origin, so the same text serves the screen (pixel axes) and the world (a sign's or
// the camera's right and up).
class TextDrawer {
  public:
    explicit TextDrawer(GlyphAtlas& atlas) : atlas_(atlas) {}

    // pixelsPerUnit: how many screen pixels one layout unit covers (picks the glyph bucket).
    // overrideColor paints every glyph one colour (edges); runColors recolours a cached layout by
    // run; offset shifts in layout units.
    int Add(SpriteBatch& batch, const TextLayoutResult& text, Vec3 origin, Vec3 xAxis, Vec3 yAxis,
            float pixelsPerUnit, const Vec4* overrideColor = nullptr, Vec2 offset = Vec2(0),
            const std::vector<TextRun>* runColors = nullptr);

  private:
    GlyphAtlas& atlas_;
};

}  // namespace lumo
