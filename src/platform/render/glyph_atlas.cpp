/*
 * Finds or makes the atlas entry for a glyph at one of seven pixel sizes. Get rounds the size up
 * to a bucket, looks in slots_, and on a miss has FreeType render the glyph and copies it to the
 * pen position in the texture. The pen fills rows from left to right, each row as tall as its
 * tallest glyph. The texture is made on the first miss, so a GL context must be current when Get
 * is called.
 */
#include "platform/render/glyph_atlas.h"

#include <GLES3/gl3.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "platform/core/log.h"
#include "platform/text/font_library.h"

namespace lumo {

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

// A size of 21 gives bucket 28, to be drawn at 0.75 scale; sizes above 112 stay at 112 and are
// scaled up.
float GlyphAtlas::BucketFor(float px) {
    static const float buckets[] = {14, 20, 28, 40, 56, 80, 112};
    for (float b : buckets)
        if (px <= b) return b;
    return 112;
}

void GlyphAtlas::Create() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<uint8_t> zero(size_t(kSize) * kSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// References stay good while other glyphs are added, since std::map does not move its entries, but
// clearing a full atlas ends them.
const GlyphAtlas::Slot& GlyphAtlas::Get(int face, uint32_t glyph, float pixelSize) {
    int bucket = int(BucketFor(pixelSize));
    auto key = std::make_tuple(face, glyph, bucket);
    auto it = slots_.find(key);
    if (it != slots_.end()) return it->second;
    if (!texture_) Create();
    Slot slot;
    slot.bucket = float(bucket);
    const FontLibrary& lib = FontLibrary::Get();
    // Unknown faces, failed renders and blank glyphs are stored as empty slots too, so they are
    // not tried again on each call.
    if (face < 0 || face >= lib.faceCount()) return slots_[key] = slot;
    FT_Face ft = lib.face(face).ft;
    FT_Set_Pixel_Sizes(ft, 0, FT_UInt(bucket));
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT) != 0 ||
        FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return slots_[key] = slot;
    const FT_Bitmap& bm = ft->glyph->bitmap;
    int w = int(bm.width), h = int(bm.rows);
    if (w <= 0 || h <= 0) return slots_[key] = slot;
    // With the pen at 1000, a glyph 30 wide would need 1031 of 1024 texels, so it opens a new row
    // one texel below the tallest glyph of this one.
    if (penX_ + w + 1 > kSize) {
        penX_ = 1;
        penY_ += rowH_ + 1;
        rowH_ = 0;
    }
    if (penY_ + h + 1 > kSize) {
        // Full: start over. Glyphs in use are drawn again on demand, so nothing is lost but time.
        if (!warnedFull_) LogWarn("text: glyph atlas full; clearing it");
        warnedFull_ = true;
        slots_.clear();
        penX_ = penY_ = 1;
        rowH_ = 0;
    }
    // FreeType's pitch can exceed the width, so the rows are packed tightly before upload.
    std::vector<uint8_t> rows(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rows[size_t(y) * size_t(w) + size_t(x)] = bm.buffer[y * bm.pitch + x];
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Bitmap rows run top-down; stored as they come, so v grows downwards in the atlas.
    glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, w, h, GL_RED, GL_UNSIGNED_BYTE, rows.data());
    float inv = 1.0f / float(kSize);
    slot.uv = Vec4(float(penX_) * inv, float(penY_ + h) * inv, float(penX_ + w) * inv, float(penY_) * inv);
    slot.bearing = Vec2(float(ft->glyph->bitmap_left), float(ft->glyph->bitmap_top));
    slot.size = Vec2(float(w), float(h));
    slot.empty = false;
    penX_ += w + 1;
    rowH_ = std::max(rowH_, h);
    return slots_[key] = slot;
}

}  // namespace lumo
