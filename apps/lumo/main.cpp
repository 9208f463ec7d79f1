// The Lumo Run executable: window, headless and offscreen modes.
#include <GLES3/gl3.h>

#include <cstdio>
#include <memory>

#include "platform/app/main_loop.h"
#include "platform/app/options.h"
#include "platform/app/sdl_window.h"
#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

void PrintState() {
    std::printf("{\"frame\":%lld,\"time\":%.3f}\n", static_cast<long long>(Time::frameCount), double(Time::time));
}

int RunHeadless(const AppOptions& opt) {
    Scene scene;
    Rng::Game().Seed(opt.seed);
    MainLoop loop(scene);
    float seconds = opt.runSeconds > 0 ? opt.runSeconds : 3.0f;
    int frames = int(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        Input::BeginFrame();
        loop.Frame(1.0f / 60.0f);
        if (i % 60 == 59) PrintState();
    }
    PrintState();
    return 0;
}

int RunWindow(const AppOptions& opt) {
    SdlWindow window;
    if (!window.Open("Lumo Run", opt.width, opt.height)) {
        std::fprintf(stderr, "lumo: no display here; running headless instead\n");
        AppOptions h = opt;
        h.mode = AppMode::Headless;
        return RunHeadless(h);
    }
    Scene scene;
    Rng::Game().Seed(opt.seed);
    MainLoop loop(scene);
    bool quit = false;
    window.onKey = [&](const std::string& k) {
        if (k == "Escape") quit = true;
    };
    loop.onRender = [&] {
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
        loop.Frame(float(now - last));
        last = now;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    AppOptions opt = ParseOptions(argc, argv);
    if (opt.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (!opt.error.empty()) {
        std::fprintf(stderr, "lumo: %s\n%s", opt.error.c_str(), UsageText());
        return 2;
    }
    switch (opt.mode) {
        case AppMode::Headless: return RunHeadless(opt);
        case AppMode::Window: return RunWindow(opt);
        case AppMode::Offscreen:
            std::fprintf(stderr, "lumo: offscreen rendering is not built yet; running headless\n");
            return RunHeadless(opt);
    }
    return 0;
}
