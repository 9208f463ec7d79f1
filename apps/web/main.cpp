// Lumo Run in a browser page: the desktop window's session and presenter, with the page's
// animation frames as the loop and an IndexedDB-backed folder for saved progress.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <string>

#include "frame_presenter.h"
#include "platform/app/console_registry.h"
#include "platform/app/options.h"
#include "platform/app/sdl_window.h"
#include "platform/audio/audio.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/storage/storage.h"
#include "session.h"

using namespace lumo;

namespace {

// Mounted by pre.js before main() runs.
constexpr const char* kSaveDir = "/lumo-save";

struct WebApp {
    SdlWindow window;
    std::unique_ptr<Renderer> renderer;  // made once the GL context exists
    std::unique_ptr<FramePresenter> presenter;
    std::unique_ptr<GameSession> session;
    bool scriptRunning = false;
    double last = 0;
    unsigned long long copiedCommits = 0;
    bool announced = false;
    std::string reply;  // keeps the text handed to JavaScript alive until the next call
};

// The loop never returns from main, so the app lives on the heap for the page's lifetime.
WebApp* app = nullptr;

void Frame() {
    Input::BeginFrame();
    app->window.Pump();
    double now = app->window.Now();
    float dt = float(now - app->last);
    app->last = now;
    if (app->scriptRunning)
        app->scriptRunning = app->session->Step(dt);
    else
        app->session->Frame(dt);
    // Every committed write is copied to the browser's storage, so a reload or a closed tab keeps it.
    unsigned long long commits = app->session->scene().System<Storage>().commits();
    if (commits != app->copiedCommits) {
        app->copiedCommits = commits;
        EM_ASM({ Module.lumoPersist(); });
    }
    if (!app->announced) {
        app->announced = true;
        std::printf("lumo: ready\n");
        std::fflush(stdout);
        EM_ASM({
            if (Module.lumoReady) Module.lumoReady();
        });
    }
}

// The page hidden (another tab, the phone's home screen) is the browser's way of going to the
// background.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (app && app->session)
        app->session->scene().System<AppPause>().Set(AppAway::Background, e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

extern "C" {

// The state snapshot as one JSON line, as the console's `dump` prints it (tests in the browser).
EMSCRIPTEN_KEEPALIVE const char* lumo_snapshot() {
    if (!app || !app->session) return "{}";
    app->reply =
        app->session->console().Snapshot().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return app->reply.c_str();
}

// One console command, as typed in the developer console; "" or what went wrong.
EMSCRIPTEN_KEEPALIVE const char* lumo_console(const char* line) {
    if (!app || !app->session || !line) return "not running";
    app->reply = app->session->console().Execute(line);
    return app->reply.c_str();
}
}

int main(int argc, char** argv) {
    AppOptions opt = ParseOptions(argc, argv);
    if (!opt.error.empty()) {
        std::fprintf(stderr, "lumo: %s\n", opt.error.c_str());
        return 2;
    }
    opt.mode = AppMode::Window;
    if (opt.dataDir.empty()) opt.dataDir = kSaveDir;
    app = new WebApp();
    if (!app->window.Open("Lumo Run", opt.width, opt.height)) {
        std::fprintf(stderr, "lumo: this browser gives no WebGL2 context\n");
        return 2;
    }
    app->renderer = std::make_unique<Renderer>();
    if (!app->renderer->Init()) {
        std::fprintf(stderr, "lumo: the WebGL2 context cannot run the renderer's shaders\n");
        return 2;
    }
    app->presenter = std::make_unique<FramePresenter>(*app->renderer, opt.bench);
    app->presenter->size = [] { return app->window.drawableSize(); };
    app->presenter->target = [] { return 0u; };
    // The browser shows the frame when the animation callback returns; nothing to swap.
    app->presenter->present = [] {};
    GameSession::onCreated = [](GameSession& s) {
        app->presenter->Attach(s);
        // SDL's browser sound starts suspended; the page resumes it on the first touch.
        s.scene().System<Audio>().OpenDevice();
    };
    app->session = std::make_unique<GameSession>(opt);
    GameSession::onCreated = nullptr;
    if (!app->session->ok()) return 2;
    app->scriptRunning = app->session->scripted();
    app->last = app->window.Now();
    app->window.onAway = [](AppAway why, bool away) {
        app->session->scene().System<AppPause>().Set(why, away);
    };
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
