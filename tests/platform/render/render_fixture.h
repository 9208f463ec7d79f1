/*
 * Gives rendering tests a shared off-screen renderer, a helper that adds a shape to a scene, and a
 * way to read the drawn pixels back. The context and renderer are made on first use and kept for
 * later tests, which are skipped if that setup failed.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/render/egl_context.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace lumo::test {

// One surfaceless context and renderer for the whole test program (making contexts is slow).
struct RenderEnv {
    // Declared before the renderer so that it is destroyed after it.
    EglContext context;
    std::unique_ptr<Renderer> renderer;
    bool ok = false;
    static RenderEnv& Get() {
        // Runs once, so a failed setup is remembered too and not tried again.
        static std::unique_ptr<RenderEnv> env = [] {
            auto e = std::make_unique<RenderEnv>();
            if (e->context.Create()) {
                e->renderer = std::make_unique<Renderer>();
                e->ok = e->renderer->Init();
            }
            return e;
        }();
        return *env;
    }
};

struct Frame {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // (x, y) with y from the top, as in the file.
    Vec4 At(int x, int y) const {
        // Rows are packed with four bytes a pixel: at width 180, (2, 1) starts at byte 728.
        // Coordinates must lie inside the frame.
        size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
        return Vec4(px[i], px[i + 1], px[i + 2], px[i + 3]) / 255.0f;
    }
    // Share of pixels in the box whose colour is within tol of c.
    float Share(int x0, int y0, int x1, int y1, Vec3 c, float tol) const {
        int hit = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                ++all;
                if (glm::length(Vec3(At(x, y)) - c) < tol) ++hit;
            }
        // The right and bottom edges are excluded; an empty box gives 0 instead of dividing by
        // zero.
        return all ? float(hit) / float(all) : 0.0f;
    }
};

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!RenderEnv::Get().ok) GTEST_SKIP() << "no surfaceless GLES 3.0 context here";
    }
    // Valid only after SetUp has found the environment ok, since otherwise the pointer may be
    // null.
    Renderer& renderer() { return *RenderEnv::Get().renderer; }
    Frame Render(Scene& scene, int w = 180, int h = 320) {
        Frame img;
        img.w = w;
        img.h = h;
        img.px = renderer().RenderToPixels(scene, w, h);
        return img;
    }
};

inline MeshRenderer* AddShape(Scene& scene, const char* name, ShapeKind kind, Vec3 pos, Vec3 size,
                              Vec4 color) {
    GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition(pos);
    ShapeParams s;
    s.kind = kind;
    s.size = size;
    Material m;
    m.color = color;
    return go->AddComponent<MeshRenderer>(s, m);
}

}  // namespace lumo::test
