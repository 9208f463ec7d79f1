#pragma once
#include "platform/render/mesh_renderer.h"

namespace lumo {

// A mesh in GPU buffers with its vertex array. Per-instance attributes (model matrix, colours,
// pattern) come from a shared instance buffer that the renderer points at before each draw.
class GpuMesh {
  public:
    // Attribute slots shared with the shaders.
    enum : unsigned {
        kPosition = 0,
        kNormal = 1,
        kUv = 2,
        kColor = 3,
        kInstanceFirst = 4,
        kInstanceVec4s = 8
    };

    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void Upload(const MeshData& data);
    // Points the instance attributes at `offsetBytes` into the bound instance buffer.
    void BindInstances(unsigned instanceBuffer, size_t offsetBytes) const;
    void DrawInstanced(int count) const;

    int indexCount() const { return indexCount_; }
    float boundingRadius() const { return radius_; }
    Vec3 boundsMin() const { return min_; }
    Vec3 boundsMax() const { return max_; }
    // Whether the surface encloses a volume, so its back faces can never be seen.
    bool closed() const { return closed_; }

  private:
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int indexCount_ = 0;
    bool closed_ = false;
    float radius_ = 0;
    Vec3 min_{0}, max_{0};
};

}  // namespace lumo
