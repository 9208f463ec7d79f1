#pragma once
// The real game scene drawn offscreen, with what the looks tests measure on its frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_fixture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace lumo::test {

// Sky pixels are blue over green over red; nothing on the path or the characters is.
inline bool IsSky(Vec4 c) {
    return c.b > 0.85f && c.b > c.g + 0.02f && c.g > c.r + 0.04f;
}

// Screen rows covered by everything drawn under `root`, as viewport heights (0 = bottom).
struct ScreenSpan {
    float lo = 1e9f, hi = -1e9f;
};
inline ScreenSpan ProjectedSpan(GameObject& root, CameraOutput cam, float aspect) {
    cam.aspect = aspect;
    std::vector<MeshRenderer*> parts;
    root.GetComponentsInChildren<MeshRenderer>(parts, false);
    ScreenSpan s;
    for (MeshRenderer* mr : parts) {
        if (!mr->gameObject()->activeInHierarchy() || mr->alpha * mr->material.color.a <= 0.003f) continue;
        MeshData mesh = mr->shape.kind == ShapeKind::Custom && mr->shape.custom
                            ? *mr->shape.custom
                            : MeshBuilder::Build(mr->shape);
        Mat4 world = mr->WorldMatrix();
        if (MeshBuilder::ScalesBySize(mr->shape.kind)) world = glm::scale(world, mr->shape.size);
        for (const Vec3& p : mesh.positions) {
            Vec3 v = cam.WorldToViewport(Vec3(world * Vec4(p, 1)));
            s.lo = std::min(s.lo, v.y);
            s.hi = std::max(s.hi, v.y);
        }
    }
    return s;
}

// Draws the world alone: the screens over it are switched off for the picture.
inline Frame RenderWorld(Renderer& renderer, Scene& scene, int w, int h) {
    std::vector<Canvas*> hidden;
    if (auto* ui = scene.FindSystem<UiSystem>()) hidden = ui->canvases();
    for (Canvas* c : hidden) c->SetEnabled(false);
    Frame img;
    img.w = w;
    img.h = h;
    img.px = renderer.RenderToPixels(scene, w, h);
    for (Canvas* c : hidden) c->SetEnabled(true);
    return img;
}

}  // namespace lumo::test
