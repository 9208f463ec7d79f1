/*
 * Turns blank level items into finishes. Install registers a builder for each finish item type
 * with the level generator, so it must run before the levels are generated. A builder adds the
 * component that runs its part of the finish and hangs shapes and plain frames below the item; the
 * gun and balloon builders end by giving their component the parts it works with. Blocks also
 * takes its count and spacing from the level data and follows the path.
 */
#include "game/finishes/finish_builders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/finishes/ballon_controller.h"
#include "game/finishes/finish_math.h"
#include "game/finishes/finish_node.h"
#include "game/finishes/gun_finish.h"
#include "game/finishes/score_multipliers.h"
#include "game/run/run_looks.h"
#include "game/run/run_tuning.h"
#include "platform/path/level_generator.h"
#include "platform/path/path_segment.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace lumo {

namespace {

const Vec4 kWhite{1, 1, 1, 1};
const Vec4 kGold{1.00f, 0.80f, 0.20f, 1};
const Vec4 kInk{0.25f, 0.18f, 0.40f, 1};

// pos is the centre of the shape, in the parent's space. The renderer is returned so that callers
// can go on to set its material, shape and rotation.
MeshRenderer* Part(GameObject& parent, const std::string& name, ShapeKind kind, Vec3 size, Vec3 pos,
                   Vec4 color) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    go->transform().SetLocalPosition(pos);
    ShapeParams s;
    s.kind = kind;
    s.size = size;
    Material m;
    m.color = color;
    return go->AddComponent<MeshRenderer>(s, m);
}

GameObject* Frame(GameObject& parent, const std::string& name, Vec3 pos) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    go->transform().SetLocalPosition(pos);
    return go;
}

// Follows the same fallback rule as Param in finish_assembly.cpp; the two must agree for
// CheckLevel to judge the row that Blocks builds.
float Num(const LevelItem& item, const char* key, float fallback) {
    auto it = item.params.find(key);
    return it != item.params.end() && it->is_number() ? it->get<float>() : fallback;
}

// One rope as a thin cylinder from a to b (local points of parent).
void Rope(GameObject& parent, Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    float len = glm::length(d);
    if (len < 1e-4f) return;
    auto* r = Part(parent, "Rope", ShapeKind::Cylinder, {0.06f, len, 0.06f}, (a + b) * 0.5f, kWhite);
    Vec3 dir = d / len, axis = glm::cross(kUp, dir);
    // A cylinder stands along up, so it is turned from up onto the rope's direction; the cross
    // product gives the axis and, with the dot product, the angle. From (-0.9, 2.7, 0) to (0, 5.6,
    // 0) the rope is about 3.04 long and tilts 17 degrees. With s near zero it is already
    // vertical, and there is no axis to divide out.
    float s = glm::length(axis);
    if (s > 1e-5f) r->rotationOffset = glm::angleAxis(std::atan2(s, glm::dot(kUp, dir)), axis / s);
}

// The blocks' colours go round the rainbow, one a block, so neighbours never look alike.
Vec4 BlockColour(int i) {
    static const Vec4 kColours[] = {{1.00f, 0.42f, 0.48f, 1}, {1.00f, 0.62f, 0.28f, 1},
                                    {1.00f, 0.84f, 0.26f, 1}, {0.50f, 0.86f, 0.44f, 1},
                                    {0.30f, 0.80f, 0.78f, 1}, {0.42f, 0.64f, 1.00f, 1},
                                    {0.66f, 0.50f, 1.00f, 1}, {0.98f, 0.50f, 0.82f, 1}};
    return kColours[i % 8];
}

}  // namespace

void FinishBuilders::FinishLine(GameObject& item, const LevelItem&, PathSegment&, float width) {
    item.AddComponent<FinishNode>();
    auto* c = item.AddComponent<BoxCollider>(Vec3(width, 3, 1), true);
    c->center = {0, 1.5f, 0};
    AddFinishLineLook(item, width);
}

