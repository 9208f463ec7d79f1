#pragma once
#include <functional>
#include <vector>

#include "platform/render/renderer.h"
#include "session.h"

namespace lumo {

// Connects a session to the renderer: draws each frame, serves the console's `screenshot FILE.png`,
// and with --bench prints once a second where the frame time went.
class FramePresenter {
  public:
    FramePresenter(Renderer& renderer, bool bench) : renderer_(renderer), bench_(bench) {}
    ~FramePresenter();  // with --bench: the median and the worst frame of the whole run

    // size() gives the framebuffer size; target() the framebuffer to draw into (0 = the window);
    // present() finishes the frame (a swap, or nothing offscreen).
    std::function<Vec2()> size;
    std::function<unsigned()> target;
    std::function<void()> present;

    void Attach(GameSession& session);

  private:
    void Draw(Scene& scene);
    void Report();
    void Summary();

    Renderer& renderer_;
    bool bench_;
    double lastEnd_ = 0;
    int frames_ = 0;
    bool firstShown_ = false;
    double frameMs_ = 0, updateMs_ = 0, waitMs_ = 0, submitMs_ = 0, prepareMs_ = 0, uiMs_ = 0, worstMs_ = 0;
    long long draws_ = 0, triangles_ = 0;
    std::vector<float> all_;  // every frame's wall time, for the summary
};

}  // namespace lumo
