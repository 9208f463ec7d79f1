#include <cstdio>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "session.h"

namespace lumo {

namespace {
void PrintState() {
    std::printf("{\"frame\":%lld,\"time\":%.3f}\n", static_cast<long long>(Time::frameCount), double(Time::time));
}
}  // namespace

int RunHeadless(const AppOptions& opt) {
    GameSession session(opt);
    float seconds = opt.runSeconds > 0 ? opt.runSeconds : 3.0f;
    int frames = int(seconds * 60.0f);
    for (int i = 0; i < frames; ++i) {
        Input::BeginFrame();
        session.Frame(1.0f / 60.0f);
        if (i % 60 == 59) PrintState();
    }
    return 0;
}

}  // namespace lumo
