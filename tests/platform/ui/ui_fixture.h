/*
 * Gives UI tests a scene with one canvas, a main loop and helpers that build elements. The screen
 * is fixed at 1080 x 1920 before the canvas is created, so canvas units equal pixels. Tests then
 * raise pointer events and call Frame, or change fields and call Rect.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/app/main_loop.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace lumo::test {

// A canvas the size of the reference resolution and helpers to hang elements on it.
struct UiFixture : ::testing::Test {
    Scene scene;
    MainLoop loop{scene};
    Canvas* canvas = nullptr;

    void SetUp() override {
        Canvas::SetScreenSize(1080, 1920);
        GameObject* root = scene.CreateGameObject("Canvas");
        canvas = root->AddComponent<Canvas>();
    }
    // The screen size is static, so a test that changed it would otherwise pass it on to the next
    // one.
    void TearDown() override { Canvas::SetScreenSize(1080, 1920); }

    // A fixed-size element centred at (x, y) from the parent's bottom-left.
    RectTransform* Element(const std::string& name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
        GameObject* go = scene.CreateGameObject(name, parent ? parent : canvas->gameObject());
        auto* rt = RectTransform::Of(go);
        rt->Place({0, 0}, center, size);
        return rt;
    }
    Button* ButtonAt(const std::string& name, Vec2 center, Vec2 size, int* clicks,
                     GameObject* parent = nullptr) {
        auto* rt = Element(name, center, size, parent);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        // The callback keeps the pointer, so the counter must live as long as the button can be
        // clicked.
        if (clicks) b->onClick.Add(nullptr, [clicks] { ++*clicks; });
        return b;
    }
    void Frame() {
        // The loop goes first, so pointer events raised since the last Frame reach it before
        // BeginFrame is called.
        loop.Frame(1.0f / 60);
        Input::BeginFrame();
    }
    UiRect Rect(RectTransform* rt) {
        canvas->Refresh();
        UiRect r;
        EXPECT_TRUE(canvas->RectOf(rt, r));
        return r;
    }
};

}  // namespace lumo::test
