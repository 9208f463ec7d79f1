/*
 * Draws a scene into a framebuffer with GLES 3. After Init, RenderFrame waits for earlier frames,
 * resets the counters, then runs DrawWorld and DrawUi and leaves a fence for the next wait.
 * DrawWorld sorts meshes into one group per GpuMesh, uploads the instances together and draws
 * opaque groups, sky, blob shadows, transparent meshes, texts and particles in that order. The
 * portrait calls reuse DrawWorld on one object's subtree and store the picture in the registry.
 * The passes share the instance buffers, sprite batches and stats_.
 */
#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/log.h"
#include "platform/render/builtin_pictures.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/png_writer.h"
#include "platform/render/shaders.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace lumo {

namespace {

// The flags are summed into one float of the instance data, so they must stay separate powers of
// two: 3 means both.
constexpr float kFlatFlag = 1.0f;
constexpr float kUnlitFlag = 2.0f;

struct Aabb {
    Vec3 lo, hi;
};

// Gives an axis-aligned box around the transformed mesh box without visiting its eight corners. A
// box with half extents of 1 turned 45 degrees about Y gets 0.707 + 0.707 = 1.414 on X and Z, and
// keeps 1 on Y.
Aabb WorldBounds(const Mat4& m, const GpuMesh& mesh) {
    Vec3 a = mesh.boundsMin(), b = mesh.boundsMax();
    Vec3 c = Vec3(m * Vec4((a + b) * 0.5f, 1.0f));
    Vec3 e = (b - a) * 0.5f;
    // Extent of a transformed box: |M| * e.
    Vec3 ext(0);
    // glm stores columns first, so m[j][i] is row i, column j.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ext[i] += std::abs(m[j][i]) * e[j];
    return {c - ext, c + ext};
}

// The longest axis column is the largest stretch: a scale of (1, 3, 2) gives 3, enough for a
// bounding sphere to hold the stretched mesh.
float MaxScale(const Mat4& m) {
    return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

// GL reports -1 for a uniform the linked program does not use, so one set of calls can serve
// programs with different uniforms.
void SetMat4(int loc, const Mat4& m) {
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, &m[0][0]);
}
void SetVec3(int loc, const Vec3& v) {
    if (loc >= 0) glUniform3f(loc, v.x, v.y, v.z);
}

// The steady clock does not jump when the system time is changed, so differences between two calls
// stay meaningful.
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Renderer::Renderer() = default;

// Deletes GL objects, so the context must still be current. Instance is cleared only by the
// renderer that holds it.
Renderer::~Renderer() {
    if (Instance == this) Instance = nullptr;
    for (void* f : fences_) glDeleteSync(static_cast<GLsync>(f));
    for (unsigned b : instanceBuffers_) glDeleteBuffers(1, &b);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// Stops at the first program that fails to build and leaves ready_ false; RenderFrame then clears
// the target and does nothing more. The first renderer to get through becomes Instance.
bool Renderer::Init() {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    LogInfo("render: %s on %s", version ? version : "?", renderer ? renderer : "?");
    bool ok = meshProgram_.Build("mesh", Shaders::MeshVertex(), Shaders::MeshFragment()) &&
              shadowProgram_.Build("shadow", Shaders::MeshVertex(), Shaders::ShadowFragment()) &&
              skyProgram_.Build("sky", Shaders::SkyVertex(), Shaders::SkyFragment()) &&
              spriteProgram_.Build("sprite", Shaders::SpriteVertex(), Shaders::SpriteFragment());
    if (!ok) return false;
    // DrawSky binds this array with no vertex buffer behind it and just asks for three vertices.
    glGenVertexArrays(1, &skyVao_);
    spriteProgram_.Use();
    // A sampler's unit is kept in the program, so setting it once, while the program is in use,
    // lasts for later frames.
    glUniform1i(spriteProgram_.Uniform("uTex"), 0);
    particleAtlas_.Build();
    BuiltinPictures::RegisterAll();
    TextLayout::InstallAsLabelMeasure();
    ready_ = true;
    if (!Instance) Instance = this;
    return true;
}

// glUniform calls act on the program in use, so Use must come first. Values are per program: the
// mesh and shadow passes each call this for their own.
void Renderer::SetMeshUniforms(const GlProgram& p, const Mat4& viewProj, const CameraOutput& cam,
                               const RenderEnvironment& env) {
    p.Use();
    SetMat4(p.Uniform("uViewProj"), viewProj);
    SetVec3(p.Uniform("uCamPos"), cam.position);
    SetVec3(p.Uniform("uSunDir"), glm::normalize(env.sunDirection));
    SetVec3(p.Uniform("uSunColor"), env.sunColor);
    SetVec3(p.Uniform("uSkyAmbient"), env.skyAmbient);
    SetVec3(p.Uniform("uGroundAmbient"), env.groundAmbient);
    // Fog takes the horizon colour, so distant meshes fade into the sky behind them.
    SetVec3(p.Uniform("uFogColor"), env.skyHorizon);
    int fog = p.Uniform("uFog");
    if (fog >= 0) glUniform2f(fog, env.fogStart, env.fogEnd);
    int fill = p.Uniform("uFill");
    if (fill >= 0) glUniform2f(fill, env.cameraFill, env.sunWrap);
}

void Renderer::UploadInstances(const std::vector<Instance8>& all) {
    // A fresh buffer for each pass of a frame (portraits add passes): rewriting one still in use
    // would make the rasteriser finish everything queued first.
    if (nextInstanceBuffer_ >= instanceBuffers_.size()) {
        unsigned b = 0;
        glGenBuffers(1, &b);
        instanceBuffers_.push_back(b);
    }
    // The index moves on with each pass and goes back to 0 in RenderFrame, so the pool grows to
    // the most passes made between two frames and is then reused.
    instanceBuffer_ = instanceBuffers_[nextInstanceBuffer_++];
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(Instance8)), all.data(), GL_STREAM_DRAW);
}

