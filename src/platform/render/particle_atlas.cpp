/*
 * Paints the particle shapes in a single row of square cells, one per ParticleShape value, and
 * uploads them as a mipmapped texture. Build and Uv both derive a cell's position from the enum
 * value, so they must agree on the layout. Build needs a current GL context, and so does the
 * destructor once a texture exists.
 */
#include "platform/render/particle_atlas.h"

#include <GLES3/gl3.h>

#include <vector>

#include "platform/render/painter_2d.h"

namespace lumo {

namespace {
constexpr int kCell = 64;
constexpr int kCells = int(ParticleShape::Count);
}  // namespace

ParticleAtlas::~ParticleAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

Vec4 ParticleAtlas::Uv(ParticleShape shape) const {
    float i = float(int(shape));
    // Half a texel in from each side keeps neighbours from bleeding in under filtering.
    float e = 0.5f / float(kCell * kCells);
    // The first uploaded row is the picture's top and lies at v = 0, so v runs from 1 to 0 to keep
    // the shapes upright.
    return {i / kCells + e, 1.0f, (i + 1) / kCells - e, 0.0f};
}

void ParticleAtlas::Build() {
    // Starts empty; the painter's constructor sizes it and fills it with transparent black.
    std::vector<uint8_t> px;
    Painter2D p(px, kCell * kCells, kCell);
    const Vec4 w(1, 1, 1, 1);
    const Vec2 c(0.5f, 0.5f);
    auto cell = [&](ParticleShape s) { p.SetCell(int(s) * kCell, 0, kCell, kCell); };
    cell(ParticleShape::Soft);
    // Opacity is full within 0.46 - 0.4 = 0.06 of the centre and fades to nothing at 0.46.
    p.Circle(c, 0.46f, w, 0.4f);
    cell(ParticleShape::Heart);
    p.Polygon(Painter2D::HeartPoints({0.5f, 0.47f}, 0.9f), w);
    cell(ParticleShape::Star);
    p.Polygon(Painter2D::StarPoints(c, 0.48f, 0.22f), w);
    cell(ParticleShape::Spark);
    p.Polygon(Painter2D::StarPoints(c, 0.48f, 0.1f, 4), w);
    p.Circle(c, 0.2f, {1, 1, 1, 0.8f}, 0.2f);
    cell(ParticleShape::Square);
    p.RoundRect({0.2f, 0.3f}, {0.8f, 0.7f}, 0.04f, w);
    cell(ParticleShape::Ring);
    p.Ring(c, 0.36f, 0.1f, w);
    cell(ParticleShape::Puff);
    p.Circle({0.5f, 0.45f}, 0.3f, w);
    p.Circle({0.32f, 0.5f}, 0.2f, w);
    p.Circle({0.68f, 0.52f}, 0.2f, w);
    p.Circle({0.48f, 0.66f}, 0.2f, w);
    cell(ParticleShape::BrokenHeart);
    {
        std::vector<Vec2> heart = Painter2D::HeartPoints({0.5f, 0.47f}, 0.9f);
        p.Polygon(heart, w);
        // The crack: a zig-zag cut through the middle in the background colour's alpha.
        std::vector<uint8_t> saved = px;
        p.Line({0.5f, 0.82f}, {0.42f, 0.6f}, 0.07f, {0, 0, 0, 1});
        p.Line({0.42f, 0.6f}, {0.58f, 0.42f}, 0.07f, {0, 0, 0, 1});
        p.Line({0.58f, 0.42f}, {0.48f, 0.15f}, 0.07f, {0, 0, 0, 1});
        // Turn the black crack into transparency.
        for (size_t i = 0; i < px.size(); i += 4)
            if (px[i] < 250 && saved[i + 3] > 0) {
                // Red tells how much white survived the black line: 0 clears the pixel, while 128
                // on an opaque pixel leaves alpha 128. The loop scans the whole image, so the
                // coin's grey ring (red 204) has to be painted after it or it would turn partly
                // transparent.
                uint8_t k = px[i];
                px[i] = px[i + 1] = px[i + 2] = 255;
                px[i + 3] = uint8_t(int(saved[i + 3]) * int(k) / 255);
            }
    }
    cell(ParticleShape::Coin);
    p.Circle(c, 0.44f, w);
    p.Ring(c, 0.32f, 0.06f, {0.8f, 0.8f, 0.8f, 1});
    // A repeated Build reuses the texture name and replaces its contents.
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kCell * kCells, kCell, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace lumo
