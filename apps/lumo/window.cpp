#include <GLES3/gl3.h>

#include <cstdio>

#include "platform/app/sdl_window.h"
#include "platform/input/input.h"
#include "session.h"

namespace lumo {

int RunWindow(const AppOptions& opt) {
    SdlWindow window;
    if (!window.Open("Lumo Run", opt.width, opt.height)) {
        std::fprintf(stderr, "lumo: no display here; running headless instead\n");
        AppOptions h = opt;
        h.mode = AppMode::Headless;
        return RunHeadless(h);
    }
    GameSession session(opt);
    bool quit = false;
    window.onKey = [&](const std::string& k) {
        if (k == "Escape") quit = true;
    };
    session.loop().onRender = [&] {
        Vec2 size = window.drawableSize();
        glViewport(0, 0, GLsizei(size.x), GLsizei(size.y));
        glClearColor(0.55f, 0.80f, 0.98f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window.Swap();
    };
    double last = window.Now();
    while (!quit) {
        Input::BeginFrame();
        if (!window.Pump()) break;
        double now = window.Now();
        session.Frame(float(now - last));
        last = now;
    }
    return 0;
}

}  // namespace lumo
