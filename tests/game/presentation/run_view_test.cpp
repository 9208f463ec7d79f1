#include <gtest/gtest.h>

#include "game/run/character_controller.h"
#include "game/scene/game_scene.h"
#include "platform/app/main_loop.h"
#include "platform/camera/camera_brain.h"
#include "platform/core/rng.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_fixture.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"

using namespace lumo;
using namespace lumo::test;

namespace {

// Every renderer in a subtree, switched on or off (to see what a part of the scene adds).
void ShowRenderers(GameObject* root, bool on) {
    std::vector<MeshRenderer*> rs;
    root->GetComponentsInChildren<MeshRenderer>(rs, true);
    for (MeshRenderer* r : rs) r->SetEnabled(on);
}

float Diff(const Frame& a, const Frame& b, int x, int y) {
    return glm::length(Vec3(a.At(x, y)) - Vec3(b.At(x, y)));
}

}  // namespace

// The real game scene at the start of level 1: the runner and the path under it are drawn where
// the game's camera looks.
TEST_F(RenderTest, TheGameSceneShowsTheRunnerOnThePath) {
    Rng::Game().Seed(1);
    Scene scene;
    MainLoop loop(scene);
    BuildGameScene(scene);
    for (int i = 0; i < 90; ++i) loop.Frame(1.0f / 60);
    ASSERT_NE(CharacterController::Instance, nullptr);
    GameObject* runner = CharacterController::Instance->gameObject();
    const int w = 135, h = 240;
    CameraOutput cam = scene.System<CameraBrain>().output;
    cam.aspect = float(w) / float(h);
    Vec3 chest = cam.WorldToViewport(runner->transform().position() + Vec3(0, 1.0f, 0));
    ASSERT_GT(chest.z, 0.0f) << "the runner is in front of the camera";
    ASSERT_TRUE(chest.x > 0.1f && chest.x < 0.9f && chest.y > 0.1f && chest.y < 0.9f) << "and in the frame";
    int rx = int(chest.x * float(w)), ry = int((1.0f - chest.y) * float(h));

    Frame with = Render(scene, w, h);
    ShowRenderers(runner, false);
    Frame without = Render(scene, w, h);
    ShowRenderers(runner, true);
    EXPECT_GT(Diff(with, without, rx, ry), 0.1f) << "something of the runner is drawn at its chest";

    // Ahead of the runner (and beside its line, clear of its head) the ground is path; without the segments
    // it is sky.
    Vec3 ahead = cam.WorldToViewport(runner->transform().position() + runner->transform().forward() * 8.0f +
                                     runner->transform().right() * 1.5f);
    int ax = int(ahead.x * float(w)), ay = int((1.0f - ahead.y) * float(h));
    std::vector<MeshRenderer*> all = scene.System<RenderRegistry>().meshes;
    std::vector<MeshRenderer*> hidden;
    for (MeshRenderer* r : all) {
        GameObject* g = r->gameObject();
        bool underRunner = false;
        for (GameObject* p = g; p; p = p->parent()) underRunner = underRunner || p == runner;
        if (!underRunner) hidden.push_back(r);
    }
    for (MeshRenderer* r : hidden) r->SetEnabled(false);
    Frame noPath = Render(scene, w, h);
    for (MeshRenderer* r : hidden) r->SetEnabled(true);
    EXPECT_GT(Diff(with, noPath, ax, ay), 0.1f) << "the path is drawn ahead of the runner";
    EXPECT_LT(renderer().stats().drawCalls, 100);
}