// The base, wheels and heart hang on the item and stay put, while the barrel, its rim, the
// standing place and the flash hang on the arm, so that turning the arm moves them together.
void FinishBuilders::Gun(GameObject& item, const LevelItem&, PathSegment&) {
    auto* gun = item.AddComponent<GunFinish>();
    const Vec4 body{0.44f, 0.38f, 0.62f, 1}, barrel{1.0f, 0.46f, 0.66f, 1};
    auto* base = Part(item, "CannonBase", ShapeKind::RoundedBox, {3.2f, 1.2f, 3.0f}, {0, 0.6f, 0}, body);
    base->shape.radius = 0.3f;
    base->blobShadow = true;
    for (float s : {-1.0f, 1.0f}) {
        // Turned 90 degrees about z, the wheel has its axle along x and its 0.45 thickness reaches
        // from 1.625 to 2.075. That clears the base, whose side is at 1.6; the hub ends at 2.175,
        // 0.1 further out.
        auto* wheel = Part(item, "CannonWheel", ShapeKind::Cylinder, {1.9f, 0.45f, 1.9f},
                           {s * 1.85f, 1.0f, -0.2f}, Vec4(0.98f, 0.78f, 0.30f, 1));
        wheel->rotationOffset = QuatFromEuler({0, 0, 90});
        Part(item, "CannonHub", ShapeKind::Cylinder, {0.6f, 0.55f, 0.6f}, {s * 1.9f, 1.0f, -0.2f}, kWhite)
            ->rotationOffset = QuatFromEuler({0, 0, 90});
    }
    // The barrel turns about its pivot over the base; the pair stands in its mouth.
    GameObject* arm = Frame(item, "CannonArm", {0, 1.9f, -0.3f});
    arm->transform().SetLocalEulerAngles({-12, 0, 0});
    // The barrel is 3.6 long around z = 1.0, so it runs from -0.8 to 2.8, where the back cap and
    // the rim sit. If its length changes, they, the standing place and the flash have to move as
    // well.
    auto* tube = Part(*arm, "CannonBarrel", ShapeKind::Cylinder, {2.6f, 3.6f, 2.6f}, {0, 0, 1.0f}, barrel);
    tube->rotationOffset = QuatFromEuler({90, 0, 0});
    tube->material.pattern = Pattern::Stripes;
    tube->material.color2 = {1.0f, 0.62f, 0.78f, 1};
    tube->material.tiling = {1, 3};
    auto* rim = Part(*arm, "CannonRim", ShapeKind::Torus, {2.8f, 0.45f, 2.8f}, {0, 0, 2.8f}, kGold);
    rim->shape.radius = 0.22f;
    rim->rotationOffset = QuatFromEuler({90, 0, 0});
    Part(*arm, "CannonBack", ShapeKind::Sphere, {2.4f, 2.4f, 1.2f}, {0, 0, -0.8f}, barrel);
    // The pair stands in the mouth, head and shoulders out of the barrel.
    GameObject* load = Frame(*arm, "loadPos", {0, 0.1f, 2.3f});
    // The heart that the run's hearts swell, hanging over the muzzle where the camera behind the
    // pair sees it grow.
    GameObject* heart = Frame(item, "GunHeart", {0, 5.2f, 3.4f});
    auto* hm = Part(*heart, "HeartShape", ShapeKind::Heart, {0.6f, 0.6f, 0.3f}, {0, 0, 0},
                    Vec4(0.98f, 0.24f, 0.40f, 1));
    hm->material.flat = false;
    hm->material.emission = {0.2f, 0.03f, 0.06f};
    // Facing back down the path, towards the camera.
    hm->rotationOffset = QuatFromEuler({0, 180, 0});
    heart->transform().SetLocalScale(Vec3(0.7f));
    // The flash at the muzzle when it fires.
    ParticleSettings flash;
    flash.burst = 30;
    flash.shape = ParticleShape::Star;
    flash.palette = {kGold, {1.0f, 0.55f, 0.2f, 1}, kWhite};
    flash.colorStart = kGold;
    flash.colorEnd = {1, 1, 1, 0};
    flash.direction = {0, 0.5f, 1};
    flash.localDirection = true;
    flash.spread = 40;
    flash.speedMin = 4;
    flash.speedMax = 9;
    flash.drag = 2.5f;
    flash.lifetimeMin = 0.4f;
    flash.lifetimeMax = 0.8f;
    flash.sizeStart = 0.6f;
    flash.sizeEnd = 0.1f;
    flash.destroyWhenDone = false;
    GameObject* flashGo = Frame(*arm, "CannonMuzzleFlash", {0, 0, 2.9f});
    // Kept quiet at creation, since the flash belongs to the shot; GunFinish is given the object
    // below.
    flashGo->AddComponent<ParticleEmitter>(flash)->playOnEnable = false;
    gun->loadPos = &load->transform();
    gun->cannonArm = arm;
    gun->heart = heart;
    gun->cannonMuzzleFlash = flashGo;
}

void FinishBuilders::Balloon(GameObject& item, const LevelItem&, PathSegment&) {
    auto* b = item.AddComponent<BallonController>();
    // FinishAssembly reads the same setting for CheckLevel, so its name and range have to change
    // in both places.
    b->flightSpeed = RunFloat("finish.balloonSpeed", b->flightSpeed, 0.1f, 100.0f);
    GameObject* rig = Frame(item, "BallonPositioner", {0, 0, 0});
    GameObject* node1 = Frame(*rig, "charNode1", {-0.9f, 0, 0});
    GameObject* node2 = Frame(*rig, "charNode2", {0.9f, 0, 0});
    // Two ropes from the riders' raised hands to the knot under the balloon.
    const Vec3 knot{0, 5.6f, 0};
    Rope(*rig, {-0.9f, 2.7f, 0}, knot);
    Rope(*rig, {0.9f, 2.7f, 0}, knot);
    Part(*rig, "Knot", ShapeKind::Sphere, {0.3f, 0.3f, 0.3f}, knot, kWhite);
    // The balloon grows upwards from the knot: its body sits above the frame that scales.
    GameObject* heart = Frame(*rig, "Balloon", knot);
    // With a height of 1.1 and its centre at 0.55, the heart has its lowest point on the knot and
    // keeps it there at any scale: at 2 it reaches from 0 to 2.2.
    auto* body = Part(*heart, "BalloonBody", ShapeKind::Heart, {1.1f, 1.1f, 0.8f}, {0, 0.55f, 0},
                      Vec4(1.0f, 0.32f, 0.50f, 1));
    body->material.flat = false;
    body->material.emission = {0.16f, 0.03f, 0.06f};
    body->rotationOffset = QuatFromEuler({0, 180, 0});
    Part(*heart, "BalloonShine", ShapeKind::Sphere, {0.22f, 0.3f, 0.12f}, {-0.24f, 0.8f, -0.36f},
         Vec4(1.0f, 0.85f, 0.9f, 1))
        ->material.unlit = true;
    b->heart = heart;
    b->ballonPositioner = &rig->transform();
    b->rig = rig;
    b->charNode1 = &node1->transform();
    b->charNode2 = &node2->transform();
}

