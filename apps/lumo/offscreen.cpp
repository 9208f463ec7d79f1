#include <cstdio>

#include "frame_presenter.h"
#include "platform/render/egl_context.h"
#include "platform/render/render_target.h"
#include "session.h"

namespace lumo {

// Frames with no display at all: a surfaceless EGL context drawing into a framebuffer object.
// The game runs exactly as headless (same clock, same console); only the drawing is added.
int RunOffscreen(const AppOptions& opt) {
    EglContext context;
    if (!context.Create()) {
        std::fprintf(stderr, "lumo: cannot make a GLES 3.0 context for offscreen rendering: %s\n",
                     context.error().c_str());
        return 2;
    }
    Renderer renderer;
    if (!renderer.Init()) {
        std::fprintf(stderr, "lumo: the GLES 3.0 context cannot run the renderer's shaders\n");
        return 2;
    }
    RenderTarget frame;
    if (!frame.Resize(opt.width, opt.height)) {
        std::fprintf(stderr, "lumo: cannot make a %dx%d framebuffer\n", opt.width, opt.height);
        return 2;
    }
    FramePresenter presenter(renderer, opt.bench);
    presenter.size = [&] { return Vec2(float(frame.width()), float(frame.height())); };
    presenter.target = [&] { return frame.framebuffer(); };
    GameSession::onCreated = [&](GameSession& s) { presenter.Attach(s); };
    AppOptions run = opt;
    run.mode = AppMode::Headless;
    int rc = RunHeadless(run);
    GameSession::onCreated = nullptr;
    return rc;
}

}  // namespace lumo
