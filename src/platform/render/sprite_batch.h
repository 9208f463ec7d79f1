#pragma once
#include <vector>

#include "platform/core/math.h"

namespace lumo {

// Textured and solid quads collected in draw order and drawn in as few calls as the texture
// changes allow: particles, glyphs, UI panels and pictures all go through one of these.
class SpriteBatch {
  public:
    enum Mode { kSolid = 0, kPicture = 1, kGlyph = 2 };

    struct Vertex {
        Vec3 pos;
        Vec2 uv;
        Vec4 color;
        Vec4 shape;  // half w, half h, corner radius, mode
    };

    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    void Clear();
    // Corners in order bottom-left, bottom-right, top-right, top-left.
    void Quad(const Vec3 corners[4], const Vec2 uvs[4], const Vec4& color, const Vec4& shape,
              unsigned texture);
    // Draws everything with the bound sprite program; returns the number of draw calls made.
    int Flush();
    // Call once a frame: each flush of a frame writes a buffer of its own, because rewriting one
    // the rasteriser still reads makes the driver wait for the whole frame so far.
    void BeginFrame() { nextBuffer_ = 0; }
    bool empty() const { return vertices_.empty(); }
    size_t quadCount() const { return vertices_.size() / 4; }

  private:
    struct Run {
        unsigned texture;
        int firstQuad;
        int quads;
    };
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    std::vector<uint32_t> indices_;
    struct Buffers {
        unsigned vao = 0, vbo = 0;
    };
    std::vector<Buffers> buffers_;
    size_t nextBuffer_ = 0;
    unsigned ibo_ = 0;
    size_t iboQuads_ = 0;
};

}  // namespace lumo
