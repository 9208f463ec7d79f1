#include "game/run/run_looks.h"

#include <cmath>
#include <memory>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace lumo {

namespace {

Material Flat(Vec4 c) {
    Material m;
    m.color = c;
    return m;
}

MeshRenderer* Part(GameObject& parent, const std::string& name, ShapeKind kind, Vec3 size, Vec3 pos, Vec4 color) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    go->transform().SetLocalPosition(pos);
    ShapeParams s;
    s.kind = kind;
    s.size = size;
    return go->AddComponent<MeshRenderer>(s, Flat(color));
}

// A slab following the centre line: top face, two sides, tiled along its length.
std::shared_ptr<MeshData> Ribbon(const std::vector<Vec3>& line, float width, float thickness) {
    auto mesh = std::make_shared<MeshData>();
    if (line.size() < 2) return mesh;
    float half = width * 0.5f;
    auto addQuadStrip = [&](auto edgeA, auto edgeB, Vec3 normalHint, bool useSide) {
        uint32_t base = (uint32_t)mesh->positions.size();
        float vv = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            Vec3 dir = i + 1 < line.size() ? line[i + 1] - line[i] : line[i] - line[i - 1];
            dir.y = 0;
            float l = glm::length(dir);
            dir = l > 1e-6f ? dir / l : kForward;
            Vec3 right(dir.z, 0, -dir.x);
            if (i > 0) vv += glm::length(line[i] - line[i - 1]);
            Vec3 a = edgeA(line[i], right), b = edgeB(line[i], right);
            Vec3 n = useSide ? glm::normalize(glm::cross(b - a, dir)) : normalHint;
            mesh->positions.push_back(a);
            mesh->positions.push_back(b);
            mesh->normals.push_back(n);
            mesh->normals.push_back(n);
            mesh->uvs.push_back({0, vv / width});
            mesh->uvs.push_back({1, vv / width});
        }
        for (uint32_t i = 0; i + 1 < line.size(); ++i) {
            uint32_t k = base + i * 2;
            mesh->indices.insert(mesh->indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
        }
    };
    addQuadStrip([&](Vec3 p, Vec3 r) { return p - r * half; }, [&](Vec3 p, Vec3 r) { return p + r * half; }, kUp,
                 false);
    addQuadStrip([&](Vec3 p, Vec3 r) { return p + r * half; },
                 [&](Vec3 p, Vec3 r) { return p + r * half - Vec3(0, thickness, 0); }, kUp, true);
    addQuadStrip([&](Vec3 p, Vec3 r) { return p - r * half - Vec3(0, thickness, 0); },
                 [&](Vec3 p, Vec3 r) { return p - r * half; }, kUp, true);
    return mesh;
}

}  // namespace

void AddSegmentLook(GameObject& segment, const SegmentLookInfo& info) {
    // Platforms sit a hair below the runner's feet so nothing on them flickers.
    std::vector<Vec3> line = info.centreLine;
    for (Vec3& p : line) p.y -= 0.01f;
    auto* r = segment.AddComponent<MeshRenderer>();
    r->shape.kind = ShapeKind::Custom;
    r->shape.custom = Ribbon(line, info.width, 0.6f);
    bool odd = info.index % 2 == 1;
    r->material.color = odd ? Vec4(0.98f, 0.78f, 0.86f, 1) : Vec4(0.99f, 0.86f, 0.91f, 1);
    if (info.kind == "start") r->material.color = Vec4(0.80f, 0.92f, 0.99f, 1);
    if (info.kind == "finish") r->material.color = Vec4(0.99f, 0.93f, 0.70f, 1);
    r->material.color2 = r->material.color * Vec4(0.93f, 0.93f, 0.93f, 1);
    r->material.pattern = Pattern::Stripes;
}

void AddSpringLook(GameObject& spring, bool sideways) {
    Vec4 c = sideways ? Vec4(0.35f, 0.75f, 1.0f, 1) : Vec4(0.45f, 0.9f, 0.45f, 1);
    Part(spring, "SpringBase", ShapeKind::Cylinder, {1.6f, 0.2f, 1.6f}, {0, 0.1f, 0}, Vec4(0.4f, 0.4f, 0.45f, 1));
    Part(spring, "SpringCoil", ShapeKind::Torus, {1.2f, 0.3f, 1.2f}, {0, 0.35f, 0}, c)->shape.radius = 0.08f;
    Part(spring, "SpringPad", ShapeKind::Cylinder, {1.5f, 0.15f, 1.5f}, {0, 0.55f, 0}, c);
}

