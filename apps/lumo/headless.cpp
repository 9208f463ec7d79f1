#include <cstdio>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "session.h"

namespace lumo {

namespace {
constexpr float kFrame = 1.0f / 60.0f;  // the virtual clock

void PrintState() {
    std::printf("{\"frame\":%lld,\"time\":%.3f}\n", static_cast<long long>(Time::frameCount), double(Time::time));
}
}  // namespace

int RunHeadless(const AppOptions& opt) {
    GameSession session(opt);
    if (!session.ok()) return 2;
    if (session.scripted()) {
        for (;;) {
            Input::BeginFrame();
            if (!session.Step(kFrame)) break;
        }
        return session.exitCode();
    }
    float seconds = opt.runSeconds > 0 ? opt.runSeconds : 3.0f;
    int frames = int(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        Input::BeginFrame();
        session.Step(kFrame);
        if (i % 60 == 59) PrintState();
    }
    return 0;
}

}  // namespace lumo
