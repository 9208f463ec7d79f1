#pragma once

namespace lumo {

// GLSL ES 3.00 sources. Lit meshes take flat normals from screen-space derivatives, so a single
// mesh serves both flat (faceted) and smooth materials.
struct Shaders {
    static const char* MeshVertex();
    static const char* MeshFragment();
    static const char* ShadowFragment();
    static const char* SkyVertex();
    static const char* SkyFragment();
    static const char* SpriteVertex();
    static const char* SpriteFragment();
};

}  // namespace lumo
