/*
 * Generates positions, normals, texture coordinates and indices for the basic shapes. Build picks
 * the builder and limits its parameters; round shapes mostly give Lathe a profile to turn about y,
 * while heart, star and arrow give Extrude an outline, whose caps come from Triangulate. Several
 * builders correct normals or positions afterwards, and then depend on the vertex order that Lathe
 * produces. Profiles run from bottom to top and outlines counter-clockwise, since the outward
 * normals are derived from that direction.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace lumo {

namespace {

// Keeps the three arrays the same length, which index lookups rely on. Colours are left out, and
// GpuMesh::Upload takes those as white.
void AddVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// The corners go round the quad, which is split along the diagonal from a to c.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

float Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Holds for counter-clockwise triangles. Points on an edge count as inside, so a corner touching a
// candidate ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Cross2(b - a, p - a), d2 = Cross2(c - b, p - b), d3 = Cross2(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

// Build ignores s.size for these kinds and returns a shape one unit across, so the size has to be
// applied when the mesh is placed. The other built-in kinds have it worked into their vertices,
// which keeps a corner radius or a tube round.
bool MeshBuilder::ScalesBySize(ShapeKind kind) {
    return kind == ShapeKind::Box || kind == ShapeKind::Sphere || kind == ShapeKind::Cylinder ||
           kind == ShapeKind::Cone;
}

MeshData MeshBuilder::Build(const ShapeParams& s) {
    int seg = std::clamp(s.segments, 3, 64);
    // The floor keeps a zero or negative size from causing divisions by zero in the builders.
    Vec3 size = ScalesBySize(s.kind) ? Vec3(1) : glm::max(s.size, Vec3(1e-3f));
    switch (s.kind) {
        case ShapeKind::Box:
            return Box(size);
        case ShapeKind::RoundedBox:
            // A quarter of the segments goes to each corner: 16 gives 4 steps, while 64 would give
            // 16 and is held at 6.
            return RoundedBox(size, s.radius, std::clamp(seg / 4, 1, 6));
        case ShapeKind::Sphere:
            return Sphere(size, seg);
        case ShapeKind::Capsule:
            return Capsule(size, seg);
        case ShapeKind::Cylinder:
            return Cylinder(size, seg);
        case ShapeKind::Cone:
            return Cone(size, seg);
        case ShapeKind::Torus:
            return Torus(size, s.radius, seg);
        case ShapeKind::Coin:
            return Coin(size, seg);
        case ShapeKind::Heart: {
            MeshData m = Extrude(HeartOutline(seg * 2), 1.0f);
            for (auto& p : m.positions) p *= size;
            return m;
        }
        case ShapeKind::Star: {
            MeshData m = Extrude(StarOutline(5, 0.45f), 1.0f);
            for (auto& p : m.positions) p *= size;
            return m;
        }
        case ShapeKind::Arrow: {
            MeshData m = Extrude(ArrowOutline(), 1.0f);
            for (auto& p : m.positions) p *= size;
            return m;
        }
        case ShapeKind::Custom:
            // A custom mesh is returned as it is, with size and segments unused; without one a
            // unit box stands in.
            if (s.custom) return *s.custom;
            return Box(Vec3(1));
    }
    return Box(Vec3(1));
}

// Gives every triangle three vertices of its own, so that one face normal can hold across it. A
// box with 24 vertices and 36 indices comes out with 36 of each.
MeshData MeshBuilder::Flatten(const MeshData& in) {
    MeshData out;
    std::vector<uint32_t> idx = in.indices;
    if (idx.empty())
        for (uint32_t i = 0; i < in.positions.size(); ++i) idx.push_back(i);
    size_t nv = in.positions.size();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        uint32_t a = idx[t], b = idx[t + 1], c = idx[t + 2];
        // A triangle with an index out of range is dropped, and the rest of the mesh is kept.
        if (a >= nv || b >= nv || c >= nv) continue;
        Vec3 pa = in.positions[a], pb = in.positions[b], pc = in.positions[c];
        Vec3 n = glm::cross(pb - pa, pc - pa);
        float len = glm::length(n);
        if (len < 1e-12f) continue;  // degenerate: nothing to see
        n /= len;
        // The input's winding may disagree with its normals, so the face normal is turned to the
        // side they point to. The index order itself is not changed.
        if (a < in.normals.size() && b < in.normals.size() && c < in.normals.size() &&
            glm::dot(n, in.normals[a] + in.normals[b] + in.normals[c]) < 0)
            n = -n;
        for (uint32_t v : {a, b, c}) {
            out.positions.push_back(in.positions[v]);
            out.normals.push_back(n);
            out.uvs.push_back(v < in.uvs.size() ? in.uvs[v] : Vec2(0));
            // Colours are written for all vertices or for none, so the array stays parallel to the
            // positions.
            if (!in.colors.empty()) out.colors.push_back(v < in.colors.size() ? in.colors[v] : Vec4(1));
            out.indices.push_back(uint32_t(out.indices.size()));
        }
    }
    return out;
}

MeshData MeshBuilder::Box(Vec3 size) {
    MeshData m;
    Vec3 h = size * 0.5f;
    // Each face: normal, and two tangent axes (u, v) chosen so u x v = normal in a right-handed
    // sense of the index order below.
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[6] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        uint32_t base = uint32_t(m.positions.size());
        for (int i = 0; i < 4; ++i) {
            // The corners run (-,-), (+,-), (+,+), (-,+) along u and v, which is the ring order
            // AddQuad expects.
            float su = (i == 1 || i == 2) ? 1.f : -1.f;
            float sv = (i >= 2) ? 1.f : -1.f;
            // Each axis gets a single +1 or -1 from n, u and v, so multiplying by h lands on a
            // corner of the box. Corners are repeated for each face to keep its normal flat.
            Vec3 p = (f.n + f.u * su + f.v * sv) * h;
            AddVertex(m, p, f.n, {su * 0.5f + 0.5f, sv * 0.5f + 0.5f});
        }
        AddQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

MeshData MeshBuilder::RoundedBox(Vec3 size, float radius, int cornerSegments) {
    Vec3 h = size * 0.5f;
    // A radius above the smallest half side would turn the inner box inside out. At that limit the
    // inner box has no thickness on that axis.
    float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    Vec3 inner = h - Vec3(r);
    // Samples along each axis: the corner band gets cornerSegments steps, the flat middle one.
    auto samples = [&](float half, float in) {
        std::vector<float> s;
        for (int k = 0; k <= cornerSegments; ++k)
            s.push_back(-half + (half - in) * float(k) / float(cornerSegments));
        for (int k = cornerSegments; k >= 0; --k)
            s.push_back(half - (half - in) * float(k) / float(cornerSegments));
        // With radius 0 the band's samples all fall on the face edge, and with the largest radius
        // both bands meet at 0; the repeats would make empty quads. For half 1, inner 0.75 and two
        // steps the list is -1, -0.875, -0.75, 0.75, 0.875, 1.
        s.erase(std::unique(s.begin(), s.end()), s.end());
        return s;
    };
    std::vector<float> sx = samples(h.x, inner.x), sy = samples(h.y, inner.y), sz = samples(h.z, inner.z);
    MeshData m;
    struct Face {
        int axis;
        float sign;
    };
    const Face faces[6] = {{1, 1}, {1, -1}, {0, 1}, {0, -1}, {2, 1}, {2, -1}};
    const std::vector<float>* axisSamples[3] = {&sx, &sy, &sz};
    for (const Face& f : faces) {
        int ua = (f.axis + 1) % 3, va = (f.axis + 2) % 3;
        const auto& us = *axisSamples[ua];
        const auto& vs = *axisSamples[va];
        uint32_t base = uint32_t(m.positions.size());
        for (size_t j = 0; j < vs.size(); ++j)
            for (size_t i = 0; i < us.size(); ++i) {
                Vec3 p(0);
                p[f.axis] = f.sign * h[f.axis];
                p[ua] = us[i];
                p[va] = vs[j];
                // The point on the sharp box is pulled to the nearest point of the inner box and
                // pushed out again by the radius. With half sides of 1 and radius 0.25, (1, 1, 0)
                // gives q = (0.75, 0.75, 0) and ends near (0.927, 0.927, 0). Two faces that share
                // an edge compute the same position and normal there, so the shading has no seam.
                Vec3 q = glm::clamp(p, -inner, inner);
                Vec3 d = p - q;
                float len = glm::length(d);
                Vec3 n = len > 1e-6f ? d / len : Vec3(0);
                // With radius 0 the point and q coincide and give no direction, so the face's own
                // normal is used.
                if (len <= 1e-6f) n[f.axis] = f.sign;
                AddVertex(m, q + n * r, n, {(us[i] / h[ua]) * 0.5f + 0.5f, (vs[j] / h[va]) * 0.5f + 0.5f});
            }
        uint32_t cols = uint32_t(us.size());
        for (uint32_t j = 0; j + 1 < vs.size(); ++j)
            for (uint32_t i = 0; i + 1 < cols; ++i) {
                uint32_t a = base + j * cols + i;
                // The axes are taken in cyclic order, so ua x va points along +axis. The negative
                // face needs the reverse order to wind outwards.
                if (f.sign > 0)
                    AddQuad(m, a, a + 1, a + 1 + cols, a + cols);
                else
                    AddQuad(m, a, a + cols, a + 1 + cols, a + 1);
            }
    }
    return m;
}

// Turns a profile of (radius, height) points about the y axis. Row i holds segments + 1 vertices
// for profile point i, and callers find vertices as i * (segments + 1) + s. The last column
// repeats the first so that u can reach 1 instead of jumping back to 0. segments must be above 0.
MeshData MeshBuilder::Lathe(const std::vector<Vec2>& profile, int segments) {
    MeshData m;
    if (profile.size() < 2) return m;
    // Arc length along the profile gives v, so textures do not bunch up at the poles.
    std::vector<float> len(profile.size(), 0.0f);
    for (size_t i = 1; i < profile.size(); ++i)
        len[i] = len[i - 1] + glm::length(profile[i] - profile[i - 1]);
    float total = len.back() > 1e-6f ? len.back() : 1.0f;
    for (size_t i = 0; i < profile.size(); ++i) {
        // Profile normal from its neighbours (pointing outwards).
        Vec2 a = profile[i > 0 ? i - 1 : i], b = profile[i + 1 < profile.size() ? i + 1 : i];
        // An upward tangent (0, 1) turns into the outward normal (1, 0), which is why profiles run
        // from bottom to top. Where a point is listed twice, one neighbour is the point itself, so
        // each copy takes the direction of just one side and the edge stays sharp.
        Vec2 t = b - a;
        Vec2 n2 = glm::length(t) > 1e-6f ? glm::normalize(Vec2(t.y, -t.x)) : Vec2(1, 0);
        for (int s = 0; s <= segments; ++s) {
            float ang = 2.0f * kPi * float(s) / float(segments);
            float c = std::cos(ang), sn = std::sin(ang);
            Vec3 p(profile[i].x * c, profile[i].y, profile[i].x * sn);
            Vec3 n(n2.x * c, n2.y, n2.x * sn);
            AddVertex(m, p, glm::normalize(n), {float(s) / float(segments), len[i] / total});
        }
    }
    uint32_t cols = uint32_t(segments + 1);
    for (uint32_t i = 0; i + 1 < profile.size(); ++i)
        for (uint32_t s = 0; s < uint32_t(segments); ++s) {
            uint32_t a = i * cols + s;
            AddQuad(m, a, a + cols, a + cols + 1, a + 1);
        }
    return m;
}

MeshData MeshBuilder::Sphere(Vec3 size, int segments) {
    // Half as many rings as segments keeps the steps equal both ways: 16 segments cover 360
    // degrees and 8 rings cover 180.
    int rings = std::max(3, segments / 2);
    std::vector<Vec2> prof;
    for (int i = 0; i <= rings; ++i) {
        float a = -kPi * 0.5f + kPi * float(i) / float(rings);
        prof.push_back({std::cos(a) * 0.5f, std::sin(a) * 0.5f});
    }
    // The cosine of a rounded quarter turn is not exactly 0, so the poles are set onto the axis to
    // close the tips.
    prof.front().x = 0;
    prof.back().x = 0;
    MeshData m = Lathe(prof, segments);
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // Read while the sphere is still round and centred, where position and normal share a
        // direction; it has to come before the scaling.
        m.normals[i] = glm::normalize(m.positions[i]);
        m.positions[i] *= size;
    }
    return m;
}

MeshData MeshBuilder::Capsule(Vec3 size, int segments) {
    // Size (2, 3, 1) gives r = 0.5 and half = 1, and the last loop then widens x by 2. A height
    // below the diameter leaves half at 0, and the result is a ball of radius r.
    float r = std::min(size.x, size.z) * 0.5f;
    float half = std::max(size.y * 0.5f - r, 0.0f);
    int cap = std::max(2, segments / 4);
    std::vector<Vec2> prof;
    for (int i = 0; i <= cap; ++i) {
        float a = -kPi * 0.5f + kPi * 0.5f * float(i) / float(cap);
        prof.push_back({std::cos(a) * r, -half + std::sin(a) * r});
    }
    // The second arc starts at the radius where the first one ended, but at +half, so the strip
    // between the two rows becomes the straight wall.
    for (int i = 0; i <= cap; ++i) {
        float a = kPi * 0.5f * float(i) / float(cap);
        prof.push_back({std::cos(a) * r, half + std::sin(a) * r});
    }
    prof.front().x = 0;
    prof.back().x = 0;
    MeshData m = Lathe(prof, segments);
    // Exact normals: away from the nearest point of the axis segment.
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 p = m.positions[i];
        Vec3 c(0, std::clamp(p.y, -half, half), 0);
        Vec3 d = p - c;
        if (glm::length(d) > 1e-6f) m.normals[i] = glm::normalize(d);
        // Non-round capsules (size.x != size.z) stretch after the fact.
        m.positions[i].x *= size.x * 0.5f / std::max(r, 1e-4f);
        m.positions[i].z *= size.z * 0.5f / std::max(r, 1e-4f);
    }
    return m;
}

MeshData MeshBuilder::Cylinder(Vec3 size, int segments) {
    // Doubled rim points keep the caps' edges sharp under smooth shading.
    MeshData m =
        Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, segments);
    // Lathe wrote one row per profile point: rows 0 and 1 are the bottom cap, 2 and 3 the wall, 4
    // and 5 the top cap. A change to the profile must be followed here.
    uint32_t cols = uint32_t(segments + 1);
    for (uint32_t s = 0; s < cols; ++s) {
        m.normals[0 * cols + s] = m.normals[1 * cols + s] = {0, -1, 0};
        m.normals[4 * cols + s] = m.normals[5 * cols + s] = {0, 1, 0};
        Vec3 side = m.positions[2 * cols + s];
        side.y = 0;
        m.normals[2 * cols + s] = m.normals[3 * cols + s] = glm::normalize(side);
    }
    for (auto& p : m.positions) p *= size;
    return m;
}

MeshData MeshBuilder::Cone(Vec3 size, int segments) {
    MeshData m = Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments);
    uint32_t cols = uint32_t(segments + 1);
    // Just the base rows are set. Rows 2 and 3 keep Lathe's slope normal, near (0.894, 0.447) in
    // radius and height, and the tip has one vertex per column, so each side keeps its own
    // direction there.
    for (uint32_t s = 0; s < cols; ++s) m.normals[0 * cols + s] = m.normals[1 * cols + s] = {0, -1, 0};
    for (auto& p : m.positions) p *= size;
    return m;
}

MeshData MeshBuilder::Torus(Vec3 size, float tube, int segments) {
    // R is the outer radius, and the tube is taken off it so that the ring stays within the asked
    // width. Width 1 and tube 0.2 give ringR = 0.3 and an outer edge at 0.5. The height is twice
    // the tube radius, and size.y is not used.
    float R = std::max(size.x, size.z) * 0.5f;
    float r = std::clamp(tube, 0.01f, R);
    float ringR = R - r;
    MeshData m;
    int around = std::max(3, segments / 2);
    for (int i = 0; i <= segments; ++i) {
        float a = 2.0f * kPi * float(i) / float(segments);
        Vec3 dir(std::cos(a), 0, std::sin(a));
        // Both loops include their end value, repeating the first row and column so that the
        // texture coordinates can reach 1.
        for (int j = 0; j <= around; ++j) {
            float b = 2.0f * kPi * float(j) / float(around);
            Vec3 n = dir * std::cos(b) + Vec3(0, std::sin(b), 0);
            AddVertex(m, dir * ringR + n * r, n, {float(i) / float(segments), float(j) / float(around)});
        }
    }
    uint32_t cols = uint32_t(around + 1);
    for (uint32_t i = 0; i < uint32_t(segments); ++i)
        for (uint32_t j = 0; j < uint32_t(around); ++j) {
            uint32_t a = i * cols + j;
            AddQuad(m, a, a + 1, a + 1 + cols, a + cols);
        }
    return m;
}

MeshData MeshBuilder::Coin(Vec3 size, int segments) {
    // A disc facing z with a raised rim and a slightly sunken face, so it reads as a coin from the
    // front and catches a bright edge when it spins.
    float t = 0.5f;
    // The rim lies at ±0.5 and the face at ±0.18, both multiplied by size.z later; the step
    // between radius 0.36 and 0.42 is the slope joining them.
    std::vector<Vec2> prof = {{0, -0.36f * t}, {0.36f, -0.36f * t}, {0.42f, -t},        {0.5f, -t},
                              {0.5f, t},       {0.42f, t},          {0.36f, 0.36f * t}, {0, 0.36f * t}};
    MeshData m = Lathe(prof, segments);
    // Lathe turns about y; the coin faces z.
    for (size_t i = 0; i < m.positions.size(); ++i) {
        Vec3 p = m.positions[i], n = m.normals[i];
        // Exchanging y and z mirrors the mesh and so reverses its winding. The normals are
        // exchanged too, and GpuMesh::Upload orders the triangles by them.
        m.positions[i] = Vec3(p.x * size.x, p.z * size.y, p.y * size.z);
        m.normals[i] = glm::normalize(Vec3(n.x, n.z, n.y));
    }
    return m;
}

// The outline must run counter-clockwise without repeating its first point. Fewer than three
// points give an empty mesh.
MeshData MeshBuilder::Extrude(const std::vector<Vec2>& outline, float depth) {
    MeshData m;
    if (outline.size() < 3) return m;
    std::vector<uint32_t> tris = Triangulate(outline);
    float hz = depth * 0.5f;
    Vec2 lo = outline[0], hi = outline[0];
    for (Vec2 p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Vec2 span = glm::max(hi - lo, Vec2(1e-6f));
    uint32_t n = uint32_t(outline.size());
    // Front (-z, towards a camera looking along +z) and back caps.
    for (int side = 0; side < 2; ++side) {
        float z = side == 0 ? -hz : hz;
        Vec3 nrm(0, 0, side == 0 ? -1.f : 1.f);
        uint32_t base = uint32_t(m.positions.size());
        // The outline's bounding box is stretched to 0..1, so a texture covers the whole cap
        // whatever its shape.
        for (Vec2 p : outline) AddVertex(m, {p.x, p.y, z}, nrm, (p - lo) / span);
        for (size_t i = 0; i < tris.size(); i += 3) {
            if (side == 0)
                m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 1], base + tris[i + 2]});
            else
                m.indices.insert(m.indices.end(), {base + tris[i], base + tris[i + 2], base + tris[i + 1]});
        }
    }
    // Sides: one quad per edge with its own normal (hard edges).
    for (uint32_t i = 0; i < n; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n];
        Vec2 e = b - a;
        // An edge of no length has no direction, and normalising it would give NaN.
        if (glm::length(e) < 1e-7f) continue;
        // A bottom edge running along +x gives (0, -1), away from the shape; a clockwise outline
        // would turn the side normals inwards.
        Vec3 nrm = glm::normalize(Vec3(e.y, -e.x, 0));
        uint32_t base = uint32_t(m.positions.size());
        float u0 = float(i) / float(n), u1 = float(i + 1) / float(n);
        AddVertex(m, {a.x, a.y, -hz}, nrm, {u0, 0});
        AddVertex(m, {b.x, b.y, -hz}, nrm, {u1, 0});
        AddVertex(m, {b.x, b.y, hz}, nrm, {u1, 1});
        AddVertex(m, {a.x, a.y, hz}, nrm, {u0, 1});
        AddQuad(m, base, base + 1, base + 2, base + 3);
    }
    return m;
}

std::vector<Vec2> MeshBuilder::HeartOutline(int segments) {
    // The classic parametric heart, scaled into the unit square around the origin.
    std::vector<Vec2> pts;
    int n = std::max(12, segments);
    for (int i = 0; i < n; ++i) {
        float t = 2.0f * kPi * float(i) / float(n);
        float x = 16.0f * std::pow(std::sin(t), 3.0f);
        float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // y runs from -17 at the tip to about 12 at the lobes, so adding 2.5 centres it: the tip
        // lands at -14.5 / 34 = -0.426. x spans ±16 / 34 = ±0.47.
        pts.push_back({x / 34.0f, (y + 2.5f) / 34.0f});
    }
    // The parametrisation runs clockwise; the builders want counter-clockwise.
    std::reverse(pts.begin(), pts.end());
    // Drop near-duplicates at the bottom tip, which would make zero-area ears.
    std::vector<Vec2> out;
    for (Vec2 p : pts)
        if (out.empty() || glm::length(p - out.back()) > 1e-4f) out.push_back(p);
    return out;
}

std::vector<Vec2> MeshBuilder::StarOutline(int points, float inner) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at 90 degrees so that a tip points up, then alternates outer and inner corners.
        // Five points make ten corners 36 degrees apart, and inner 0.45 puts the notches at radius
        // 0.225.
        float a = kPi * 0.5f + kPi * float(i) / float(points);
        float r = (i % 2 == 0) ? 0.5f : 0.5f * inner;
        pts.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return pts;
}

std::vector<Vec2> MeshBuilder::ArrowOutline() {
    // Points along +x.
    return {{-0.5f, -0.16f}, {0.08f, -0.16f}, {0.08f, -0.4f}, {0.5f, 0.0f},
            {0.08f, 0.4f},   {0.08f, 0.16f},  {-0.5f, 0.16f}};
}

// Ear clipping: cuts off a convex corner that has no other corner inside it, until three remain. A
// simple outline of n points gives n - 2 triangles, so the ten-point star gives 8. The indices
// refer to the outline as passed in.
std::vector<uint32_t> MeshBuilder::Triangulate(const std::vector<Vec2>& outline) {
    std::vector<uint32_t> out;
    std::vector<uint32_t> idx(outline.size());
    for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    float area = 0;
    for (size_t i = 0; i < outline.size(); ++i) area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
    // The sign of the area tells the direction. Clockwise input is walked backwards, as the
    // convexity test and InTriangle both expect counter-clockwise corners.
    if (area < 0) std::reverse(idx.begin(), idx.end());
    int guard = int(idx.size() * idx.size()) + 8;
    while (idx.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            if (Cross2(b - a, c - b) <= 1e-9f) continue;  // reflex or flat
            bool empty = true;
            for (uint32_t j : idx)
                if (j != ia && j != ib && j != ic && InTriangle(outline[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            idx.erase(idx.begin() + long(i));
            clipped = true;
            // Removing a corner changes its neighbours' angles, so the search begins again on the
            // shorter list.
            break;
        }
        if (!clipped) break;  // degenerate outline: fan the rest rather than loop forever
    }
    // After a normal run this adds the one triangle that is left; with fewer than three corners it
    // adds nothing.
    for (size_t i = 1; i + 1 < idx.size(); ++i) out.insert(out.end(), {idx[0], idx[i], idx[i + 1]});
    return out;
}

}  // namespace lumo
