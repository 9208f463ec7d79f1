#include <cstdlib>

#include "platform/render/particle_emitter.h"
#include "platform/render/png_writer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

using namespace lumo;
using namespace lumo::test;

namespace {

// A straight stretch of path seen from behind, with a runner standing on it.
void BuildRunView(Scene& scene, MeshRenderer*& path, MeshRenderer*& runner) {
    path = AddShape(scene, "path", ShapeKind::Box, {0, -0.5f, 20}, {6, 1, 60}, {0.95f, 0.55f, 0.75f, 1});
    runner = AddShape(scene, "runner", ShapeKind::Capsule, {0, 1, 2}, {1, 2, 1}, {0.2f, 0.4f, 1.0f, 1});
    runner->blobShadow = true;
    CameraOutput& cam = scene.System<CameraBrain>().output;
    cam.position = {0, 5, -6};
    cam.rotation = LookRotation(glm::normalize(Vec3(0, 1, 2) - cam.position));
}

}  // namespace

TEST_F(RenderTest, PathAndRunnerAppearWhereTheCameraLooks) {
    Scene scene;
    MeshRenderer *path, *runner;
    BuildRunView(scene, path, runner);
    scene.EndBuild();
    Frame img = Render(scene);
    ASSERT_EQ(img.px.size(), size_t(img.w * img.h * 4));
    if (const char* out = std::getenv("LUMO_TEST_PNG")) WritePng(out, img.w, img.h, img.px);

    // Where the runner stands on screen (projected with the same camera) is blue-ish.
    CameraOutput cam = scene.System<CameraBrain>().output;
    cam.aspect = float(img.w) / float(img.h);
    Vec3 vp = cam.WorldToViewport({0, 1, 2});
    int rx = int(vp.x * float(img.w)), ry = int((1.0f - vp.y) * float(img.h));
    Vec4 c = img.At(rx, ry);
    EXPECT_GT(c.b, c.r + 0.15f) << "runner pixel " << c.r << "," << c.g << "," << c.b;

    // Lower middle of the frame is path (pink: red above blue), the top is sky (blue above red).
    Vec4 p = img.At(img.w / 2, img.h - 20);
    EXPECT_GT(p.r, p.b) << "path pixel";
    Vec4 sky = img.At(img.w / 2, 4);
    EXPECT_GT(sky.b, sky.r) << "sky pixel";
    EXPECT_LT(renderer().stats().drawCalls, 10);
}

TEST_F(RenderTest, HiddenAndCulledMeshesAreNotDrawn) {
    Scene scene;
    MeshRenderer *path, *runner;
    BuildRunView(scene, path, runner);
    // Behind the camera: culled.
    AddShape(scene, "behind", ShapeKind::Sphere, {0, 5, -30}, {2, 2, 2}, {1, 0, 0, 1});
    scene.EndBuild();
    Render(scene);
    EXPECT_EQ(renderer().stats().meshesDrawn, 2);
    EXPECT_EQ(renderer().stats().meshesCulled, 1);

    runner->gameObject()->SetActive(false);
    Frame img = Render(scene);
    EXPECT_EQ(renderer().stats().meshesDrawn, 1);
    CameraOutput cam = scene.System<CameraBrain>().output;
    cam.aspect = float(img.w) / float(img.h);
    Vec3 vp = cam.WorldToViewport({0, 1, 2});
    Vec4 c = img.At(int(vp.x * float(img.w)), int((1.0f - vp.y) * float(img.h)));
    EXPECT_LT(c.b, c.r) << "the runner is gone, so the path shows through";
}

TEST_F(RenderTest, EveryShapeKindBuildsAndDraws) {
    const ShapeKind kinds[] = {ShapeKind::Box,     ShapeKind::RoundedBox, ShapeKind::Sphere,
                               ShapeKind::Capsule, ShapeKind::Cylinder,   ShapeKind::Cone,
                               ShapeKind::Torus,   ShapeKind::Heart,      ShapeKind::Star,
                               ShapeKind::Arrow,   ShapeKind::Coin};
    for (ShapeKind k : kinds) {
        Scene scene;
        MeshRenderer* mr = AddShape(scene, "shape", k, {0, 0, 4}, {2, 2, 2}, {1, 0.1f, 0.1f, 1});
        mr->shape.radius = 0.3f;
        CameraOutput& cam = scene.System<CameraBrain>().output;
        cam.position = {0, 0, 0};
        cam.rotation = Quat(1, 0, 0, 0);
        scene.EndBuild();
        Frame img = Render(scene, 64, 64);
        Vec4 c = img.At(32, 32);
        EXPECT_GT(c.r, c.b + 0.2f) << "shape kind " << int(k) << " not drawn at the centre";
    }
}