void AddFanLook(GameObject& fan) {
    Part(fan, "FanGrill", ShapeKind::Cylinder, {2.2f, 0.2f, 2.2f}, {0, 0.1f, 0}, Vec4(0.6f, 0.65f, 0.7f, 1));
    Part(fan, "FanBlades", ShapeKind::Star, {1.8f, 0.08f, 1.8f}, {0, 0.25f, 0}, Vec4(0.85f, 0.95f, 1.0f, 1));
}

void AddObstacleLook(GameObject& obstacle, const Vec3& size) {
    auto* r = Part(obstacle, "ObstacleBody", ShapeKind::RoundedBox, size, {0, size.y * 0.5f, 0},
                   Vec4(0.92f, 0.35f, 0.35f, 1));
    r->shape.radius = 0.15f;
}

void AddRunningStretchLook(GameObject& marker, bool start, float width) {
    Vec4 c = start ? Vec4(1.0f, 0.6f, 0.15f, 1) : Vec4(0.6f, 0.6f, 0.65f, 1);
    Part(marker, start ? "RunStartStripe" : "RunEndStripe", ShapeKind::Box, {width, 0.04f, 0.6f}, {0, 0.02f, 0}, c);
}

void AddFinishLineLook(GameObject& line, float width) {
    auto* r = Part(line, "FinishStripe", ShapeKind::Box, {width, 0.05f, 1.0f}, {0, 0.03f, 0}, Vec4(1, 1, 1, 1));
    r->material.pattern = Pattern::Checker;
    r->material.color2 = Vec4(0.1f, 0.1f, 0.1f, 1);
    r->material.tiling = {8, 1};
}

void AddAutoWalkLook(GameObject& zone, float width, float length) {
    (void)zone;
    (void)width;
    (void)length;
}

void AddRunnerPlaceholderLook(GameObject& runner) {
    auto* body = Part(runner, "RunnerPlaceholder", ShapeKind::Capsule, {0.7f, 1.7f, 0.7f}, {0, 0.85f, 0},
                      Vec4(0.4f, 0.55f, 0.95f, 1));
    body->blobShadow = true;
}

void AddPlaceholderLook(GameObject& item, const std::string& kind) {
    Vec4 c(0.8f, 0.8f, 0.85f, 1);
    ShapeKind shape = ShapeKind::Box;
    Vec3 size{1, 1, 1};
    if (kind == "coinLine") shape = ShapeKind::Coin, size = {0.8f, 0.8f, 0.15f}, c = {1, 0.82f, 0.2f, 1};
    else if (kind == "heart" || kind == "brokenHeart") shape = ShapeKind::Heart, size = {0.9f, 0.9f, 0.3f}, c = {1, 0.3f, 0.45f, 1};
    else if (kind == "gateGroup") size = {5.5f, 3.0f, 0.2f}, c = {0.6f, 0.8f, 1, 0.6f};
    else if (kind == "mysteryBox") size = {1, 1, 1}, c = {0.7f, 0.4f, 1, 1};
    else if (kind == "coinChest") size = {1.4f, 1, 1}, c = {0.75f, 0.5f, 0.25f, 1};
    else if (kind == "walkingCharacter") shape = ShapeKind::Capsule, size = {0.7f, 1.7f, 0.7f}, c = {0.6f, 0.9f, 0.6f, 1};
    else if (kind == "multiplierBlocks") size = {6, 0.5f, 3}, c = {0.5f, 0.85f, 0.95f, 1};
    else if (kind == "slogan") size = {5, 1.5f, 0.2f}, c = {1, 1, 1, 1};
    else if (kind == "gunFinish" || kind == "balloonFinish") size = {1.5f, 2, 1.5f}, c = {0.9f, 0.5f, 0.7f, 1};
    Part(item, kind + "Placeholder", shape, size, {0, size.y * 0.5f, 0}, c);
}

}  // namespace lumo
