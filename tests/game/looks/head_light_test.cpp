#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/characters/character_model.h"
#include "looks_fixture.h"
#include "platform/render/png_writer.h"
#include "platform/scene/scene.h"

namespace lumo {
namespace {

using test::Frame;
using test::RenderEnv;

// Mean brightness of the darkest and the lightest tenth of the skin pixels in a frame.
struct Tenths {
    float dark = 0, light = 0;
    size_t pixels = 0;
};
Tenths SkinTenths(const Frame& img) {
    std::vector<float> lum;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            Vec4 c = img.At(x, y);
            if (c.r > c.b + 0.05f) lum.push_back(0.299f * c.r + 0.587f * c.g + 0.114f * c.b);  // not sky
        }
    Tenths t;
    t.pixels = lum.size();
    if (lum.size() < 20) return t;
    std::sort(lum.begin(), lum.end());
    size_t n = lum.size() / 10;
    for (size_t i = 0; i < n; ++i) {
        t.dark += lum[i] / float(n);
        t.light += lum[lum.size() - 1 - i] / float(n);
    }
    return t;
}

// A head under the game's sun and sky, seen from every side at the height of the run camera: no
// side of the face falls into a shade that reads as dirt.
TEST(HeadLight, EverySideOfTheFaceStaysBright) {
    if (!RenderEnv::Get().ok) GTEST_SKIP() << "no surfaceless GLES 3.0 context here";
    Scene scene;
    GameObject* root = scene.CreateGameObject("model");
    CharacterLook look;
    CharacterModel::BuildLook(*root, look);
    scene.EndBuild();
    // Only the skin of the head: hair, eyes and mouth would count as shadows.
    std::vector<MeshRenderer*> parts;
    root->GetComponentsInChildren<MeshRenderer>(parts, true);
    MeshRenderer* head = nullptr;
    for (MeshRenderer* r : parts) {
        bool skin = r->gameObject()->name == "Head" && r->material.color == look.skin;
        if (skin && (!head || r->shape.size.x > head->shape.size.x)) head = r;
        r->SetEnabled(skin);
    }
    ASSERT_NE(head, nullptr);
    Vec3 centre = Vec3(head->WorldMatrix()[3]);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("seen from " + std::to_string(i * 45) + " degrees");
        CameraOutput& cam = scene.System<CameraBrain>().output;
        cam.fieldOfView = 30;
        Vec3 dir = QuatFromEuler({0, float(i) * 45.0f, 0}) * glm::normalize(Vec3(0, 0.6f, 1));
        cam.position = centre + dir * 6.0f;
        cam.rotation = LookRotation(glm::normalize(centre - cam.position));
        Frame img;
        img.w = 160;
        img.h = 160;
        img.px = RenderEnv::Get().renderer->RenderToPixels(scene, img.w, img.h);
        if (const char* d = std::getenv("LUMO_TEST_PNG_DIR"))
            WritePng(std::string(d) + "/head_" + std::to_string(i * 45) + ".png", img.w, img.h, img.px);
        Tenths t = SkinTenths(img);
        ASSERT_GT(t.pixels, 2000u) << "the head fills a good part of the frame";
        EXPECT_GE(t.dark, 0.55f * t.light) << "darkest tenth " << t.dark << ", lightest " << t.light;
    }
}

}  // namespace
}  // namespace lumo
