/*
 * Rasterises shapes on the CPU from signed distances, negative inside and positive outside. Each
 * public shape passes a bounding box and a distance function to Fill, which visits the pixels of
 * the current cell, turns distance into coverage and hands it to Blend. Later shapes are
 * composited over earlier ones, so call order matters. The pixel vector belongs to the caller and
 * must outlive the painter.
 */
#include "platform/render/painter_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_builder.h"

namespace lumo {

Painter2D::Painter2D(std::vector<uint8_t>& rgba, int width, int height)
    : rgba_(rgba), width_(width), height_(height), cw_(width), ch_(height) {
    rgba_.resize(size_t(width) * size_t(height) * 4, 0);
}

void Painter2D::SetCell(int x, int y, int w, int h) {
    cx_ = x;
    cy_ = y;
    cw_ = std::max(w, 1);
    ch_ = std::max(h, 1);
}

// Source-over blending with straight alpha: colours are weighted by alpha, then divided by the
// resulting alpha. Half-transparent white over opaque black gives oa = 1 and oc = 0.5, stored as
// 128.
void Painter2D::Blend(int px, int py, Vec4 c, float coverage) {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
    float a = Clamp01(c.a * coverage);
    if (a <= 0) return;
    uint8_t* d = &rgba_[(size_t(py) * size_t(width_) + size_t(px)) * 4];
    float da = d[3] / 255.0f;
    float oa = a + da * (1 - a);
    for (int i = 0; i < 3; ++i) {
        float dc = d[i] / 255.0f;
        float oc = oa > 0 ? (c[i] * a + dc * da * (1 - a)) / oa : 0;
        d[i] = uint8_t(Clamp01(oc) * 255.0f + 0.5f);
    }
    d[3] = uint8_t(Clamp01(oa) * 255.0f + 0.5f);
}

template <typename Dist>
void Painter2D::Fill(Vec2 lo, Vec2 hi, Vec4 color, Dist dist, float softness) {
    // Unit coords -> pixels of the cell; the distance function works in unit coords, so scale
    // it to pixels for a one-pixel anti-aliased edge.
    float scale = float(std::min(cw_, ch_));
    // The box gets two spare pixels for the soft edge, then is clipped to the cell so shapes can't
    // spill into a neighbour. Rows run downwards while y runs up, so hi.y gives the top row: 0.75
    // in a 64-pixel cell starts at 16 - 2 = 14.
    int x0 = std::max(cx_, cx_ + int(std::floor(lo.x * float(cw_))) - 2);
    int x1 = std::min(cx_ + cw_, cx_ + int(std::ceil(hi.x * float(cw_))) + 2);
    int y0 = std::max(cy_, cy_ + int(std::floor((1.0f - hi.y) * float(ch_))) - 2);
    int y1 = std::min(cy_ + ch_, cy_ + int(std::ceil((1.0f - lo.y) * float(ch_))) + 2);
    float soft = std::max(softness * scale, 1.0f);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            Vec2 p((float(px - cx_) + 0.5f) / float(cw_), 1.0f - (float(py - cy_) + 0.5f) / float(ch_));
            float d = dist(p) * scale;
            // A hard edge is centred on the outline, with coverage 0.5 at d = 0. A soft one fades
            // inwards, from 0 at the outline to 1 at soft pixels inside.
            float cov = softness > 0 ? Clamp01(-d / soft) : Clamp01(0.5f - d);
            if (cov > 0) Blend(px, py, color, cov);
        }
}

void Painter2D::RoundRect(Vec2 mn, Vec2 mx, float r, Vec4 color) {
    Vec2 c = (mn + mx) * 0.5f, h = (mx - mn) * 0.5f;
    // A radius above half the shorter side would make the corner arcs overlap.
    r = std::min({r, h.x, h.y});
    Fill(mn, mx, color, [&](Vec2 p) {
        Vec2 q = glm::abs(p - c) - h + Vec2(r);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

void Painter2D::Circle(Vec2 center, float radius, Vec4 color, float softness) {
    Fill(
        center - Vec2(radius), center + Vec2(radius), color,
        [&](Vec2 p) { return glm::length(p - center) - radius; }, softness);
}

void Painter2D::Ring(Vec2 center, float radius, float width, Vec4 color) {
    Fill(center - Vec2(radius + width), center + Vec2(radius + width), color,
         [&](Vec2 p) { return std::abs(glm::length(p - center) - radius) - width * 0.5f; });
}

void Painter2D::Line(Vec2 a, Vec2 b, float width, Vec4 color) {
    Vec2 lo = glm::min(a, b) - Vec2(width), hi = glm::max(a, b) + Vec2(width);
    Fill(lo, hi, color, [&](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        // Clamping t to the segment's ends is what rounds the caps. The floor on the divisor lets
        // a == b draw a dot.
        float t = Clamp01(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f));
        return glm::length(pa - ba * t) - width * 0.5f;
    });
}

void Painter2D::Polygon(const std::vector<Vec2>& v, Vec4 color) {
    if (v.size() < 3) return;
    Vec2 lo = v[0], hi = v[0];
    for (Vec2 p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Signed distance to a closed polygon: nearest edge, sign from the crossing count.
    Fill(lo, hi, color, [&](Vec2 p) {
        float d = glm::dot(p - v[0], p - v[0]);
        float s = 1.0f;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * Clamp01(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-12f));
            d = std::min(d, glm::dot(b, b));
            // An edge that p's horizontal line crosses on the tested side flips the sign, so an
            // odd number of crossings leaves s negative, meaning inside. Either winding order
            // works.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    });
}

std::vector<Vec2> Painter2D::HeartPoints(Vec2 center, float size) {
    std::vector<Vec2> pts = MeshBuilder::HeartOutline(48);
    for (Vec2& p : pts) p = center + p * size;
    return pts;
}

std::vector<Vec2> Painter2D::StarPoints(Vec2 center, float outer, float inner, int points, float turn) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and goes counter-clockwise, alternating tips and notches; five points
        // give steps of 36 degrees.
        float a = kPi * 0.5f + turn + kPi * float(i) / float(points);
        float r = (i % 2 == 0) ? outer : inner;
        pts.push_back(center + Vec2(std::cos(a), std::sin(a)) * r);
    }
    return pts;
}

}  // namespace lumo
