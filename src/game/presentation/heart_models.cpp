/*
 * Assembles each heart look from simple shapes, all added as MeshRenderer components on one root
 * object and placed by renderer offsets, with no child objects. MakeTemplate defers the work to
 * Build, which corrects the id and then switches on it. The helpers return the renderer they added
 * so that a case can adjust its material or shadow afterwards.
 */
#include "game/presentation/heart_models.h"

#include <string>

#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"

namespace lumo {

namespace {

// The returned renderer belongs to root; callers use it only for immediate tweaks. A zero euler
// leaves the renderer's own rotation offset untouched.
MeshRenderer* Add(GameObject& root, ShapeKind kind, Vec3 size, Vec3 offset, Vec4 color,
                  Vec3 euler = Vec3(0)) {
    ShapeParams shape;
    shape.kind = kind;
    shape.size = size;
    shape.segments = 14;
    Material m;
    m.color = color;
    auto* r = root.AddComponent<MeshRenderer>(shape, m);
    r->offset = offset;
    if (euler != Vec3(0)) r->rotationOffset = QuatFromEuler(euler);
    return r;
}

// Depth is a fraction of size, so a heart keeps its proportions when scaled: size 1.2 gives 1.2 *
// 0.42 = 0.504 deep, with its front at z 0.252.
MeshRenderer* Heart(GameObject& root, float size, Vec3 offset, Vec4 color, float depth = 0.42f) {
    return Add(root, ShapeKind::Heart, {size, size, depth * size}, offset, color);
}

// A flattened white sphere, unlit so the highlight stays bright in shade. The caller places it
// near the heart's front surface: at z 0.27 on a front of 0.252 it is partly sunk in and partly
// visible.
void Shine(GameObject& root, Vec3 at, float size = 0.16f) {
    Add(root, ShapeKind::Sphere, {size, size * 0.7f, size * 0.4f}, at, {1, 1, 1, 0.9f})->material.unlit =
        true;
}

}  // namespace

// The id is checked when the template is built, not here, so MakeTemplate(12) is named "Heart12"
// but builds the classic look.
Template HeartModels::MakeTemplate(int id) {
    return Template{"Heart" + std::to_string(id), [id](GameObject& root) { Build(root, id); }};
}

void HeartModels::Build(GameObject& root, int id) {
    // Without this an id such as 20 would reach the default case and build the starry look.
    if (id < 0 || id >= kCount) {
        LogWarn("heart models: no look %d; showing the classic heart", id);
        id = 0;
    }
    const Vec4 red{0.95f, 0.18f, 0.3f, 1}, pink{1.0f, 0.5f, 0.72f, 1}, white{1, 1, 1, 1};
    switch (id) {
        case 0:  // classic
            Heart(root, 1.2f, {0, 0, 0}, red)->blobShadow = true;
            Shine(root, {-0.28f, 0.22f, 0.27f});
            break;
        case 1: {  // candy: pink with white dots
            auto* h = Heart(root, 1.2f, {0, 0, 0}, pink);
            h->material.pattern = Pattern::Dots;
            h->material.color2 = white;
            h->material.tiling = {3, 3};
            h->blobShadow = true;
            Shine(root, {-0.28f, 0.22f, 0.27f});
            break;
        }
        case 2: {  // golden
            auto* h = Heart(root, 1.2f, {0, 0, 0}, {1.0f, 0.78f, 0.2f, 1});
            h->material.emission = {0.25f, 0.18f, 0.0f};
            h->blobShadow = true;
            Shine(root, {-0.28f, 0.22f, 0.27f});
            Add(root, ShapeKind::Star, {0.22f, 0.22f, 0.06f}, {0.36f, 0.4f, 0.28f}, white)->material.unlit =
                true;
            break;
        }
        case 3:  // crystal: a clear shell with a small bright heart inside
            Heart(root, 0.6f, {0, 0, 0}, {1.0f, 0.45f, 0.7f, 1});
            // The shell's alpha of 0.45 lets the inner heart show through. At 0.625 deep it fully
            // encloses the inner one, which is 0.252 deep.
            Heart(root, 1.25f, {0, 0, 0}, {0.65f, 0.9f, 1.0f, 0.45f}, 0.5f)->material.flat = true;
            Shine(root, {-0.3f, 0.24f, 0.32f});
            break;
        case 4:  // winged
            Heart(root, 1.0f, {0, 0, 0}, red)->blobShadow = true;
            // Mirrors each wing by flipping both the x offset and the roll: 0.62 with 25 degrees
            // on one side, -0.62 with -25 on the other.
            for (float s : {1.0f, -1.0f}) {
                Add(root, ShapeKind::Sphere, {0.55f, 0.3f, 0.08f}, {s * 0.62f, 0.18f, -0.05f}, white,
                    {0, 0, s * 25});
                Add(root, ShapeKind::Sphere, {0.42f, 0.22f, 0.07f}, {s * 0.58f, 0.0f, -0.06f}, white,
                    {0, 0, s * 10});
            }
            Shine(root, {-0.24f, 0.18f, 0.23f});
            break;
        case 5:  // rainbow: stacked hearts in bands
            // Each smaller heart is moved forward just enough for its front to pass the one
            // behind: the fronts lie at about 0.203, 0.230, 0.250, 0.259 and 0.263. Changing a
            // size or z offset can bury a band.
            Heart(root, 1.25f, {0, 0, -0.06f}, {0.55f, 0.35f, 0.95f, 1})->blobShadow = true;
            Heart(root, 1.0f, {0, 0.03f, 0.02f}, {0.3f, 0.7f, 1.0f, 1});
            Heart(root, 0.76f, {0, 0.05f, 0.09f}, {0.45f, 0.9f, 0.4f, 1});
            Heart(root, 0.52f, {0, 0.07f, 0.15f}, {1.0f, 0.85f, 0.2f, 1});
            Heart(root, 0.3f, {0, 0.08f, 0.2f}, {1.0f, 0.4f, 0.3f, 1});
            break;
        case 6:  // balloon on a string
            Heart(root, 1.1f, {0, 0.15f, 0}, {1.0f, 0.3f, 0.45f, 1}, 0.55f);
            // The knot is turned over and spans y -0.53 to -0.41, just under the heart's lower end
            // at -0.40; the 0.6 long string starts where the knot ends.
            Add(root, ShapeKind::Cone, {0.14f, 0.12f, 0.14f}, {0, -0.47f, 0}, {0.8f, 0.2f, 0.35f, 1},
                {180, 0, 0});
            Add(root, ShapeKind::Cylinder, {0.02f, 0.6f, 0.02f}, {0.02f, -0.83f, 0}, white, {0, 0, 6});
            Shine(root, {-0.26f, 0.38f, 0.3f});
            break;
        case 7:  // twins
            Heart(root, 0.85f, {-0.22f, 0.08f, -0.05f}, pink)->blobShadow = true;
            // Calls Add directly because Heart takes no rotation.
            Add(root, ShapeKind::Heart, {0.75f, 0.75f, 0.32f}, {0.26f, -0.1f, 0.08f}, {0.7f, 0.35f, 0.95f, 1},
                {0, 0, -14});
            Shine(root, {-0.4f, 0.22f, 0.17f}, 0.12f);
            break;
        default: {  // starry
            auto* h = Heart(root, 1.2f, {0, 0, 0}, {0.25f, 0.3f, 0.75f, 1});
            h->blobShadow = true;
            const Vec3 stars[] = {{-0.22f, 0.18f, 0.27f}, {0.2f, 0.05f, 0.27f}, {0.0f, -0.22f, 0.27f}};
            for (const Vec3& p : stars)
                Add(root, ShapeKind::Star, {0.18f, 0.18f, 0.05f}, p, {1.0f, 0.9f, 0.4f, 1})->material.unlit =
                    true;
            break;
        }
    }
}

}  // namespace lumo
