#pragma once
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/render/gpu_mesh.h"

namespace lumo {

// GPU meshes by shape, built on first use and kept while the renderer lives.
class MeshCache {
  public:
    // flat: the faceted variant (face normals per vertex).
    const GpuMesh& Get(const ShapeParams& shape, bool flat = false);
    size_t size() const { return meshes_.size(); }

  private:
    // kind, quantised size (zero for kinds scaled per instance), radius, segments, custom data.
    using Key = std::tuple<int, int, int, int, int, int, const void*, bool>;
    std::map<Key, std::unique_ptr<GpuMesh>> meshes_;
    // Custom meshes are keyed by address; holding them keeps a freed address from being reused.
    std::vector<std::shared_ptr<const MeshData>> pinned_;
};

}  // namespace lumo
