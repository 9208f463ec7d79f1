/*
 * Builds the visible parts of pickups from simple shapes and animates the ones that turn. Most
 * PickupLooks functions create child objects under a parent and return what the caller must move
 * or hide; HeartSparkles returns a template instead, and MakeBroken alters an existing model.
 * PickupSpin takes the turning objects as parts, and its Update sets their rotation and height
 * from its own clock.
 */
#include "game/pickups/pickup_looks.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/game_object.h"

namespace lumo {

namespace {

const Vec4 kGold{1.00f, 0.80f, 0.20f, 1};
const Vec4 kGoldDark{0.92f, 0.62f, 0.12f, 1};
const Vec4 kWood{0.80f, 0.52f, 0.28f, 1};
const Vec4 kWoodDark{0.62f, 0.38f, 0.20f, 1};
const Vec4 kViolet{0.66f, 0.42f, 1.0f, 1};
const Vec4 kWhite{1, 1, 1, 1};

// Each call adds another renderer to the object, so several shapes share one transform and move as
// one; offset places a shape within it. The renderer is returned for extra settings such as
// emission or corner radius.
MeshRenderer* Shape(GameObject& go, ShapeKind kind, Vec3 size, Vec3 offset, Vec4 color) {
    ShapeParams s;
    s.kind = kind;
    s.size = size;
    Material m;
    m.color = color;
    auto* r = go.AddComponent<MeshRenderer>(s, m);
    r->offset = offset;
    return r;
}

}  // namespace

void PickupSpin::Update() {
    t_ += Time::deltaTime;
    const float yaw = std::fmod(t_ * degreesPerSecond, 360.0f);
    // Lift swings between -bob and +bob, one full cycle taking about 2.1 seconds.
    const float lift = bob * std::sin((t_ + phase) * 3.0f);
    float turn = yaw;
    for (const Ref<GameObject>& r : parts) {
        GameObject* go = r.Get();
        // Added before the part is used and even when it is gone, so the remaining parts keep
        // their angles. With yaw 30 and stagger 24, the first three parts face 54, 78 and 102
        // degrees.
        turn += stagger;
        if (go) {
            go->transform().SetLocalRotation(QuatFromEuler({0, turn, 0}));
            Vec3 p = go->transform().localPosition();
            // Height is set afresh rather than added to, so the bob cannot drift; it replaces the
            // part's own y and keeps its x and z.
            go->transform().SetLocalPosition({p.x, height + lift, p.z});
        }
    }
}

GameObject* PickupLooks::Coin(GameObject& parent) {
    // The mesh is a child of the coin object, so turning or hiding it leaves the collider and
    // LumoCoin alone.
    GameObject* go = parent.scene().CreateGameObject("CoinMesh", &parent);
    // The coin is 0.16 deep and the star 0.2, so the star stands out 0.02 on each face.
    auto* face = Shape(*go, ShapeKind::Coin, {0.9f, 0.9f, 0.16f}, {0, 0, 0}, kGold);
    face->material.emission = {0.20f, 0.13f, 0.0f};
    face->blobShadow = true;
    // A raised rim-star on both faces so the coin glints as it turns.
    auto* star = Shape(*go, ShapeKind::Star, {0.42f, 0.42f, 0.2f}, {0, 0, 0}, kGoldDark);
    star->material.emission = {0.12f, 0.07f, 0.0f};
    return go;
}

GameObject* PickupLooks::MysteryBox(GameObject& parent) {
    GameObject* box = parent.scene().CreateGameObject("Box", &parent);
    box->transform().SetLocalPosition({0, 0.8f, 0});
    // The mystery box builder finds this child by name; renaming it here alone would leave the box
    // still.
    GameObject* spin = parent.scene().CreateGameObject("BoxSpin", box);
    auto* body = Shape(*spin, ShapeKind::RoundedBox, {1.1f, 1.1f, 1.1f}, {0, 0, 0}, kViolet);
    body->shape.radius = 0.15f;
    body->blobShadow = true;
    // Gold ribbons round the box, crossed on top.
    Shape(*spin, ShapeKind::Box, {1.14f, 1.14f, 0.2f}, {0, 0, 0}, kGold);
    Shape(*spin, ShapeKind::Box, {0.2f, 1.14f, 1.14f}, {0, 0, 0}, kGold);
    // At 0.58 the marks lie just outside the body's half depth of 0.55 and the ribbon's 0.57, so
    // neither covers them.
    for (float z : {-0.58f, 0.58f}) {
        GameObject* mark = parent.scene().CreateGameObject("MysteryMark", spin);
        mark->transform().SetLocalPosition({0.3f, 0.05f, z});
        // Half a turn makes the mark on this side face outwards as well.
        if (z > 0) mark->transform().SetLocalRotation(QuatFromEuler({0, 180, 0}));
        auto* t = mark->AddComponent<TextRenderer3D>();
        t->text.assign(1, '?');
        t->size = 0.55f;
        t->color = kWhite;
    }
    return box;
}

PickupLooks::Chest PickupLooks::CoinsChest(GameObject& parent) {
    Chest c;
    GameObject* base = parent.scene().CreateGameObject("ChestBase", &parent);
    auto* body = Shape(*base, ShapeKind::RoundedBox, {1.6f, 0.8f, 1.0f}, {0, 0.4f, 0}, kWood);
    body->shape.radius = 0.08f;
    body->blobShadow = true;
    Shape(*base, ShapeKind::Box, {1.66f, 0.14f, 1.06f}, {0, 0.72f, 0}, kWoodDark);
    Shape(*base, ShapeKind::Box, {0.26f, 0.3f, 0.06f}, {0, 0.62f, -0.53f}, kGold);
    // The coins heaped inside, seen once the lid swings open.
    for (int i = 0; i < 7; ++i) {
        // The first four coins lie at x -0.5, -0.17, 0.16 and 0.49, the other three in a second
        // row from -0.5; odd ones sit 0.03 higher.
        float x = -0.5f + float(i % 4) * 0.33f, z = i < 4 ? -0.15f : 0.18f;
        auto* coin =
            Shape(*base, ShapeKind::Coin, {0.4f, 0.4f, 0.08f}, {x, 0.8f + 0.03f * float(i % 2), z}, kGold);
        coin->rotationOffset = QuatFromEuler({80, float(i) * 25.0f, 0});
        coin->material.emission = {0.2f, 0.13f, 0};
    }
    c.base = &base->transform();

    // Hinged on the left long edge (along +z), so turning it about z lifts its right side.
    GameObject* hinge = parent.scene().CreateGameObject("ChestLid", &parent);
    // This is the base's upper edge: half its 1.6 width to the left, and 0.4 + 0.4 up. The lid's
    // shapes are offset by 0.8 to sit centred over the base when shut.
    hinge->transform().SetLocalPosition({-0.8f, 0.8f, 0});
    auto* lid = Shape(*hinge, ShapeKind::Capsule, {0.9f, 1.64f, 1.04f}, {0.8f, 0.0f, 0}, kWoodDark);
    // Turns the capsule's 1.64 length from upright to lie across the chest's width.
    lid->rotationOffset = QuatFromEuler({0, 0, 90});
    Shape(*hinge, ShapeKind::Box, {1.68f, 0.12f, 0.2f}, {0.8f, 0.18f, 0}, kGold);
    c.lid = &hinge->transform();

    GameObject* glow = parent.scene().CreateGameObject("ChestGlow", &parent);
    glow->transform().SetLocalPosition({0, 0.9f, 0});
    ParticleSettings s;
    s.burst = 0;
    s.rate = 14;
    s.shape = ParticleShape::Spark;
    s.colorStart = {1.0f, 0.92f, 0.45f, 1};
    s.colorEnd = {1.0f, 0.85f, 0.2f, 0};
    s.speedMin = 0.8f;
    s.speedMax = 1.6f;
    s.spread = 25;
    s.lifetimeMin = 0.6f;
    s.lifetimeMax = 1.0f;
    s.sizeStart = 0.28f;
    s.emitRadius = 0.45f;
    s.additive = true;
    s.destroyWhenDone = false;
    s.seed = 0x43484553u;
    glow->AddComponent<ParticleEmitter>(s);
    auto* halo =
        Shape(*glow, ShapeKind::Sphere, {1.2f, 0.3f, 0.8f}, {0, -0.05f, 0}, {1.0f, 0.95f, 0.6f, 0.55f});
    halo->material.unlit = true;
    // Starts hidden; CoinsChest::OpenLid shows it and CollectChest hides it again. As a child of
    // the chest and not of the lid, it does not tilt with the hinge.
    glow->SetActive(false);
    c.glow = glow;
    return c;
}

Template PickupLooks::HeartSparkles() {
    // The lambda captures nothing, so the template can be instantiated long after this call
    // returns.
    return Template{"HeartSparkles", [](GameObject& root) {
                        ParticleSettings s;
                        s.burst = 0;
                        s.rate = 5;
                        s.shape = ParticleShape::Spark;
                        s.colorStart = {1.0f, 0.75f, 0.85f, 0.9f};
                        s.colorEnd = {1.0f, 0.6f, 0.8f, 0};
                        s.speedMin = 0.2f;
                        s.speedMax = 0.5f;
                        s.gravity = -0.4f;
                        s.lifetimeMin = 0.7f;
                        s.lifetimeMax = 1.1f;
                        s.sizeStart = 0.2f;
                        s.emitRadius = 0.75f;
                        s.destroyWhenDone = false;
                        s.seed = 0x48454152u;
                        root.AddComponent<ParticleEmitter>(s);
                    }};
}

// Changes the model in place, so it suits a freshly built one: a second call would shift the
// colours again and add three more crack pieces.
void PickupLooks::MakeBroken(GameObject& model) {
    std::vector<MeshRenderer*> parts;
    model.GetComponentsInChildren(parts, true);
    for (MeshRenderer* r : parts) {
        // A reference, so the assignment below recolours the material itself. Red of 1 becomes
        // 0.65 and red of 0 becomes 0.30; alpha is kept.
        Vec4& c = r->material.color;
        // Towards a cold grey-violet, keeping a hint of the look's own colour.
        c = Vec4(c.r * 0.35f + 0.30f, c.g * 0.35f + 0.26f, c.b * 0.35f + 0.40f, c.a);
        r->material.emission = Vec3(0);
    }
    // A jagged white crack down the middle.
    for (int i = 0; i < 3; ++i) {
        // The pieces sit at heights 0.25, -0.01 and -0.27 and lean 28, -28 and 28 degrees, which
        // makes the zigzag. They are added after the recolouring loop, so they stay white.
        auto* crack = Shape(model, ShapeKind::Box, {0.07f, 0.3f, 0.62f},
                            {(i % 2 ? 0.06f : -0.04f), 0.25f - float(i) * 0.26f, 0}, {0.95f, 0.95f, 1.0f, 1});
        crack->rotationOffset = QuatFromEuler({0, 0, i % 2 ? -28.0f : 28.0f});
        crack->material.unlit = true;
    }
}

}  // namespace lumo
