#pragma once
#include <cstdint>
#include <map>
#include <tuple>

#include "platform/core/math.h"

namespace lumo {

// Glyph coverage rasterised by FreeType into one single-channel texture, by font, glyph id and a
// size bucket (glyphs are drawn from the next bucket up and scaled, so few sizes cover all).
class GlyphAtlas {
  public:
    struct Slot {
        Vec4 uv{0};         // u0, v0 (bottom), u1, v1 (top)
        Vec2 bearing{0};    // left and top of the bitmap from the pen, in bucket pixels
        Vec2 size{0};       // bitmap size in bucket pixels
        float bucket = 1;   // pixel size it was drawn at
        bool empty = true;  // spaces and the like
    };

    ~GlyphAtlas();
    const Slot& Get(int face, uint32_t glyph, float pixelSize);
    unsigned texture() const { return texture_; }
    static float BucketFor(float pixelSize);

  private:
    void Create();
    unsigned texture_ = 0;
    int penX_ = 1, penY_ = 1, rowH_ = 0;
    std::map<std::tuple<int, uint32_t, int>, Slot> slots_;
    bool warnedFull_ = false;
    static constexpr int kSize = 1024;
};

}  // namespace lumo
