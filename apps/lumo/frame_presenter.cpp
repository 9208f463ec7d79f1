#include "frame_presenter.h"

#include <GLES3/gl3.h>

#include <chrono>
#include <cstdio>

#include "platform/app/console_registry.h"

namespace lumo {

namespace {
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void FramePresenter::Attach(GameSession& session) {
    Scene& scene = session.scene();
    session.loop().onRender = [this, &scene] { Draw(scene); };
    scene.System<ConsoleRegistry>().AddCommand(
        "screenshot",
        [this, &scene](const std::vector<std::string>& args, const std::string&) -> std::string {
            if (args.empty()) return "screenshot needs a file name";
            Vec2 s = size ? size() : Vec2(540, 960);
            if (!renderer_.Screenshot(scene, args[0], int(s.x), int(s.y))) return "cannot write " + args[0];
            std::printf("screenshot %s (%dx%d)\n", args[0].c_str(), int(s.x), int(s.y));
            return "";
        });
    lastEnd_ = windowStart_ = NowMs();
}

void FramePresenter::Draw(Scene& scene) {
    double start = NowMs();
    Vec2 s = size ? size() : Vec2(540, 960);
    renderer_.RenderFrame(scene, int(s.x), int(s.y), target ? target() : 0u);
    double submitted = NowMs();
    if (bench_) glFinish();
    double finished = NowMs();
    if (present) present();
    if (!bench_) return;
    updateMs_ += start - lastEnd_;
    submitMs_ += renderer_.stats().submitMs;
    prepareMs_ += renderer_.stats().prepareMs;
    gpuMs_ += finished - submitted;
    draws_ += renderer_.stats().drawCalls;
    triangles_ += renderer_.stats().triangles;
    ++frames_;
    lastEnd_ = NowMs();
    if (frames_ >= 60) Report();
}

void FramePresenter::Report() {
    double n = frames_ > 0 ? frames_ : 1;
    double frame = (updateMs_ + submitMs_ + gpuMs_) / n;
    std::printf(
        "bench: %.1f fps  frame %.2f ms = update %.2f + submit %.2f (renderer %.2f) + gpu finish %.2f  "
        "draws %lld  tris %lld\n",
        frame > 0 ? 1000.0 / frame : 0.0, frame, updateMs_ / n, submitMs_ / n, prepareMs_ / n, gpuMs_ / n,
        (long long)(double(draws_) / n), (long long)(double(triangles_) / n));
    std::fflush(stdout);
    frames_ = 0;
    updateMs_ = submitMs_ = gpuMs_ = prepareMs_ = 0;
    draws_ = triangles_ = 0;
}

}  // namespace lumo