TEST_F(RenderTest, TinyFramesDoNotFail) {
    // A window dragged down to one pixel still draws the world, its labels and its particles.
    Scene scene;
    MeshRenderer *path, *runner;
    BuildRunView(scene, path, runner);
    GameObject* ui = scene.CreateGameObject("Canvas");
    ui->AddComponent<Canvas>();
    GameObject* label = scene.CreateGameObject("Label", ui);
    RectTransform::Of(label)->Place({0.5f, 0.5f}, {0, 0}, {600, 200});
    label->AddComponent<Label>()->SetText("Hello <#FF0000>there</color>");
    GameObject* sign = scene.CreateGameObject("Sign");
    sign->transform().SetPosition({0, 2, 3});
    sign->AddComponent<TextRenderer3D>()->SetText("x10");
    sign->AddComponent<ParticleEmitter>();
    scene.EndBuild();
    for (Vec2 size : {Vec2(1, 1), Vec2(1, 500), Vec2(500, 1)}) {
        Frame img = Render(scene, int(size.x), int(size.y));
        EXPECT_EQ(img.px.size(), size_t(size.x * size.y * 4));
    }
    Canvas::SetScreenSize(1080, 1920);
}

TEST_F(RenderTest, ParticlesAppearAndVanish) {
    Scene scene;
    CameraOutput& cam = scene.System<CameraBrain>().output;
    cam.position = {0, 0, 0};
    cam.rotation = Quat(1, 0, 0, 0);
    GameObject* fx = scene.CreateGameObject("fx");
    fx->transform().SetPosition({0, 0, 5});
    ParticleSettings s;
    s.burst = 40;
    s.speedMin = 0.5f;
    s.speedMax = 1.0f;
    s.sizeStart = s.sizeEnd = 0.8f;
    s.colorStart = s.colorEnd = {1, 0.1f, 0.1f, 1};
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    auto* emitter = fx->AddComponent<ParticleEmitter>(s);
    Ref<GameObject> ref(fx);
    scene.EndBuild();
    emitter->Step(0.1f);  // past the fade-in
    Frame img = Render(scene, 64, 64);
    EXPECT_GT(renderer().stats().particles, 0);
    EXPECT_GT(img.Share(24, 24, 40, 40, {1, 0.1f, 0.1f}, 0.35f), 0.15f) << "a red burst in the middle";

    emitter->Step(0.5f);  // every particle is past its lifetime
    EXPECT_TRUE(emitter->particles().empty());
    img = Render(scene, 64, 64);
    EXPECT_EQ(renderer().stats().particles, 0);
    EXPECT_LT(img.Share(24, 24, 40, 40, {1, 0.1f, 0.1f}, 0.35f), 0.01f);
    scene.EndFrame();
    EXPECT_FALSE(ref) << "a finished one-shot effect removes itself";
}

TEST(ParticleEmitterTest, TheBurstLeavesFromWhereTheEffectWasPutAfterItWasMade) {
    // Effects are made from a template and moved into place afterwards, so the burst must not
    // start at the spot they were made at.
    Scene scene;
    Template t{"fx", [](GameObject& root) {
                   ParticleSettings s;
                   s.burst = 10;
                   s.speedMin = s.speedMax = 0;
                   root.AddComponent<ParticleEmitter>(s);
               }};
    GameObject* go = scene.Instantiate(t);
    go->transform().SetPosition({10, 2, 30});
    auto* e = go->GetComponent<ParticleEmitter>();
    EXPECT_TRUE(e->alive());
    e->Step(0.01f);
    ASSERT_EQ(e->particles().size(), 10u);
    for (const auto& p : e->particles()) EXPECT_NEAR(glm::length(p.position - Vec3(10, 2, 30)), 0.0f, 1e-4f);
}

