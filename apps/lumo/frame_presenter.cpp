#include "frame_presenter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/app/console_registry.h"

namespace lumo {

namespace {
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
// Taken while the program starts (before main), for the launch-to-first-frame time.
const double kLaunchMs = NowMs();
}  // namespace

FramePresenter::~FramePresenter() {
    if (bench_) Summary();
}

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
    lastEnd_ = NowMs();
}

void FramePresenter::Draw(Scene& scene) {
    double start = NowMs();
    Vec2 s = size ? size() : Vec2(540, 960);
    renderer_.RenderFrame(scene, int(s.x), int(s.y), target ? target() : 0u);
    if (present) present();
    if (!bench_) return;
    if (!firstShown_) {
        firstShown_ = true;
        // CPU time beside the wall time: on a busy machine the wall time mostly measures the others.
        std::printf("bench: first frame %.3f s after launch (%.3f s of CPU)\n",
                    (NowMs() - kLaunchMs) / 1000.0, double(std::clock()) / CLOCKS_PER_SEC);
    }
    // Wall time from one frame's end to the next: the game's update, the wait for the frame before
    // and the submission, as a player would feel it (the rasteriser works on in the background).
    double end = NowMs();
    double frame = end - lastEnd_;
    const RenderStats& st = renderer_.stats();
    updateMs_ += start - lastEnd_;
    waitMs_ += st.waitMs;
    submitMs_ += st.submitMs;
    prepareMs_ += st.prepareMs;
    uiMs_ += st.uiMs;
    worstMs_ = std::max(worstMs_, frame);
    draws_ += st.drawCalls;
    triangles_ += st.triangles;
    frameMs_ += frame;
    all_.push_back(float(frame));
    ++frames_;
    lastEnd_ = end;
    if (frames_ >= 60) Report();
}

void FramePresenter::Report() {
    double n = frames_ > 0 ? frames_ : 1;
    double frame = frameMs_ / n;
    std::printf(
        "bench: %.1f fps  frame %.2f ms (worst %.1f) = update %.2f + wait %.2f + submit %.2f (renderer "
        "%.2f, ui %.2f)  draws %lld  tris %lld\n",
        frame > 0 ? 1000.0 / frame : 0.0, frame, worstMs_, updateMs_ / n, waitMs_ / n, submitMs_ / n,
        prepareMs_ / n, uiMs_ / n, (long long)(double(draws_) / n), (long long)(double(triangles_) / n));
    std::fflush(stdout);
    frames_ = 0;
    frameMs_ = updateMs_ = waitMs_ = submitMs_ = prepareMs_ = uiMs_ = worstMs_ = 0;
    draws_ = triangles_ = 0;
}

void FramePresenter::Summary() {
    // The first second holds start-up work (portraits, the first level's meshes): left out.
    constexpr size_t kSkip = 60;
    if (all_.size() <= kSkip) return;
    std::vector<float> rest(all_.begin() + kSkip, all_.end());
    size_t worstAt = size_t(std::max_element(rest.begin(), rest.end()) - rest.begin());
    float worst = rest[worstAt];
    std::nth_element(rest.begin(), rest.begin() + long(rest.size() / 2), rest.end());
    float median = rest[rest.size() / 2];
    std::printf(
        "bench summary: %zu frames after the first second, median %.1f fps (%.2f ms), worst %.1f ms "
        "at frame %zu\n",
        all_.size() - kSkip, median > 0 ? 1000.0 / double(median) : 0.0, double(median), double(worst),
        worstAt + kSkip);
    std::fflush(stdout);
}

}  // namespace lumo
