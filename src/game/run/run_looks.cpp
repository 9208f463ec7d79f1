#include "game/run/run_looks.h"

#include <cmath>
#include <memory>

#include "game/presentation/text_randomizer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace lumo {

namespace {

// The run's palette: candy pinks for the path, a violet body under it, mint and sky accents.
const Vec4 kPathA{1.00f, 0.78f, 0.86f, 1};
const Vec4 kPathB{1.00f, 0.90f, 0.94f, 1};
const Vec4 kStartA{0.70f, 0.93f, 0.86f, 1};
const Vec4 kStartB{0.88f, 0.98f, 0.94f, 1};
const Vec4 kFinishA{1.00f, 0.88f, 0.50f, 1};
const Vec4 kFinishB{1.00f, 0.96f, 0.80f, 1};
const Vec4 kSideTop{0.74f, 0.56f, 0.98f, 1};
const Vec4 kSideBottom{0.50f, 0.36f, 0.86f, 1};
const Vec4 kCurb{1.00f, 1.00f, 1.00f, 1};
const Vec4 kGrass{0.50f, 0.88f, 0.52f, 1};
const Vec4 kLeaf{0.36f, 0.78f, 0.46f, 1};
const Vec4 kLeafLight{0.62f, 0.92f, 0.46f, 1};
const Vec4 kEarth{0.86f, 0.62f, 0.46f, 1};
const Vec4 kTrunk{0.62f, 0.42f, 0.30f, 1};
const Vec4 kGold{1.00f, 0.80f, 0.20f, 1};
const Vec4 kWhite{1, 1, 1, 1};

Material Flat(Vec4 c) {
    Material m;
    m.color = c;
    return m;
}

MeshRenderer* Part(GameObject& parent, const std::string& name, ShapeKind kind, Vec3 size, Vec3 pos,
                   Vec4 color) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent);
    go->transform().SetLocalPosition(pos);
    ShapeParams s;
    s.kind = kind;
    s.size = size;
    return go->AddComponent<MeshRenderer>(s, Flat(color));
}

