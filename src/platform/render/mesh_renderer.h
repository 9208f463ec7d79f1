#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_environment.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"

namespace lumo {

// What a MeshRenderer draws. Game code describes shapes as data; the renderer builds (and caches)
// the GPU meshes, so scenes can be assembled and tested headless with no GL at all.
enum class ShapeKind {
    Box,
    RoundedBox,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Torus,
    Heart,
    Star,
    Arrow,  // 2D outlines extruded along z
    Coin,
    Custom,  // vertices in MeshData
};

// Procedural surface patterns (for path platforms and the like); tiled by Material::tiling.
enum class Pattern { None, Checker, Stripes, Dots, Grid };

struct Material {
    Vec4 color{1, 1, 1, 1};
    Vec4 color2{0.9f, 0.9f, 0.9f, 1};  // second colour of the pattern
    Pattern pattern = Pattern::None;
    Vec2 tiling{1, 1};
    bool flat = true;  // flat shading (faceted); false = smooth
    bool unlit = false;
    Vec3 emission{0, 0, 0};
};

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Vec4> colors;  // optional per-vertex colour, multiplied with the material
    std::vector<uint32_t> indices;
};

struct ShapeParams {
    ShapeKind kind = ShapeKind::Box;
    Vec3 size{1, 1, 1};                      // full extents (diameter for round shapes)
    float radius = 0.1f;                     // corner radius (RoundedBox), tube radius (Torus)
    int segments = 12;                       // tessellation around round shapes
    std::shared_ptr<const MeshData> custom;  // Custom only
};

// Draws one shape at this object's transform (plus a local offset).
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(ShapeParams s, Material m) : shape(std::move(s)), material(m) {}

    ShapeParams shape;
    Material material;
    Vec3 offset{0, 0, 0};
    Quat rotationOffset{1, 0, 0, 0};
    bool blobShadow = false;  // a soft round shadow on the ground below
    float alpha = 1.0f;       // fades (multiplied into material alpha)

    void OnEnable() override;
    void OnDisable() override;
    Mat4 WorldMatrix() const;
};

// World-space text: names over characters, block labels ("x10"), the slogan sign.
class TextRenderer3D : public Component {
  public:
    std::string text;   // may hold the colour tags of rich text
    float size = 0.5f;  // world height of a line
    Vec4 color{1, 1, 1, 1};
    Vec4 edgeColor{0, 0, 0, 0.6f};
    bool billboard = false;  // turn to face the camera
    Vec3 offset{0, 0, 0};
    int version = 0;  // bump (or call SetText) so the renderer rebuilds the glyphs

    void SetText(const std::string& t) {
        if (t != text) {
            text = t;
            ++version;
        }
    }
    void OnEnable() override;
    void OnDisable() override;
};

class ParticleEmitter;

// Everything the renderer should draw this frame; components list themselves while enabled.
class RenderRegistry : public SceneSystem {
  public:
    explicit RenderRegistry(Scene&) {}
    std::vector<MeshRenderer*> meshes;
    std::vector<TextRenderer3D*> texts;
    std::vector<ParticleEmitter*> emitters;
    Vec4 clearColor{0.55f, 0.80f, 0.98f, 1};
    RenderEnvironment environment;
};

}  // namespace lumo
