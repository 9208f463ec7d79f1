#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "session.h"

namespace lumo {

namespace {
constexpr float kFrame = 1.0f / 60.0f;  // the virtual clock

// A short line of the state a player would notice, once a second of game time. The full snapshot
// (the console's `dump`) holds the whole roster and is too long to follow by eye.
void PrintState(GameSession& session) {
    static const char* const kKeys[] = {"gameState",        "Level", "TotalCoins", "CurrentHearts",
                                        "currentCharacter", "screen"};
    static const char* const kRunnerKeys[] = {"segment", "fraction", "running", "x"};
    nlohmann::json all = session.console().Snapshot();
    nlohmann::ordered_json line;
    line["frame"] = Time::frameCount;
    line["time"] = std::round(double(Time::time) * 1000.0) / 1000.0;
    for (const char* key : kKeys)
        if (all.contains(key)) line[key] = all[key];
    if (all.contains("runner") && all["runner"].is_object()) {
        nlohmann::ordered_json runner = nlohmann::ordered_json::object();
        for (const char* key : kRunnerKeys)
            if (all["runner"].contains(key)) runner[key] = all["runner"][key];
        line["runner"] = runner;
    }
    std::printf("%s\n", line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    std::fflush(stdout);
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
        if (i % 60 == 59) PrintState(session);
    }
    return 0;
}

}  // namespace lumo
