#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace lumo {

// Paints anti-aliased shapes into RGBA rows (top row first): the particle atlas, icons and flags
// are drawn with it at start-up instead of being shipped as image files. Coordinates are in the
// unit square of the image (or of a cell), x right, y up.
class Painter2D {
  public:
    Painter2D(std::vector<uint8_t>& rgba, int width, int height);

    // Restricts drawing to a cell of the image (pixels, top-left origin); unit coords map onto it.
    void SetCell(int x, int y, int w, int h);

    void Rect(Vec2 min, Vec2 max, Vec4 color) { RoundRect(min, max, 0, color); }
    void RoundRect(Vec2 min, Vec2 max, float radius, Vec4 color);
    void Circle(Vec2 center, float radius, Vec4 color, float softness = 0);
    void Ring(Vec2 center, float radius, float width, Vec4 color);
    void Polygon(const std::vector<Vec2>& points, Vec4 color);
    // A thick line with round ends.
    void Line(Vec2 a, Vec2 b, float width, Vec4 color);

    // Shapes reused by several pictures, in unit coordinates around a centre.
    static std::vector<Vec2> HeartPoints(Vec2 center, float size);
    static std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int points = 5,
                                        float turn = 0);

  private:
    template <typename Dist>
    void Fill(Vec2 lo, Vec2 hi, Vec4 color, Dist dist, float softness = 0);
    void Blend(int px, int py, Vec4 color, float coverage);

    std::vector<uint8_t>& rgba_;
    int width_, height_;
    int cx_ = 0, cy_ = 0, cw_, ch_;
};

}  // namespace lumo
