#pragma once
#include <vector>

#include "platform/render/mesh_renderer.h"

namespace lumo {

// Procedural low-poly meshes for every ShapeKind, centred on the origin. Round shapes come from a
// lathe (a profile turned about +y); hearts, stars and arrows are 2D outlines extruded along z.
class MeshBuilder {
  public:
    // Box, Sphere, Cylinder and Cone are built at unit size and scaled per instance, so one mesh
    // serves every size (fewer meshes, bigger batches). Other kinds are built at their size.
    static bool ScalesBySize(ShapeKind kind);
    static MeshData Build(const ShapeParams& shape);
    // Every triangle gets its own vertices carrying the face normal (faceted look with lighting
    // worked out per vertex). The face normal takes the side the mesh's own normals point to.
    static MeshData Flatten(const MeshData& mesh);

    static MeshData Box(Vec3 size);
    static MeshData RoundedBox(Vec3 size, float radius, int segments);
    static MeshData Sphere(Vec3 size, int segments);
    static MeshData Capsule(Vec3 size, int segments);
    static MeshData Cylinder(Vec3 size, int segments);
    static MeshData Cone(Vec3 size, int segments);
    static MeshData Torus(Vec3 size, float tube, int segments);
    static MeshData Coin(Vec3 size, int segments);
    // profile: (radius, y) from bottom to top; a radius of 0 closes the end.
    static MeshData Lathe(const std::vector<Vec2>& profile, int segments);
    // outline: counter-clockwise polygon in the xy plane; extruded symmetrically to depth.
    static MeshData Extrude(const std::vector<Vec2>& outline, float depth);

    static std::vector<Vec2> HeartOutline(int segments);
    static std::vector<Vec2> StarOutline(int points, float inner);
    static std::vector<Vec2> ArrowOutline();
    // Ear clipping; indices into outline, three per triangle (counter-clockwise).
    static std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline);
};

}  // namespace lumo
