#include <chrono>
#include <cstdio>
#include <thread>

#include "frame_presenter.h"
#include "platform/app/sdl_window.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "session.h"

namespace lumo {

// Its own status, so scripts/play can tell "no display at all" from a display without GL (2) and
// fall back to headless.
constexpr int kNoDisplay = 3;

int RunWindow(const AppOptions& opt) {
    SdlWindow window;
    if (!window.Open("Lumo Run", opt.width, opt.height)) {
        std::fprintf(stderr,
                     "lumo: cannot open a window with a GLES 3.0 context (see the line above); "
                     "--offscreen WxH or --headless run without one\n");
        return window.noDisplay() ? kNoDisplay : 2;
    }
    Renderer renderer;
    if (!renderer.Init()) {
        std::fprintf(stderr, "lumo: the GLES 3.0 context cannot run the renderer's shaders\n");
        return 2;
    }
    FramePresenter presenter(renderer, opt.bench);
    // The drawable is in real pixels (high-DPI aware); a window dragged down to 1x1 still draws.
    presenter.size = [&] { return window.drawableSize(); };
    presenter.target = [] { return 0u; };
    presenter.present = [&] { window.Swap(); };
    GameSession::onCreated = [&](GameSession& s) {
        presenter.Attach(s);
        // Only the window is heard; headless and offscreen runs keep the recording fake.
        s.scene().System<Audio>().OpenDevice();
    };
    GameSession session(opt);
    GameSession::onCreated = nullptr;
    if (!session.ok()) return 2;
    bool scriptRunning = session.scripted();
    bool quit = false;
    window.onKey = [&](const std::string& k) {
        if (k == "Escape") quit = true;
    };
    window.onAway = [&](AppAway why, bool away) { session.scene().System<AppPause>().Set(why, away); };
    double last = window.Now();
    const double start = last;
    while (!quit) {
        // --seconds closes the window by itself (smoke tests, recordings).
        if (opt.runSeconds > 0 && last - start >= double(opt.runSeconds)) break;
        Input::BeginFrame();
        if (!window.Pump()) break;
        double now = window.Now();
        // A script drives the first frames; after it ends the window stays to be played.
        if (scriptRunning) {
            scriptRunning = session.Step(float(now - last));
            // A failed expect or until closes the window with the script's status, as headless
            // runs do; a script that ran through leaves the window to be played.
            if (!scriptRunning && session.exitCode() != 0) return session.exitCode();
            if (!scriptRunning && session.console().quitRequested()) break;
        } else {
            session.Frame(float(now - last));
        }
        last = now;
        // A minimised window may not wait for the display between frames; an app away has
        // nothing to draw, so it waits here instead of spinning a core.
        if (session.scene().System<AppPause>().paused())
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    if (scriptRunning) std::fprintf(stderr, "lumo: the window closed before the script ended\n");
    return 0;
}

}  // namespace lumo
