/*
 * Looks up a GPU mesh by the shape fields that affect its geometry and builds it on the first
 * request. Map entries are never erased, so returned references stay valid while the cache lives.
 */
#include "platform/render/mesh_cache.h"

#include <cmath>

#include "platform/render/mesh_builder.h"

namespace lumo {

namespace {
// Turns a length into whole thousandths, giving exact keys: 0.5 and 0.5004 both become 500 and
// share whichever mesh was built first.
int Quantise(float v) {
    return int(std::lround(double(v) * 1000.0));
}
}  // namespace

const GpuMesh& MeshCache::Get(const ShapeParams& s, bool flat) {
    bool unit = MeshBuilder::ScalesBySize(s.kind);
    bool usesRadius = s.kind == ShapeKind::RoundedBox || s.kind == ShapeKind::Torus;
    Key key{int(s.kind),
            unit ? 0 : Quantise(s.size.x),
            unit ? 0 : Quantise(s.size.y),
            unit ? 0 : Quantise(s.size.z),
            usesRadius ? Quantise(s.radius) : 0,
            s.kind == ShapeKind::Box || s.kind == ShapeKind::Custom ? 0 : s.segments,
            s.kind == ShapeKind::Custom ? static_cast<const void*>(s.custom.get()) : nullptr,
            flat};
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return *it->second;
    auto mesh = std::make_unique<GpuMesh>();
    mesh->Upload(flat ? MeshBuilder::Flatten(MeshBuilder::Build(s)) : MeshBuilder::Build(s));
    if (s.kind == ShapeKind::Custom && s.custom) pinned_.push_back(s.custom);
    const GpuMesh& ref = *mesh;
    meshes_.emplace(key, std::move(mesh));
    return ref;
}

}  // namespace lumo