void FinishBuilders::Blocks(GameObject& item, const LevelItem& data, PathSegment& segment, float width) {
    auto* row = item.AddComponent<ScoreMultipliers>();
    const int count = std::clamp(int(Num(data, "count", 12)), 1, 40);
    const float spacing = std::clamp(Num(data, "spacing", 2.6f), 0.5f, 20.0f);
    const float len = segment.pathLength();
    const Vec3 endPos = segment.PositionAt(len), endDir = segment.RotationAt(len) * kForward;
    const Quat endRot = segment.RotationAt(len);
    for (int i = 0; i < count; ++i) {
        // Along this segment, then straight on past its end (the run-out after the finish is straight).
        float d = data.at + (float(i) + 0.5f) * spacing;
        // d is the middle of the block. With the defaults, at = 0 and a segment of 20, block 7
        // sits at 7.5 x 2.6 = 19.5 on the path, and block 8, at 22.1, is placed 2.1 past the end
        // with the end's rotation.
        Vec3 pos = d <= len ? segment.PositionAt(d) : endPos + endDir * (d - len);
        Quat rot = d <= len ? segment.RotationAt(d) : endRot;
        GameObject* block = item.scene().CreateGameObject("Block", &item);
        block->transform().SetPosition(pos);
        block->transform().SetRotation(rot);
        block->tag = "Multiplier";
        auto* slab = Part(*block, "BlockSlab", ShapeKind::Box,
                          {width - 0.3f, ScoreMultipliers::kBlockTop, spacing - 0.12f},
                          {0, ScoreMultipliers::kBlockTop * 0.5f, 0}, BlockColour(i));
        slab->material.pattern = Pattern::Stripes;
        slab->material.color2 = glm::mix(BlockColour(i), kWhite, 0.25f);
        slab->material.tiling = {1, 2};
        // The slab is 0.12 shorter than the spacing, which shows as a gap, but the collider takes
        // the full spacing, so on a straight row the colliders meet. It is 1 high around -0.55,
        // which puts its top at -0.05.
        auto* c = block->AddComponent<BoxCollider>(Vec3(width, 1.0f, spacing), false);
        c->center = {0, -0.55f, 0};
        // The number lies on the block, big enough to read from the chase camera.
        GameObject* label = Frame(*block, "BlockLabel", {0, ScoreMultipliers::kBlockTop + 0.02f, 0});
        // Laid flat; the 0.02 lift keeps the text off the slab's top face, where the two would
        // flicker.
        label->transform().SetLocalEulerAngles({90, 0, 0});
        auto* t = label->AddComponent<TextRenderer3D>();
        t->size = std::min(spacing * 0.8f, 2.2f);
        t->color = kWhite;
        t->edgeColor = {kInk.r, kInk.g, kInk.b, 0.9f};
        std::string text(1, 'x');
        text += std::to_string(FinishMath::BlockNumber(i));
        t->SetText(text);
        // Order matters: the index in this list is the block's place in the row, which the
        // console's finish key reports as block.
        row->multipliers.push_back(block);
    }
}

// Width is captured by value, since the builders run after this call has returned. Installing
// again replaces them. The keys must be the item types used in the level data; CheckLevel compares
// against three of them.
void FinishBuilders::Install(LevelGenerator& gen, float width) {
    auto& b = gen.itemBuilders;
    b["finishLine"] = [width](GameObject& go, const LevelItem& item, PathSegment& seg) {
        FinishLine(go, item, seg, width);
    };
    b["gunFinish"] = [](GameObject& go, const LevelItem& item, PathSegment& seg) { Gun(go, item, seg); };
    b["balloonFinish"] = [](GameObject& go, const LevelItem& item, PathSegment& seg) {
        Balloon(go, item, seg);
    };
    b["multiplierBlocks"] = [width](GameObject& go, const LevelItem& item, PathSegment& seg) {
        Blocks(go, item, seg, width);
    };
}

}  // namespace lumo