void Renderer::DrawSky(const Mat4& viewProj, const CameraOutput& cam, const RenderEnvironment& env) {
    skyProgram_.Use();
    SetMat4(skyProgram_.Uniform("uInvViewProj"), glm::inverse(viewProj));
    SetVec3(skyProgram_.Uniform("uCamPos"), cam.position);
    SetVec3(skyProgram_.Uniform("uTop"), env.skyTop);
    SetVec3(skyProgram_.Uniform("uHorizon"), env.skyHorizon);
    SetVec3(skyProgram_.Uniform("uBottom"), env.skyBottom);
    // LEQUAL lets a fragment at the far depth pass where the buffer still holds the cleared 1.0;
    // LESS would refuse it. Both depth settings are put back below for the passes that follow.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    stats_.drawCalls++;
    stats_.triangles++;
}

// With `only` null this draws the scene's registered meshes, sky, texts and particles. With `only`
// set it draws that object's meshes and their blob shadows alone, even where they are not active
// in the hierarchy. The camera's aspect is replaced by that of the target size.
void Renderer::DrawWorld(Scene& scene, const CameraOutput& camIn, int width, int height, GameObject* only) {
    double prepStart = NowMs();
    CameraOutput cam = camIn;
    cam.aspect = float(std::max(width, 1)) / float(std::max(height, 1));
    Mat4 view = cam.View();
    Mat4 viewProj = cam.Projection() * view;
    Frustum frustum(viewProj);
    RenderRegistry* reg = scene.FindSystem<RenderRegistry>();
    RenderEnvironment env = reg ? reg->environment : RenderEnvironment{};

    std::vector<MeshRenderer*> subtree;
    const std::vector<MeshRenderer*>* list = nullptr;
    if (only) {
        only->GetComponentsInChildren<MeshRenderer>(subtree, true);
        list = &subtree;
    } else if (reg) {
        list = &reg->meshes;
    }

    // Groups are emptied but kept, so their vectors hold on to their memory from frame to frame.
    for (Group& g : groups_) g.instances.clear();
    transparent_.clear();
    shadows_.clear();
    std::unordered_map<const GpuMesh*, size_t> groupOf;
    for (size_t i = 0; i < groups_.size(); ++i) groupOf[groups_[i].mesh] = i;
    struct Caster {
        Aabb box;
        Vec3 origin;
    };
    std::vector<Caster> casters;
    std::vector<Aabb> grounds;

    if (list) {
        for (MeshRenderer* mr : *list) {
            if (!mr || mr->IsDestroyed() || !mr->gameObject()) continue;
            if (!only && !mr->gameObject()->activeInHierarchy()) continue;
            const Material& mat = mr->material;
            float alpha = mat.color.a * mr->alpha;
            // 0.003 is under one step of an 8-bit channel (1/255 is about 0.0039), so such a mesh
            // could not be seen.
            if (alpha <= 0.003f) continue;
            // Boxes are faceted already; unlit things have no light to facet.
            bool faceted = mat.flat && !mat.unlit && mr->shape.kind != ShapeKind::Box;
            const GpuMesh& mesh = meshes_.Get(mr->shape, faceted);
            if (mesh.indexCount() == 0) continue;
            Mat4 world = mr->WorldMatrix();
            // For these kinds the size goes into the matrix, so shapes of different sizes can
            // share one mesh and one draw call.
            if (MeshBuilder::ScalesBySize(mr->shape.kind)) world = glm::scale(world, mr->shape.size);
            Vec3 center = Vec3(world * Vec4((mesh.boundsMin() + mesh.boundsMax()) * 0.5f, 1.0f));
            // Half the box diagonal times the largest scale: a unit cube has 0.866, and at scale 2
            // about 1.73.
            float radius = glm::length(mesh.boundsMax() - mesh.boundsMin()) * 0.5f * MaxScale(world);
            bool visible = frustum.SphereVisible(center, radius);
            // Casters and grounds are collected before the cull test, because an object out of
            // view can still drop its shadow into it. Only near-opaque, lit meshes that cast no
            // blob themselves can receive one.
            if (mr->blobShadow)
                casters.push_back({WorldBounds(world, mesh), Vec3(world[3])});
            else if (alpha >= 0.999f && !mat.unlit)
                grounds.push_back(WorldBounds(world, mesh));
            if (!visible) {
                stats_.meshesCulled++;
                continue;
            }
            Instance8 inst;
            // Slots 0 to 3 hold the matrix columns, then come two colours, pattern with tiling and
            // flags, and emission. The blob shadows below fill the same layout.
            for (int c = 0; c < 4; ++c) inst.v[c] = world[c];
            inst.v[4] = Vec4(Vec3(mat.color), alpha);
            inst.v[5] = Vec4(Vec3(mat.color2), alpha);
            float flags = (mat.flat ? kFlatFlag : 0.0f) + (mat.unlit ? kUnlitFlag : 0.0f);
            inst.v[6] = Vec4(float(int(mat.pattern)), mat.tiling.x, mat.tiling.y, flags);
            inst.v[7] = Vec4(mat.emission, 0.0f);
            stats_.meshesDrawn++;
            if (alpha < 0.999f) {
                // The negated view-space z grows with distance from the camera; the back-to-front
                // sort below relies on that.
                transparent_.push_back({&mesh, inst, -(view * Vec4(center, 1.0f)).z});
                continue;
            }
            auto it = groupOf.find(&mesh);
            if (it == groupOf.end()) {
                it = groupOf.emplace(&mesh, groups_.size()).first;
                groups_.push_back({&mesh, {}});
            }
            // Taken after the push_back above, which may move the groups and would leave an
            // earlier reference dangling.
            Group& group = groups_[it->second];
            group.instances.push_back(inst);
            // A negative determinant, as from a scale of (-1, 1, 1), reverses the winding on
            // screen. Culling would then hide the front faces, and the instances of a group share
            // one draw, so the group is drawn without it.
            if (glm::determinant(Mat3(world)) < 0) group.mirrored = true;
        }
    }

    // Blob shadows: a soft disc on the highest surface under each caster, fading with height.
    for (const Caster& c : casters) {
        Vec3 foot = c.origin;
        // Surfaces up to 0.35 above the caster's lowest point still count, so feet sunk a little
        // into the ground keep their shadow while roofs overhead are ignored. With the lowest
        // point at 1.0 and tops at 0.8, 1.2 and 3.0, the ceiling is 1.35 and 1.2 wins.
        float ceiling = c.box.lo.y + 0.35f;
        float best = -1e9f;
        for (const Aabb& g : grounds) {
            if (foot.x < g.lo.x || foot.x > g.hi.x || foot.z < g.lo.z || foot.z > g.hi.z) continue;
            if (g.hi.y <= ceiling && g.hi.y > best) best = g.hi.y;
        }
        // No surface replaced the starting value, so there is nothing below to shade.
        if (best < -1e8f) continue;
        // At 2 units up, fade is 0.6 and the size factor 1.1 - 0.3 * 0.4 = 0.98; from about 4.95
        // up the shadow is dropped. A surface above the lowest point counts as height 0.
        float h = std::max(c.box.lo.y - best, 0.0f);
        float fade = Clamp01(1.0f - h / 5.0f);
        if (fade <= 0.01f) continue;
        float size =
            std::max(c.box.hi.x - c.box.lo.x, c.box.hi.z - c.box.lo.z) * (1.1f - 0.3f * (1.0f - fade));
        size = Clamp(size, 0.2f, 6.0f);
        // The small lift, with the polygon offset used when drawing, keeps the disc from
        // flickering against the ground it lies on.
        Vec3 pos(foot.x, best + 0.02f, foot.z);
        // The quad reaches 0.707 * size to its corners, so a sphere of radius size holds it.
        if (!frustum.SphereVisible(pos, size)) continue;
        Instance8 s;
        s.v[0] = Vec4(size, 0, 0, 0);
        s.v[1] = Vec4(0, 1, 0, 0);
        s.v[2] = Vec4(0, 0, size, 0);
        s.v[3] = Vec4(pos, 1);
        s.v[4] = Vec4(0.12f, 0.10f, 0.22f, env.shadowStrength * fade);
        s.v[5] = s.v[4];
        s.v[6] = Vec4(0, 1, 1, kUnlitFlag);
        s.v[7] = Vec4(0);
        shadows_.push_back(s);
    }

    // Near things first, so the depth test spares the pixels behind them (fill rate is what a
    // software rasteriser runs out of).
    Vec3 camFwd = cam.rotation * kForward;
    // Empty groups keep this huge depth and so sort last.
    std::vector<float> nearest(groups_.size(), 1e30f);
    for (size_t gi = 0; gi < groups_.size(); ++gi) {
        auto& v = groups_[gi].instances;
        auto depthOf = [&](const Instance8& i) { return glm::dot(Vec3(i.v[3]) - cam.position, camFwd); };
        std::sort(v.begin(), v.end(),
                  [&](const Instance8& a, const Instance8& b) { return depthOf(a) < depthOf(b); });
        if (!v.empty()) nearest[gi] = depthOf(v.front());
    }
    // Indices are sorted rather than the groups themselves, so firstOf and groupOf keep matching
    // groups_.
    std::vector<size_t> order(groups_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return nearest[a] < nearest[b]; });

    // One upload for every instance of the frame; each draw points into its slice.
    upload_.clear();
    std::vector<size_t> firstOf(groups_.size());
    for (size_t i = 0; i < groups_.size(); ++i) {
        firstOf[i] = upload_.size();
        upload_.insert(upload_.end(), groups_[i].instances.begin(), groups_[i].instances.end());
    }
    // Order in the buffer is opaque groups, shadows, transparent. Groups of 3 and 2 with 4 shadows
    // start at 0 and 3, the shadows at 5 and the transparent ones at 9.
    size_t shadowFirst = upload_.size();
    upload_.insert(upload_.end(), shadows_.begin(), shadows_.end());
    // Must be sorted before being copied, since the draw loop takes transparent_[i] to sit at
    // transparentFirst + i.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Transparent& a, const Transparent& b) { return a.depth > b.depth; });
    size_t transparentFirst = upload_.size();
    for (const Transparent& t : transparent_) upload_.push_back(t.data);
    stats_.prepareMs += NowMs() - prepStart;
    if (!upload_.empty()) UploadInstances(upload_);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glCullFace(GL_BACK);
    // Outward-wound triangles turn clockwise on screen in this left-handed world; the sign of the
    // view-projection says so for any camera.
    glFrontFace(glm::determinant(viewProj) > 0 ? GL_CW : GL_CCW);

    // Hiding back faces spares the software rasteriser a good part of its triangle set-up.
    bool culling = false;
    SetMeshUniforms(meshProgram_, viewProj, cam, env);
    for (size_t i : order) {
        const Group& g = groups_[i];
        if (g.instances.empty()) continue;
        // Back faces of a closed mesh are hidden by its front, so they can be dropped; an open
        // mesh may show both sides.
        bool cull = g.mesh->closed() && !g.mirrored;
        if (cull != culling) {
            culling = cull;
            if (cull)
                glEnable(GL_CULL_FACE);
            else
                glDisable(GL_CULL_FACE);
        }
        g.mesh->BindInstances(instanceBuffer_, firstOf[i] * sizeof(Instance8));
        g.mesh->DrawInstanced(int(g.instances.size()));
        stats_.drawCalls++;
        stats_.triangles += (long long)(g.mesh->indexCount() / 3) * (long long)g.instances.size();
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);

    // Drawn after the opaque meshes so the depth test skips the pixels they cover. Portraits go
    // without, which keeps their background transparent.
    if (!only) DrawSky(viewProj, cam, env);
    // Hand the opaque part to the rasteriser now: a software rasteriser then fills it on its
    // threads while this one goes on with shadows, effects and the UI.
    glFlush();

    glEnable(GL_BLEND);
    // Alpha is added with factor ONE so coverage comes out right in transparent targets: 0.5 drawn
    // over 0 stores 0.5, where SRC_ALPHA would give 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against depth but do not write it, so they cannot hide one
    // another.
    glDepthMask(GL_FALSE);
    if (!shadows_.empty()) {
        // Built once and kept. It is one unit wide, so the size in a shadow's matrix is the disc's
        // width in the world.
        static const ShapeParams quad = [] {
            ShapeParams p;
            p.kind = ShapeKind::Custom;
            auto m = std::make_shared<MeshData>();
            m->positions = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
            m->normals.assign(4, Vec3(0, 1, 0));
            m->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            m->indices = {0, 1, 2, 0, 2, 3};
            p.custom = m;
            return p;
        }();
        const GpuMesh& qm = meshes_.Get(quad);
        SetMeshUniforms(shadowProgram_, viewProj, cam, env);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Negative offsets pull the quad towards the viewer in depth only, without moving it on
        // screen.
        glPolygonOffset(-1.0f, -2.0f);
        qm.BindInstances(instanceBuffer_, shadowFirst * sizeof(Instance8));
        qm.DrawInstanced(int(shadows_.size()));
        glDisable(GL_POLYGON_OFFSET_FILL);
        stats_.drawCalls++;
        stats_.triangles += 2 * (long long)shadows_.size();
    }
    if (!transparent_.empty()) {
        // The shadow pass may have switched programs, so the mesh program has to be put in use
        // again.
        SetMeshUniforms(meshProgram_, viewProj, cam, env);
        // Back to front; neighbours sharing a mesh still go in one call.
        size_t i = 0;
        // Only neighbours are joined, which keeps the sorted order: meshes A A B A become three
        // draws of 2, 1 and 1 instances.
        while (i < transparent_.size()) {
            size_t j = i + 1;
            while (j < transparent_.size() && transparent_[j].mesh == transparent_[i].mesh) ++j;
            transparent_[i].mesh->BindInstances(instanceBuffer_, (transparentFirst + i) * sizeof(Instance8));
            transparent_[i].mesh->DrawInstanced(int(j - i));
            stats_.drawCalls++;
            stats_.triangles += (long long)(transparent_[i].mesh->indexCount() / 3) * (long long)(j - i);
            i = j;
        }
    }
    glBindVertexArray(0);
    if (reg && !only) {
        DrawWorldTexts(*reg, viewProj, cam, height);
        DrawParticles(*reg, viewProj, cam);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::DrawWorldTexts(RenderRegistry& reg, const Mat4& viewProj, const CameraOutput& cam,
                              int height) {
    Vec3 camRight = cam.rotation * kRight, camUp = cam.rotation * kUp, camFwd = cam.rotation * kForward;
    // Pixels per world unit at depth 1. A height of 720 with a 60 degree field gives about 623.5,
    // so at depth 10 one unit covers about 62 pixels.
    float focal = float(height) / (2.0f * std::tan(cam.fieldOfView * kDeg2Rad * 0.5f));
    for (TextRenderer3D* t : reg.texts) {
        if (!t || t->IsDestroyed() || !t->isActiveAndEnabled() || t->text.empty() || t->size <= 0) continue;
        Transform& tr = t->transform();
        Vec3 pos = tr.TransformPoint(t->offset);
        float depth = glm::dot(pos - cam.position, camFwd);
        // Text anchored behind the camera or before the near plane is dropped, ahead of the
        // division by depth further down.
        if (depth <= cam.nearClip) continue;
        Vec3 scale = tr.lossyScale();
        float s = std::max(std::abs(scale.x), std::abs(scale.y));
        // Billboards lie along the camera's axes and so face it; other texts follow their
        // transform's turn and scale.
        Vec3 xAxis = t->billboard ? camRight : tr.right() * s;
        Vec3 yAxis = t->billboard ? camUp : tr.up() * s;
        std::vector<TextRun> runs = ParseRichText(t->text, t->color);
        TextLayoutOptions opt;
        opt.em = t->size / 1.2f;
        opt.align = TextAlign::MiddleCenter;
        const TextLayoutResult& lay = layouts_.Get(runs, opt);
        // Steps back half the layout along both axes, so the text ends up centred on its anchor.
        Vec3 origin = pos - xAxis * (lay.size.x * 0.5f) - yAxis * (lay.size.y * 0.5f);
        float ppu = focal / depth * s;
        if (lay.size.x * ppu < 1.0f) continue;  // too far away to read
        if (t->edgeColor.a > 0.003f) {
            // A dark rim around the letters keeps names readable over any background.
            float e = opt.em * 0.06f;
            // Four copies shifted along the diagonals go into the batch before the letters, which
            // then land on top. For an em of 0.5 each shift is 0.03. The copies are left out of
            // the glyph count.
            const Vec2 offs[4] = {{e, -e}, {-e, -e}, {e, e}, {-e, e}};
            for (Vec2 o : offs) textDrawer_.Add(sprites_, lay, origin, xAxis, yAxis, ppu, &t->edgeColor, o);
        }
        stats_.glyphs += textDrawer_.Add(sprites_, lay, origin, xAxis, yAxis, ppu, nullptr, Vec2(0), &runs);
    }
    if (sprites_.empty()) return;
    spriteProgram_.Use();
    SetMat4(spriteProgram_.Uniform("uViewProj"), viewProj);
    glDepthMask(GL_FALSE);
    stats_.triangles += 2 * (long long)sprites_.quadCount();
    // Texts go out here, before DrawParticles fills the same batch with its own quads.
    stats_.drawCalls += sprites_.Flush();
}

// Works in pixels with (0, 0) at the bottom left. With the depth test off, whatever is drawn later
// covers what came before, whatever depth the world left behind. On return blending is off and the
// depth test on again.
void Renderer::DrawUi(Scene& scene, int width, int height) {
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    spriteProgram_.Use();
    Mat4 ortho = glm::ortho(0.0f, float(width), 0.0f, float(height), -1.0f, 1.0f);
    SetMat4(spriteProgram_.Uniform("uViewProj"), ortho);
    long long quads = 0;
    stats_.drawCalls += uiPainter_.Draw(scene, width, height, quads, stats_.glyphs);
    stats_.triangles += 2 * quads;
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

// Gathers particles into two batches because the two kinds need different blend functions:
// ordinary ones are flushed first, additive ones on top.
void Renderer::DrawParticles(RenderRegistry& reg, const Mat4& viewProj, const CameraOutput& cam) {
    Vec3 right = cam.rotation * kRight, up = cam.rotation * kUp;
    unsigned tex = particleAtlas_.texture();
    for (ParticleEmitter* e : reg.emitters) {
        if (!e || e->IsDestroyed() || !e->isActiveAndEnabled()) continue;
        SpriteBatch& batch = e->settings.additive ? additive_ : sprites_;
        Vec4 uv = particleAtlas_.Uv(e->settings.shape);
        // Bottom left, bottom right, top right, top left: the same order as the corners below, or
        // the picture would be twisted.
        const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
        for (const ParticleEmitter::Particle& p : e->particles()) {
            // Halved because the corners reach this far to either side of the centre.
            float size = e->SizeOf(p) * 0.5f;
            Vec4 color = e->ColorOf(p);
            if (size <= 0.001f || color.a <= 0.003f) continue;
            float a = p.rotation * kDeg2Rad;
            // Turns the camera's axes by the particle's angle, so the quad spins while still
            // facing the viewer: at 90 degrees r points up and u to the left.
            Vec3 r = (right * std::cos(a) + up * std::sin(a)) * size;
            Vec3 u = (up * std::cos(a) - right * std::sin(a)) * size;
            const Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                     p.position - r + u};
            batch.Quad(corners, uvs, color, Vec4(0, 0, 0, float(SpriteBatch::kPicture)), tex);
            stats_.particles++;
        }
    }
    if (sprites_.empty() && additive_.empty()) return;
    spriteProgram_.Use();
    SetMat4(spriteProgram_.Uniform("uViewProj"), viewProj);
    glDepthMask(GL_FALSE);
    stats_.triangles += 2 * (long long)(sprites_.quadCount() + additive_.quadCount());
    stats_.drawCalls += sprites_.Flush();
    // Adds colour times alpha to what is there. Sums do not depend on order, so these particles
    // need no sorting; the usual blend function comes back right after.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    stats_.drawCalls += additive_.Flush();
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Waits for the oldest fences until at most `most` are left; 0 waits for everything queued.
void Renderer::WaitUntilInFlight(size_t most) {
#ifdef __EMSCRIPTEN__
    // A browser paces frames itself (one per animation frame) and refuses any wait on a fence.
    (void)most;
    return;
#endif
    while (fences_.size() > most) {
        auto f = static_cast<GLsync>(fences_.front());
        // Flush once, then wait in slices: a lost context must not hang the game for ever.
        GLbitfield flags = GL_SYNC_FLUSH_COMMANDS_BIT;
        // At most 200 slices of 10 ms, about 2 seconds per fence. A failed wait ends the loop as
        // well, and the fence is deleted whatever the outcome, so the outer loop gets to its end.
        for (int tries = 0; tries < 200; ++tries) {
            GLenum r = glClientWaitSync(f, flags, 10'000'000);  // 10 ms
            flags = 0;
            if (r != GL_TIMEOUT_EXPIRED) break;
        }
        glDeleteSync(f);
        fences_.erase(fences_.begin());
    }
}

// Draws one complete frame into `fbo`. Width and height below 1 are taken as 1.
void Renderer::RenderFrame(Scene& scene, int width, int height, unsigned fbo) {
    // The game's update of this frame has run while the rasteriser finished the last one; only
    // now, before queueing more, does it wait.
    double waitStart = NowMs();
    // framesInFlight of 2 leaves one earlier frame pending while this one is prepared; 1 or less
    // waits for all of them.
    WaitUntilInFlight(size_t(std::max(framesInFlight, 1) - 1));
    double t0 = NowMs();
    // Reset after the wait, and t0 is taken after it too, so waitMs is not part of submitMs.
    stats_ = {};
    stats_.waitMs = t0 - waitStart;
    width = std::max(width, 1);
    height = std::max(height, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    RenderRegistry* reg = scene.FindSystem<RenderRegistry>();
    Vec3 horizon = reg ? reg->environment.skyHorizon : RenderEnvironment{}.skyHorizon;
    glClearColor(horizon.r, horizon.g, horizon.b, 1.0f);
    glClearDepthf(1.0f);
    // The sky fills every pixel the world leaves, so only depth needs clearing: one full-screen
    // pass less for the rasteriser.
    glClear(ready_ ? GL_DEPTH_BUFFER_BIT : (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    if (!ready_) return;
    // Portrait passes since the last frame may have taken buffers; the new frame starts again from
    // the first.
    nextInstanceBuffer_ = 0;
    sprites_.BeginFrame();
    additive_.BeginFrame();
    CameraBrain* brain = scene.FindSystem<CameraBrain>();
    // A scene without a CameraBrain is drawn from the default camera.
    CameraOutput cam = brain ? brain->output : CameraOutput{};
    DrawWorld(scene, cam, width, height, nullptr);
    // The canvases lay out for the size being drawn (a screenshot may differ from the window).
    Canvas::SetScreenSize(float(width), float(height));
    auto uiStart = std::chrono::steady_clock::now();
    DrawUi(scene, width, height);
    stats_.uiMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - uiStart).count();
#ifndef __EMSCRIPTEN__
    // Placed after the frame's last draw, so it signals once the whole frame is done.
    if (GLsync f = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) fences_.push_back(f);
#endif
    // Start the rasteriser on it now rather than at the next wait.
    glFlush();
    stats_.submitMs = NowMs() - t0;
}

// An empty result means the target could not be made. Resize clamps the size, so the frame uses
// the target's own: a request for 0 x 0 gives one pixel.
std::vector<uint8_t> Renderer::RenderToPixels(Scene& scene, int width, int height) {
    if (!offscreen_.Resize(width, height)) return {};
    RenderFrame(scene, offscreen_.width(), offscreen_.height(), offscreen_.framebuffer());
    WaitForFrames();
    return offscreen_.ReadPixels();
}

bool Renderer::Screenshot(Scene& scene, const std::string& path, int width, int height) {
    std::vector<uint8_t> px = RenderToPixels(scene, width, height);
    if (px.empty()) return false;
    // The target's size is the one the pixels were read at; the arguments may have been clamped.
    return WritePng(path, offscreen_.width(), offscreen_.height(), px);
}

bool Renderer::RenderToTexture(GameObject* root, const CameraOutput& camera, int width, int height,
                               const std::string& pictureId) {
    if (!root || !ready_ || pictureId.empty()) return false;
    if (!portrait_.Resize(width, height)) return false;
    // Saved and put back at the end, so portraits do not show up in the frame's figures.
    RenderStats keep = stats_;
    portrait_.Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sprites_.BeginFrame();
    additive_.BeginFrame();
    DrawWorld(root->scene(), camera, portrait_.width(), portrait_.height(), root);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Read before ReleaseTexture, which sets the size to 0.
    int w = portrait_.width(), h = portrait_.height();
    unsigned tex = portrait_.ReleaseTexture();
    // Rendered rows are stored bottom first, as GL has them, so v needs no flip; the registry now
    // owns the texture.
    pictures_.Register(pictureId, tex, w, h, false);
    stats_ = keep;
    return true;
}

// Like RenderToTexture, but the picture ends up in a shared page and the drawing target is kept,
// so a run of pictures of one size reuses it.
bool Renderer::RenderToAtlas(GameObject* root, const CameraOutput& camera, int width, int height,
                             const std::string& pictureId) {
    if (!root || !ready_ || pictureId.empty()) return false;
    PictureAtlas::Cell cell;
    // Asked before drawing, so a picture too large for a page costs no rendering. The same id and
    // size get the same cell, and a redraw overwrites it.
    if (!atlas_.CellFor(pictureId, width, height, cell)) return false;
    if (!portrait_.Resize(width, height)) return false;
    RenderStats keep = stats_;
    portrait_.Bind();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    sprites_.BeginFrame();
    additive_.BeginFrame();
    DrawWorld(root->scene(), camera, width, height, root);
    // Copied out of the drawing target into the cell: the same rows, bottom first, in both.
    glBindFramebuffer(GL_FRAMEBUFFER, portrait_.framebuffer());
    glBindTexture(GL_TEXTURE_2D, cell.texture);
    // Copies from the framebuffer bound above into the texture bound above, so both bindings must
    // be in place.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, cell.x, cell.y, 0, 0, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Registered as a region because the page belongs to the atlas and holds other pictures too.
    pictures_.RegisterRegion(pictureId, cell.texture, width, height, cell.uv);
    stats_ = keep;
    return true;
}

}  // namespace lumo
