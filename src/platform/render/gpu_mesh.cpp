/*
 * Packs mesh arrays into one interleaved vertex buffer and draws them instanced. Upload fills in
 * missing attributes, measures the bounds, repairs the indices, aligns the winding with the
 * normals, tests whether the surface is closed and then records the layout in the vertex array. To
 * draw, call BindInstances and then DrawInstanced on the same mesh: the first leaves the vertex
 * array bound and the second relies on it.
 */
#include "platform/render/gpu_mesh.h"

#include <GLES3/gl3.h>

#include <unordered_map>
#include <vector>

namespace lumo {

namespace {
// Turns every triangle so its winding agrees with its vertex normals (outwards), which is what
// back-face culling relies on; the builders were not all wound the same way.
void WindLikeNormals(const MeshData& d, std::vector<uint32_t>& idx) {
    // With normals missing there is nothing to compare against, so the winding stays as given.
    if (d.normals.size() < d.positions.size()) return;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vec3& a = d.positions[idx[t]];
        Vec3 face = glm::cross(d.positions[idx[t + 1]] - a, d.positions[idx[t + 2]] - a);
        Vec3 n = d.normals[idx[t]] + d.normals[idx[t + 1]] + d.normals[idx[t + 2]];
        if (glm::dot(face, n) < 0) std::swap(idx[t + 1], idx[t + 2]);
    }
}

// A mesh is closed when, with vertices at the same place taken as one, every edge is shared by
// exactly two triangles. Only closed meshes may hide their back faces: an open one (a skirt, a
// flat sign) is seen from both sides.
bool IsClosed(const MeshData& d, const std::vector<uint32_t>& idx) {
    // The smallest closed solid, a tetrahedron, has four triangles and so 12 indices.
    if (idx.size() < 12) return false;
    struct KeyHash {
        size_t operator()(const glm::ivec3& k) const {
            return size_t(k.x) * 73856093u ^ size_t(k.y) * 19349663u ^ size_t(k.z) * 83492791u;
        }
    };
    std::unordered_map<glm::ivec3, uint32_t, KeyHash> weld;
    std::vector<uint32_t> id(d.positions.size());
    for (size_t i = 0; i < d.positions.size(); ++i) {
        // Positions are rounded to a grid of 1/10000 unit, so the doubled vertices along a texture
        // seam or a hard edge get one id. The map's size before the insert serves as the next free
        // id.
        glm::ivec3 k(glm::round(d.positions[i] * 1e4f));
        id[i] = weld.emplace(k, uint32_t(weld.size())).first->second;
    }
    std::unordered_map<uint64_t, int> edges;
    for (size_t t = 0; t + 2 < idx.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            uint32_t a = id[idx[t + e]], b = id[idx[t + (e + 1) % 3]];
            // Triangles at a pole shrink to a line once welded; the edge of no length is skipped
            // and the other two still count.
            if (a == b) continue;
            // Neighbouring triangles may run along an edge in opposite directions, so the smaller
            // id goes first and both reach the same key.
            if (a > b) std::swap(a, b);
            ++edges[(uint64_t(a) << 32) | b];
        }
    for (const auto& [edge, count] : edges)
        if (count != 2) return false;
    return !edges.empty();
}

// 36 bytes without padding, at offsets 0, 12, 24 and 32. The colour bytes are read back in the
// shader as 0 to 1.
struct Vertex {
    float p[3];
    float n[3];
    float uv[2];
    uint8_t c[4];
};
}  // namespace

GpuMesh::~GpuMesh() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

// May be called again with other data: the GL names are kept and the buffer contents replaced.
void GpuMesh::Upload(const MeshData& d) {
    std::vector<Vertex> verts(d.positions.size());
    min_ = max_ = d.positions.empty() ? Vec3(0) : d.positions[0];
    radius_ = 0;
    for (size_t i = 0; i < verts.size(); ++i) {
        Vec3 p = d.positions[i];
        Vec3 n = i < d.normals.size() ? d.normals[i] : Vec3(0, 1, 0);
        Vec2 uv = i < d.uvs.size() ? d.uvs[i] : Vec2(0);
        // Clamped before packing, since a float outside the byte range has no defined conversion;
        // 0.5 becomes 128.
        Vec4 c = i < d.colors.size() ? glm::clamp(d.colors[i], Vec4(0), Vec4(1)) : Vec4(1);
        verts[i] = {{p.x, p.y, p.z},
                    {n.x, n.y, n.z},
                    {uv.x, uv.y},
                    {uint8_t(c.r * 255 + .5f), uint8_t(c.g * 255 + .5f), uint8_t(c.b * 255 + .5f),
                     uint8_t(c.a * 255 + .5f)}};
        min_ = glm::min(min_, p);
        max_ = glm::max(max_, p);
        // The radius is measured from the mesh's own origin and not from the centre of its box.
        radius_ = std::max(radius_, glm::length(p));
    }
    std::vector<uint32_t> idx = d.indices;
    // A mesh without indices is taken as a plain triangle list, three vertices at a time.
    if (idx.empty())
        for (uint32_t i = 0; i < verts.size(); ++i) idx.push_back(i);
    for (uint32_t& i : idx)
        if (i >= verts.size()) i = 0;  // a bad custom mesh draws a speck, never reads out of bounds
    indexCount_ = verts.empty() ? 0 : int(idx.size());
    // Must come after the index repair above, because this and IsClosed look up positions without
    // a range check.
    WindLikeNormals(d, idx);
    closed_ = IsClosed(d, idx);

    if (!vao_) glGenVertexArrays(1, &vao_);
    if (!vbo_) glGenBuffers(1, &vbo_);
    if (!ibo_) glGenBuffers(1, &ibo_);
    // The vertex array remembers the index buffer and the attribute pointers set while it is
    // bound, so it is bound before them.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, p)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, n)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, c)));
    // A divisor of 1 advances these once per instance. Their pointers are left to BindInstances,
    // as the buffer offset changes from draw to draw.
    for (unsigned i = 0; i < kInstanceVec4s; ++i) {
        glEnableVertexAttribArray(kInstanceFirst + i);
        glVertexAttribDivisor(kInstanceFirst + i, 1);
    }
    glBindVertexArray(0);
}

void GpuMesh::BindInstances(unsigned instanceBuffer, size_t offsetBytes) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // One instance takes 8 * 4 * 4 = 128 bytes, and its third vec4 starts 32 bytes in. The start
    // of a batch goes in through offsetBytes because GLES 3.0 has no base-instance draw.
    const GLsizei stride = GLsizei(kInstanceVec4s * 4 * sizeof(float));
    for (unsigned i = 0; i < kInstanceVec4s; ++i)
        glVertexAttribPointer(kInstanceFirst + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetBytes + i * 4 * sizeof(float)));
}

void GpuMesh::DrawInstanced(int count) const {
    if (indexCount_ == 0 || count <= 0) return;
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace lumo
