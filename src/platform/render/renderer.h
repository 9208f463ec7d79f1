#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/camera_brain.h"
#include "platform/render/gl_program.h"
#include "platform/render/mesh_cache.h"
#include "platform/render/particle_atlas.h"
#include "platform/render/picture_atlas.h"
#include "platform/render/picture_registry.h"
#include "platform/render/render_stats.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_batch.h"
#include "platform/render/text_drawer.h"
#include "platform/render/ui_painter.h"
#include "platform/text/text_layout_cache.h"

namespace lumo {

class GameObject;
class Scene;

// Draws a scene's RenderRegistry with the camera brain's output on the current GLES 3 context:
// instanced lit meshes, blob shadows, the sky, particles, world text, then the UI on top.
//
// There is one renderer while a window or an offscreen context exists (`Renderer::Instance`); in
// headless runs it stays null and callers skip drawing work, as with any other Instance.
//
// Portraits and other pictures drawn from models: call
//     Renderer::Instance->RenderToTexture(root, camera, w, h, "portrait/Name");
// and use "portrait/Name" as an Image's picture id. Only `root`'s subtree is drawn (inactive
// parts included, so a model can be kept hidden in the scene), on a transparent background.
class Renderer {
  public:
    static inline Renderer* Instance = nullptr;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders; false (with a log line) when the context cannot run them.
    bool Init();

    // Draws one frame of `scene` into framebuffer `fbo` (0 = the window) of size w x h.
    void RenderFrame(Scene& scene, int width, int height, unsigned fbo = 0);
    // Draws the scene into an offscreen target and writes it as a PNG.
    bool Screenshot(Scene& scene, const std::string& path, int width, int height);
    // Draws the scene offscreen and returns its RGBA rows (top first); for tests and screenshots.
    std::vector<uint8_t> RenderToPixels(Scene& scene, int width, int height);
    bool RenderToTexture(GameObject* root, const CameraOutput& camera, int width, int height,
                         const std::string& pictureId);
    // The same, into a cell of the picture atlas (one texture for many pictures); drawing an id
    // again at the same size reuses its cell.
    bool RenderToAtlas(GameObject* root, const CameraOutput& camera, int width, int height,
                       const std::string& pictureId);
    const PictureAtlas& atlas() const { return atlas_; }

    // How many frames may be queued for the rasteriser at once. Nothing else bounds the queue when
    // no swap paces the frames (offscreen, or a driver that does not block on swap): an unbounded
    // queue holds every frame's commands in memory and stalls for long stretches when it drains.
    int framesInFlight = 2;
    // Blocks until every frame handed over so far is finished.
    void WaitForFrames() { WaitUntilInFlight(0); }

    const RenderStats& stats() const { return stats_; }
    PictureRegistry& pictures() { return pictures_; }

  private:
    struct Instance8 {
        Vec4 v[8];
    };
    struct Group {
        const GpuMesh* mesh;
        std::vector<Instance8> instances;
        bool mirrored = false;  // an instance scaled by a negative factor turns its winding round
    };
    struct Transparent {
        const GpuMesh* mesh;
        Instance8 data;
        float depth;
    };
    void DrawWorld(Scene& scene, const CameraOutput& camera, int width, int height, GameObject* only);
    void DrawMeshes(const Mat4& viewProj);
    void DrawSky(const Mat4& viewProj, const CameraOutput& camera, const RenderEnvironment& env);
    void SetMeshUniforms(const GlProgram& p, const Mat4& viewProj, const CameraOutput& camera,
                         const RenderEnvironment& env);
    void UploadInstances(const std::vector<Instance8>& all);
    void DrawParticles(RenderRegistry& reg, const Mat4& viewProj, const CameraOutput& camera);
    void DrawWorldTexts(RenderRegistry& reg, const Mat4& viewProj, const CameraOutput& camera, int height);
    void DrawUi(Scene& scene, int width, int height);
    void WaitUntilInFlight(size_t most);

    GlProgram meshProgram_, shadowProgram_, skyProgram_, spriteProgram_;
    MeshCache meshes_;
    PictureAtlas atlas_;
    PictureRegistry pictures_;
    SpriteBatch sprites_;
    SpriteBatch additive_;
    ParticleAtlas particleAtlas_;
    GlyphAtlas glyphs_;
    TextDrawer textDrawer_{glyphs_};
    TextLayoutCache layouts_;
    UiPainter uiPainter_{pictures_, textDrawer_, layouts_};
    RenderTarget offscreen_;
    RenderTarget portrait_;
    std::vector<Group> groups_;
    std::vector<Transparent> transparent_;
    std::vector<Instance8> shadows_;
    std::vector<Instance8> upload_;
    unsigned instanceBuffer_ = 0;  // the one this pass writes
    std::vector<unsigned> instanceBuffers_;
    size_t nextInstanceBuffer_ = 0;
    unsigned skyVao_ = 0;
    std::vector<void*> fences_;  // GLsync of the frames handed over and not yet known finished
    RenderStats stats_;
    bool ready_ = false;
};

}  // namespace lumo
