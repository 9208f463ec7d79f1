#pragma once
#include <functional>

#include "platform/render/renderer.h"
#include "session.h"

namespace lumo {

// Connects a session to the renderer: draws each frame, serves the console's `screenshot FILE.png`,
// and with --bench prints once a second where the frame time went.
class FramePresenter {
  public:
    FramePresenter(Renderer& renderer, bool bench) : renderer_(renderer), bench_(bench) {}

    // size() gives the framebuffer size; target() the framebuffer to draw into (0 = the window);
    // present() finishes the frame (a swap, or nothing offscreen).
    std::function<Vec2()> size;
    std::function<unsigned()> target;
    std::function<void()> present;

    void Attach(GameSession& session);

  private:
    void Draw(Scene& scene);
    void Report();

    Renderer& renderer_;
    bool bench_;
    double lastEnd_ = 0;
    int frames_ = 0;
    double updateMs_ = 0, submitMs_ = 0, prepareMs_ = 0, gpuMs_ = 0, windowStart_ = 0;
    long long draws_ = 0, triangles_ = 0;
};

}  // namespace lumo