// A fixed pattern for scenery: the same segment index always dresses the same way, and no game
// random draw is spent on decoration.
float Hash01(int a, int b) {
    uint32_t h = uint32_t(a) * 0x9E3779B1u ^ (uint32_t(b) + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return float(h & 0xFFFFFF) / float(0xFFFFFF);
}

struct Frame {
    Vec3 p, right;
};

std::vector<Frame> Frames(const std::vector<Vec3>& line, Vec3 startDir, Vec3 endDir) {
    std::vector<Frame> out;
    for (size_t i = 0; i < line.size(); ++i) {
        // Inside, the cross-section halves the bend; at the ends it follows the path itself.
        Vec3 dir = i == 0                ? line[1] - line[0]
                   : i + 1 < line.size() ? line[i + 1] - line[i - 1]
                                         : line[i] - line[i - 1];
        if (i == 0 && startDir != Vec3(0)) dir = startDir;
        if (i + 1 == line.size() && endDir != Vec3(0)) dir = endDir;
        dir.y = 0;
        float l = glm::length(dir);
        dir = l > 1e-6f ? dir / l : kForward;
        out.push_back({line[i], Vec3(dir.z, 0, -dir.x)});
    }
    return out;
}

// The walking surface: square tiles, four across the corridor plus a verge of half a tile on
// either side, that the level's tiling setting can stretch.
constexpr float kCurbWidth = 0.28f;
constexpr float kStartApron = 9.0f;

std::shared_ptr<MeshData> TopSurface(const std::vector<Frame>& f, float width, float tile) {
    auto m = std::make_shared<MeshData>();
    // Reaches a little under the curbs: a shared edge computed two ways leaves pin-hole cracks
    // that show the dark underside, an overlap hidden under the curb does not.
    float half = width * 0.5f - kCurbWidth * 0.5f, v = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        if (i > 0) v += glm::length(f[i].p - f[i - 1].p);
        m->positions.push_back(f[i].p - f[i].right * half);
        m->positions.push_back(f[i].p + f[i].right * half);
        m->normals.insert(m->normals.end(), {kUp, kUp});
        m->uvs.push_back({0, v / tile});
        m->uvs.push_back({width / tile, v / tile});
    }
    for (uint32_t i = 0; i + 1 < f.size(); ++i) {
        uint32_t k = i * 2;
        m->indices.insert(m->indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
    }
    return m;
}

// Everything under and beside the surface in one vertex-coloured mesh: the violet body with its
// shaded sides and bottom, and a white curb along each edge.
std::shared_ptr<MeshData> Body(const std::vector<Frame>& f, float width, float thickness, bool capStart,
                               bool capEnd) {
    auto m = std::make_shared<MeshData>();
    float half = width * 0.5f;
    // side: zero for a face with fixedNormal, else the normal as (along right, along up).
    auto strip = [&](auto edgeA, auto edgeB, Vec4 colA, Vec4 colB, Vec3 fixedNormal, Vec2 side) {
        uint32_t base = uint32_t(m->positions.size());
        for (size_t i = 0; i < f.size(); ++i) {
            Vec3 a = edgeA(f[i]), b = edgeB(f[i]);
            Vec3 n = side != Vec2(0) ? glm::normalize(f[i].right * side.x + kUp * side.y) : fixedNormal;
            m->positions.insert(m->positions.end(), {a, b});
            m->normals.insert(m->normals.end(), {n, n});
            m->uvs.insert(m->uvs.end(), {Vec2(0), Vec2(0)});
            m->colors.insert(m->colors.end(), {colA, colB});
        }
        for (uint32_t i = 0; i + 1 < f.size(); ++i) {
            uint32_t k = base + i * 2;
            m->indices.insert(m->indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
        }
    };
    Vec3 down(0, -thickness, 0);
    auto at = [](float side, Vec3 off) {
        return [side, off](const Frame& fr) { return fr.p + fr.right * side + off; };
    };
    float curbW = kCurbWidth, curbH = 0.14f;
    Vec3 up(0, curbH, 0);
    // Sides and bottom.
    strip(at(half, Vec3(0)), at(half, down), kSideTop, kSideBottom, kUp, {1, 0});
    strip(at(-half, down), at(-half, Vec3(0)), kSideBottom, kSideTop, kUp, {-1, 0});
    strip(at(-half, down), at(half, down), kSideBottom, kSideBottom, -kUp, {0, 0});
    // Curbs: top, inner face, outer face on each edge.
    for (float s : {1.0f, -1.0f}) {
        float outer = half * s, inner = (half - curbW) * s;
        // The inner face is a gentle ramp, so it catches the sky light: an upright face in shade
        // reads as a thin flickering line from the runner's camera.
        float foot = (half - curbW - 0.16f) * s;
        strip(at(inner, up), at(outer, up), kCurb, kCurb, kUp, {0, 0});
        strip(at(foot, Vec3(0)), at(inner, up), kCurb, kCurb, kUp, {-s * curbH, 0.16f});
        strip(at(outer, up), at(outer, Vec3(0)), kCurb, kCurb * 0.92f, kUp, {s, 0});
    }
    // The open ends of the whole path (its start and its finish) get a face; between segments the
    // next one covers it.
    auto cap = [&](const Frame& fr, Vec3 outward) {
        uint32_t b = uint32_t(m->positions.size());
        Vec3 r = fr.right * half;
        m->positions.insert(m->positions.end(), {fr.p - r, fr.p + r, fr.p + r + down, fr.p - r + down});
        m->normals.insert(m->normals.end(), {outward, outward, outward, outward});
        m->uvs.insert(m->uvs.end(), {Vec2(0), Vec2(0), Vec2(0), Vec2(0)});
        m->colors.insert(m->colors.end(), {kSideTop, kSideTop, kSideBottom, kSideBottom});
        m->indices.insert(m->indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    if (capStart && f.size() > 1) cap(f.front(), glm::normalize(f.front().p - f[1].p));
    if (capEnd && f.size() > 1) cap(f.back(), glm::normalize(f.back().p - f[f.size() - 2].p));
    for (Vec4& c : m->colors) c.a = 1;
    return m;
}

// A little floating island with a tree or two, well clear of the path.
void AddIsland(GameObject& parent, Vec3 pos, float size, float seedA, float seedB) {
    GameObject* island = parent.scene().CreateGameObject("Island", &parent);
    island->transform().SetLocalPosition(pos);
    Part(*island, "IslandTop", ShapeKind::Cylinder, {size, 0.5f, size}, {0, 0, 0}, kGrass)->shape.segments =
        8;
    Part(*island, "IslandRock", ShapeKind::Cone, {size * 0.95f, size * 0.9f, size * 0.95f},
         {0, -size * 0.45f - 0.25f, 0}, kEarth)
        ->rotationOffset = QuatFromEuler({180, 0, 0});
    int trees = seedA < 0.5f ? 1 : 2;
    for (int t = 0; t < trees; ++t) {
        float ox = (t == 0 ? -0.15f : 0.22f) * size, oz = (seedB - 0.5f) * 0.3f * size;
        float h = 1.2f + seedB * 1.2f;
        Part(*island, "Trunk", ShapeKind::Cylinder, {0.3f, h * 0.5f, 0.3f}, {ox, 0.25f + h * 0.25f, oz},
             kTrunk)
            ->shape.segments = 6;
        if ((t + int(seedA * 10)) % 2 == 0)
            Part(*island, "Crown", ShapeKind::Cone, {1.6f, h, 1.6f}, {ox, 0.25f + h * 0.5f + h * 0.35f, oz},
                 t == 0 ? kLeaf : kLeafLight)
                ->shape.segments = 7;
        else
            Part(*island, "Crown", ShapeKind::Sphere, {1.7f, 1.5f, 1.7f}, {ox, 0.25f + h * 0.5f + 0.6f, oz},
                 t == 0 ? kLeafLight : kLeaf)
                ->shape.segments = 8;
    }
}

void AddCloud(GameObject& parent, Vec3 pos, float size) {
    GameObject* cloud = parent.scene().CreateGameObject("Cloud", &parent);
    cloud->transform().SetLocalPosition(pos);
    Vec4 c{1, 1, 1, 1};
    for (int i = 0; i < 3; ++i) {
        float x = float(i - 1) * size * 0.55f;
        float s = i == 1 ? size : size * 0.7f;
        auto* r = Part(*cloud, "Puff", ShapeKind::Sphere, {s, s * 0.7f, s * 0.8f},
                       {x, i == 1 ? 0.2f * size : 0, 0}, c);
        r->shape.segments = 8;
        r->material.emission = {0.18f, 0.18f, 0.2f};
    }
}

}  // namespace

void AddSegmentLook(GameObject& segment, const SegmentLookInfo& info) {
    // Platforms sit a hair below the runner's feet so nothing on them flickers.
    std::vector<Vec3> line = info.centreLine;
    for (Vec3& p : line) p.y -= 0.01f;
    if (line.size() < 2) return;
    if (info.kind == "start") {
        // The camera sits behind the runner and looks down past her feet: the first platform
        // reaches back under it, so the start view has path, not sky, along its bottom.
        Vec3 back = line[0] - line[1];
        back.y = 0;
        float l = glm::length(back);
        if (l > 1e-4f) line.insert(line.begin(), line[0] + back / l * kStartApron);
    }
    std::vector<Frame> frames =
        Frames(line, info.kind == "start" ? Vec3(0) : info.startDirection, info.endDirection);
    // The surface comes first: the level's tiling component takes the first renderer it finds.
    auto* top = segment.AddComponent<MeshRenderer>();
    top->shape.kind = ShapeKind::Custom;
    // Drawn a tile wider than the corridor: from the camera behind the runner the path then fills
    // the bottom corners of a tall phone screen instead of leaving sky beside the runner's feet.
    float width = info.width * 1.25f;
    top->shape.custom = TopSurface(frames, width, info.width / 4.0f);
    Vec4 a = kPathA, b = kPathB;
    if (info.kind == "start") a = kStartA, b = kStartB;
    if (info.kind == "finish") a = kFinishA, b = kFinishB;
    top->material.color = a;
    top->material.color2 = b;
    top->material.pattern = Pattern::Checker;

    GameObject* body = segment.scene().CreateGameObject("PlatformBody", &segment);
    auto* br = body->AddComponent<MeshRenderer>();
    br->shape.kind = ShapeKind::Custom;
    br->shape.custom = Body(frames, width, 1.6f, info.kind == "start", info.kind == "finish");
    br->material.color = kWhite;

    // Scenery: an island now and then on either side, a cloud further out and lower.
    float half = width * 0.5f;
    for (int side = 0; side < 2; ++side) {
        float s = side == 0 ? -1.0f : 1.0f;
        float h0 = Hash01(info.index, side), h1 = Hash01(info.index, side + 7),
              h2 = Hash01(info.index, side + 13);
        if (h0 < 0.55f) {
            const Frame& f = frames[size_t(h1 * float(frames.size() - 1))];
            float out = half + 4.0f + h2 * 5.0f;
            AddIsland(segment, f.p + f.right * (s * out) + Vec3(0, -2.5f - h1 * 3.0f, 0), 2.6f + h2 * 1.6f,
                      h1, h2);
        }
        if (h2 < 0.35f) {
            const Frame& f = frames[size_t(h0 * float(frames.size() - 1))];
            AddCloud(segment,
                     f.p + f.right * (s * (half + 14.0f + h1 * 8.0f)) + Vec3(0, -4.0f - h0 * 6.0f, 0),
                     2.5f + h1 * 2.0f);
        }
    }
}

void AddSpringLook(GameObject& spring, bool sideways) {
    Vec4 c = sideways ? Vec4(0.35f, 0.75f, 1.0f, 1) : Vec4(0.40f, 0.88f, 0.45f, 1);
    Part(spring, "SpringBase", ShapeKind::Cylinder, {1.7f, 0.18f, 1.7f}, {0, 0.09f, 0},
         Vec4(0.36f, 0.34f, 0.46f, 1));
    for (int i = 0; i < 3; ++i) {
        auto* coil = Part(spring, "SpringCoil", ShapeKind::Torus, {1.15f, 0.22f, 1.15f},
                          {0, 0.28f + 0.17f * float(i), 0}, Vec4(0.85f, 0.86f, 0.92f, 1));
        coil->shape.radius = 0.09f;
        coil->material.flat = false;
    }
    auto* pad = Part(spring, "SpringPad", ShapeKind::Cylinder, {1.6f, 0.2f, 1.6f}, {0, 0.8f, 0}, c);
    pad->material.emission = Vec3(c) * 0.12f;
    // An arrow on the pad says which way it throws.
    auto* arrow = Part(spring, "SpringArrow", ShapeKind::Arrow, {1.0f, 0.9f, 0.06f}, {0, 0.92f, 0}, kWhite);
    arrow->rotationOffset = QuatFromEuler({90, sideways ? 0.0f : -90.0f, 0});
}

void AddFanLook(GameObject& fan) {
    // A low drum with the blades on top, tall enough to read from the runner's camera.
    Part(fan, "FanDrum", ShapeKind::Cylinder, {2.6f, 0.45f, 2.6f}, {0, 0.225f, 0},
         Vec4(0.42f, 0.74f, 1.0f, 1));
    auto* ring = Part(fan, "FanRing", ShapeKind::Torus, {2.6f, 0.3f, 2.6f}, {0, 0.45f, 0}, kWhite);
    ring->shape.radius = 0.14f;
    Part(fan, "FanWell", ShapeKind::Cylinder, {2.2f, 0.04f, 2.2f}, {0, 0.45f, 0},
         Vec4(0.28f, 0.30f, 0.45f, 1));
    for (int i = 0; i < 3; ++i) {
        auto* blade =
            Part(fan, "FanBlade", ShapeKind::RoundedBox, {0.95f, 0.06f, 0.42f}, {0, 0.52f, 0}, kWhite);
        blade->shape.radius = 0.03f;
        float a = 120.0f * float(i);
        blade->rotationOffset = QuatFromEuler({0, a, 12});
        blade->offset = QuatFromEuler({0, a, 0}) * Vec3(0.5f, 0, 0);
    }
    Part(fan, "FanHub", ShapeKind::Sphere, {0.46f, 0.34f, 0.46f}, {0, 0.56f, 0}, Vec4(1.0f, 0.55f, 0.7f, 1));
    // A fan speeds the runner up: chevrons on the floor beyond it and a stream of air blown along
    // the path say so from far away, where the blades are a few pixels.
    for (int i = 0; i < 2; ++i) {
        auto* chevron = Part(fan, "FanChevron", ShapeKind::Arrow, {1.5f, 1.6f, 0.04f},
                             {0, 0.03f, 2.3f + 1.7f * float(i)}, Vec4(1.0f, 0.72f, 0.25f, 1));
        chevron->rotationOffset = QuatFromEuler({90, -90, 0});
        chevron->material.emission = {0.15f, 0.1f, 0.0f};
    }
    GameObject* air = fan.scene().CreateGameObject("FanAir", &fan);
    air->transform().SetLocalPosition({0, 0.8f, 0.4f});
    ParticleSettings s;
    s.burst = 0;
    s.rate = 30;
    s.shape = ParticleShape::Spark;
    s.direction = {0, 0.12f, 1};
    s.localDirection = true;
    s.spread = 10;
    s.speedMin = 7;
    s.speedMax = 9;
    s.lifetimeMin = 0.35f;
    s.lifetimeMax = 0.5f;
    s.emitRadius = 0.6f;
    s.sizeStart = 0.45f;
    s.sizeEnd = 0.15f;
    s.colorStart = {0.85f, 0.95f, 1.0f, 0.95f};
    s.colorEnd = {0.45f, 0.78f, 1.0f, 0};
    s.destroyWhenDone = false;
    s.seed = 0x46414E31u;
    air->AddComponent<ParticleEmitter>(s);
}

void AddObstacleLook(GameObject& obstacle, const Vec3& size) {
    auto* r = Part(obstacle, "ObstacleBody", ShapeKind::RoundedBox, size, {0, size.y * 0.5f, 0},
                   Vec4(1.0f, 0.42f, 0.38f, 1));
    r->shape.radius = std::min(0.18f, std::min(size.x, size.y) * 0.3f);
    r->material.pattern = Pattern::Stripes;
    r->material.color2 = Vec4(1.0f, 0.95f, 0.9f, 1);
    r->material.tiling = {1, 4};
    r->blobShadow = true;
}

void AddRunningStretchLook(GameObject& marker, bool start, float width) {
    auto* r =
        Part(marker, start ? "RunStartStripe" : "RunEndStripe", ShapeKind::Box, {width - 0.6f, 0.03f, 0.7f},
             {0, 0.02f, 0}, start ? Vec4(1.0f, 0.62f, 0.2f, 1) : Vec4(0.62f, 0.66f, 0.80f, 1));
    r->material.pattern = Pattern::Stripes;
    r->material.color2 = kWhite;
    r->material.tiling = {1, 1};
    r->rotationOffset = QuatFromEuler({0, 90, 0});
    r->shape.size = {0.7f, 0.03f, width - 0.6f};
    r->material.tiling = {1, 8};
}

void AddFinishLineLook(GameObject& line, float width) {
    auto* r = Part(line, "FinishStripe", ShapeKind::Box, {width, 0.05f, 1.0f}, {0, 0.03f, 0}, kWhite);
    r->material.pattern = Pattern::Checker;
    r->material.color2 = Vec4(0.16f, 0.14f, 0.24f, 1);
    r->material.tiling = {8, 1};
    // An arch over it: two posts and a checkered banner.
    float half = width * 0.5f + 0.2f;
    for (float s : {-1.0f, 1.0f}) {
        auto* post = Part(line, "FinishPost", ShapeKind::Cylinder, {0.35f, 4.0f, 0.35f}, {s * half, 2.0f, 0},
                          Vec4(1.0f, 0.45f, 0.65f, 1));
        post->material.pattern = Pattern::Stripes;
        post->material.color2 = kWhite;
        post->material.tiling = {1, 6};
        Part(line, "FinishKnob", ShapeKind::Sphere, {0.5f, 0.5f, 0.5f}, {s * half, 4.1f, 0}, kGold);
    }
    auto* banner =
        Part(line, "FinishBanner", ShapeKind::Box, {width + 0.4f, 0.8f, 0.12f}, {0, 3.6f, 0}, kWhite);
    banner->material.pattern = Pattern::Checker;
    banner->material.color2 = Vec4(0.16f, 0.14f, 0.24f, 1);
    banner->material.tiling = {10, 2};
    // Faces the runner with the sun behind it; unlit keeps its squares crisp black and white.
    banner->material.unlit = true;
}

void AddAutoWalkLook(GameObject& zone, float width, float length) {
    (void)zone;
    (void)width;
    (void)length;
}

void AddRunnerPlaceholderLook(GameObject& runner) {
    // A round little body with a face, until the character models dress the runner.
    Vec4 shirt{0.40f, 0.62f, 1.0f, 1}, skin{1.0f, 0.84f, 0.72f, 1};
    auto* body =
        Part(runner, "RunnerPlaceholder", ShapeKind::Capsule, {0.8f, 1.1f, 0.6f}, {0, 0.95f, 0}, shirt);
    body->blobShadow = true;
    body->material.flat = false;
    auto* head = Part(runner, "RunnerHead", ShapeKind::Sphere, {0.8f, 0.78f, 0.78f}, {0, 1.85f, 0}, skin);
    head->material.flat = false;
    head->shape.segments = 16;
    auto* hair = Part(runner, "RunnerHair", ShapeKind::Sphere, {0.86f, 0.6f, 0.86f}, {0, 2.02f, -0.06f},
                      Vec4(0.45f, 0.28f, 0.2f, 1));
    hair->material.flat = false;
    hair->shape.segments = 16;
    for (float s : {-1.0f, 1.0f}) {
        Part(runner, "RunnerLeg", ShapeKind::Capsule, {0.26f, 0.6f, 0.26f}, {s * 0.18f, 0.3f, 0},
             Vec4(0.3f, 0.3f, 0.5f, 1));
        Part(runner, "RunnerEye", ShapeKind::Sphere, {0.1f, 0.14f, 0.06f}, {s * 0.15f, 1.9f, 0.37f},
             Vec4(0.15f, 0.12f, 0.2f, 1));
    }
}

void AddPlaceholderLook(GameObject& item, const std::string& kind) {
    std::string name = kind;
    name.append("Placeholder");
    if (kind == "coinLine") {
        auto* c =
            Part(item, "coinLinePlaceholder", ShapeKind::Coin, {0.9f, 0.9f, 0.16f}, {0, 1.0f, 0}, kGold);
        c->material.emission = {0.18f, 0.12f, 0.0f};
        c->blobShadow = true;
        return;
    }
    if (kind == "heart" || kind == "brokenHeart") {
        bool broken = kind == "brokenHeart";
        auto* h = Part(item, name, ShapeKind::Heart, {1.0f, 1.0f, 0.35f}, {0, 1.1f, 0},
                       broken ? Vec4(0.55f, 0.45f, 0.65f, 1) : Vec4(1.0f, 0.3f, 0.48f, 1));
        h->material.flat = false;
        h->material.emission = broken ? Vec3(0) : Vec3(0.15f, 0.02f, 0.05f);
        h->blobShadow = true;
        return;
    }
    if (kind == "gateGroup") {
        // Two gate frames side by side with tinted panels, standing in for the real gates.
        const Vec4 tints[2] = {{0.45f, 0.75f, 1.0f, 0.45f}, {1.0f, 0.5f, 0.75f, 0.45f}};
        for (int g = 0; g < 2; ++g) {
            float x = g == 0 ? -1.45f : 1.45f;
            Part(item, "GateFrame", ShapeKind::RoundedBox, {0.25f, 3.0f, 0.25f}, {x - 1.3f, 1.5f, 0}, kWhite);
            Part(item, "GateFrame", ShapeKind::RoundedBox, {0.25f, 3.0f, 0.25f}, {x + 1.3f, 1.5f, 0}, kWhite);
            Part(item, "GateTop", ShapeKind::RoundedBox, {2.85f, 0.3f, 0.3f}, {x, 3.0f, 0}, kWhite);
            auto* panel =
                Part(item, "GatePanel", ShapeKind::Box, {2.4f, 2.8f, 0.05f}, {x, 1.5f, 0}, tints[g]);
            panel->material.unlit = true;
        }
        return;
    }
    if (kind == "mysteryBox") {
        auto* box = Part(item, "mysteryBoxPlaceholder", ShapeKind::RoundedBox, {1.1f, 1.1f, 1.1f},
                         {0, 0.75f, 0}, Vec4(0.66f, 0.42f, 1.0f, 1));
        box->shape.radius = 0.15f;
        box->blobShadow = true;
        GameObject* mark = item.scene().CreateGameObject("MysteryMark", &item);
        mark->transform().SetLocalPosition({0, 0.75f, -0.58f});
        auto* t = mark->AddComponent<TextRenderer3D>();
        t->text.assign(1, '?');
        t->size = 0.9f;
        t->color = kGold;
        return;
    }
    if (kind == "coinChest") {
        Part(item, "ChestBody", ShapeKind::RoundedBox, {1.5f, 0.8f, 1.0f}, {0, 0.4f, 0},
             Vec4(0.80f, 0.52f, 0.28f, 1))
            ->blobShadow = true;
        Part(item, "ChestLid", ShapeKind::Capsule, {1.0f, 1.6f, 1.0f}, {0, 0.85f, 0},
             Vec4(0.72f, 0.44f, 0.22f, 1))
            ->rotationOffset = QuatFromEuler({0, 0, 90});
        Part(item, "ChestLock", ShapeKind::Box, {0.25f, 0.3f, 0.08f}, {0, 0.75f, -0.52f}, kGold);
        return;
    }
    if (kind == "walkingCharacter") {
        Part(item, "WalkerBody", ShapeKind::Capsule, {0.8f, 1.1f, 0.6f}, {0, 0.95f, 0},
             Vec4(0.55f, 0.88f, 0.6f, 1))
            ->blobShadow = true;
        Part(item, "WalkerHead", ShapeKind::Sphere, {0.78f, 0.76f, 0.76f}, {0, 1.85f, 0},
             Vec4(1.0f, 0.84f, 0.72f, 1));
        return;
    }
    if (kind == "multiplierBlocks") {
        const Vec4 colors[5] = {{1.0f, 0.45f, 0.5f, 1},
                                {1.0f, 0.65f, 0.3f, 1},
                                {1.0f, 0.86f, 0.3f, 1},
                                {0.5f, 0.88f, 0.5f, 1},
                                {0.45f, 0.72f, 1.0f, 1}};
        for (int i = 0; i < 5; ++i)
            Part(item, "MultiplierBlock", ShapeKind::Box, {6, 0.5f, 2.2f}, {0, 0.25f, float(i) * 2.3f},
                 colors[i]);
        return;
    }
    if (kind == "slogan") {
        for (float s : {-1.0f, 1.0f})
            Part(item, "SignPost", ShapeKind::Cylinder, {0.25f, 3.2f, 0.25f}, {s * 2.2f, 1.6f, 0.1f}, kWhite);
        auto* board = Part(item, "SignBoard", ShapeKind::RoundedBox, {5.2f, 1.5f, 0.25f}, {0, 3.0f, 0.1f},
                           Vec4(1.0f, 0.5f, 0.72f, 1));
        board->shape.radius = 0.12f;
        GameObject* text = item.scene().CreateGameObject("SloganText", &item);
        text->transform().SetLocalPosition({0, 3.0f, -0.05f});
        auto* t = text->AddComponent<TextRenderer3D>();
        t->size = 0.9f;
        t->color = kWhite;
        t->edgeColor = {0.6f, 0.15f, 0.4f, 0.8f};
        text->AddComponent<TextRandomizer>();
        return;
    }
    if (kind == "gunFinish") {
        Part(item, "CannonBase", ShapeKind::RoundedBox, {1.6f, 0.8f, 1.6f}, {0, 0.4f, 0},
             Vec4(0.45f, 0.4f, 0.6f, 1));
        Part(item, "CannonBarrel", ShapeKind::Cylinder, {0.9f, 2.2f, 0.9f}, {0, 1.4f, 0.4f},
             Vec4(1.0f, 0.5f, 0.7f, 1))
            ->rotationOffset = QuatFromEuler({60, 0, 0});
        return;
    }
    if (kind == "balloonFinish") {
        auto* b = Part(item, "Balloon", ShapeKind::Heart, {2.0f, 2.0f, 1.2f}, {0, 3.0f, 0},
                       Vec4(1.0f, 0.35f, 0.5f, 1));
        b->material.flat = false;
        Part(item, "BalloonString", ShapeKind::Cylinder, {0.05f, 2.0f, 0.05f}, {0, 1.0f, 0}, kWhite);
        return;
    }
    Part(item, name, ShapeKind::Box, {1, 1, 1}, {0, 0.5f, 0}, Vec4(0.8f, 0.8f, 0.85f, 1));
}

}  // namespace lumo