TEST(ParticleEmitterTest, ALocalStreamTurnsWithItsEmitterAndLeavesTheGameDrawsAlone) {
    // Air blown along a path that has turned: the cone follows the emitter's rotation. Scenery
    // made with every level has its own fixed stream, so building it spends no game draw.
    Scene scene;
    Rng::Game().Seed(7);
    uint32_t expected = [] {
        Rng probe;
        probe.Seed(7);
        return probe.NextU32();
    }();
    GameObject* go = scene.CreateGameObject("air");
    go->transform().SetRotation(QuatFromEuler({0, 90, 0}));
    ParticleSettings s;
    s.burst = 20;
    s.spread = 0;
    s.speedMin = s.speedMax = 5;
    s.direction = {0, 0, 1};
    s.localDirection = true;
    s.seed = 1234;
    auto* e = go->AddComponent<ParticleEmitter>(s);
    scene.EndBuild();
    e->Step(0.01f);
    ASSERT_EQ(e->particles().size(), 20u);
    Vec3 along = go->transform().rotation() * Vec3(0, 0, 1);
    for (const auto& p : e->particles())
        EXPECT_NEAR(glm::dot(glm::normalize(p.velocity), along), 1.0f, 1e-3f);
    EXPECT_EQ(Rng::Game().NextU32(), expected) << "the fixed stream took a game draw";

    // The same settings in world space blow along the world axis whatever the rotation.
    GameObject* world = scene.CreateGameObject("world");
    world->transform().SetRotation(QuatFromEuler({0, 90, 0}));
    s.localDirection = false;
    auto* w = world->AddComponent<ParticleEmitter>(s);
    w->Step(0.01f);
    ASSERT_FALSE(w->particles().empty());
    EXPECT_NEAR(glm::normalize(w->particles()[0].velocity).z, 1.0f, 1e-3f);
}

namespace {

// A square of side 2 facing `normal`, centred at `centre` (in the x-y plane), as a custom mesh:
// open, so it is drawn from both sides.
MeshRenderer* AddSquare(Scene& scene, Vec3 centre, Vec3 normal, Vec4 color) {
    auto m = std::make_shared<MeshData>();
    m->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->normals.assign(4, normal);
    m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices = {0, 1, 2, 0, 2, 3};
    GameObject* go = scene.CreateGameObject("square");
    go->transform().SetPosition(centre);
    ShapeParams s;
    s.kind = ShapeKind::Custom;
    s.custom = m;
    Material mat;
    mat.color = color;
    return go->AddComponent<MeshRenderer>(s, mat);
}

}  // namespace

// Closed meshes hide their back faces; what shows must still be the faces nearest the camera, lit
// as they were before, and open meshes must show from either side.
TEST_F(RenderTest, ClosedMeshesShowTheirNearFacesAndOpenOnesBothSides) {
    const Vec4 colour{0.9f, 0.5f, 0.2f, 1};
    auto centreOf = [this](Scene& scene) {
        CameraOutput& cam = scene.System<CameraBrain>().output;
        cam.position = {0, 0, 0};
        cam.rotation = Quat(1, 0, 0, 0);
        scene.EndBuild();
        return Render(scene, 64, 64).At(32, 32);
    };
    Vec4 box, nearFace, backOfSquare;
    {
        Scene scene;
        AddShape(scene, "box", ShapeKind::Box, {0, 0, 4}, {2, 2, 2}, colour);
        box = centreOf(scene);
    }
    {
        Scene scene;  // the box's near face alone, facing the camera
        AddSquare(scene, {0, 0, 3}, {0, 0, -1}, colour);
        nearFace = centreOf(scene);
    }
    {
        Scene scene;  // an open square turned away from the camera is still drawn
        AddSquare(scene, {0, 0, 3}, {0, 0, 1}, colour);
        backOfSquare = centreOf(scene);
    }
    EXPECT_LT(glm::length(Vec3(box) - Vec3(nearFace)), 0.03f)
        << "box " << box.r << "," << box.g << "," << box.b << " near face " << nearFace.r << "," << nearFace.g
        << "," << nearFace.b;
    EXPECT_GT(backOfSquare.r, backOfSquare.b + 0.2f) << "the square's back was culled; the sky shows instead";
}
