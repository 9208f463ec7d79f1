#pragma once
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace lumo {

class Scene;

// The scenario console: one command a line, `#` starts a comment. It knows nothing of the game;
// game commands (`raise`, `set`, `tap`, `screenshot` ...) and snapshot keys come from the scene's
// ConsoleRegistry. The host drives it around each frame:
//
//     Input::BeginFrame();
//     if (!console.BeforeFrame()) break;   // runs commands until one needs frames to pass
//     session.Frame(dt);
//     console.AfterFrame(dt);
//
// Commands of its own: seed N, frames N, wait S, drag begin X Y | drag move DX DY | drag end,
// hold S DX, key NAME, until EXPR [S], expect EXPR, dump [KEY], quit. `drag` and `key` take one
// frame each so the game sees the input. A trailing number after `until EXPR` (when the value has
// more than one word) is the time limit in seconds, default 120.
class Console {
  public:
    // Counts and durations are bounded so no line can ask for more than a day of game time.
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr int kMaxFrames = 86400 * 60;
    // Pointer positions and moves, in reference pixels, far beyond any screen.
    static constexpr float kMaxPointer = 1.0e6f;

    explicit Console(Scene& scene);
    ~Console();

    // A script file, or "-" for standard input. False (and a log line) when it cannot be read.
    bool Open(const std::string& path);
    void OpenStream(std::unique_ptr<std::istream> in, const std::string& name);

    bool BeforeFrame();
    void AfterFrame(float dt);

    // One command typed by hand (developer console). Returns "" or what went wrong; commands that
    // need frames start and finish over the next frames.
    std::string Execute(const std::string& line);

    bool finished() const { return finished_; }
    bool waiting() const { return pending_ != Pending::None; }
    int exitCode() const { return exitCode_; }
    // True once a `quit` line ran: a window driven by the script closes instead of staying to be played.
    bool quitRequested() const { return quitRequested_; }

    // The snapshot the expressions see: every registered key plus frame and time.
    nlohmann::json Snapshot() const;

    // Where dump lines go (stdout by default) and where failures are told (stderr by default).
    std::function<void(const std::string&)> out;
    std::function<void(const std::string&)> err;

  private:
    enum class Pending { None, Frames, Wait, Until, Hold, OneFrame };
    std::string Run(const std::string& line);
    void Fail(const std::string& what);
    bool UntilHolds(std::string& error);

    Scene& scene_;
    std::unique_ptr<std::istream> in_;
    std::string name_ = "console";
    int line_ = 0;
    bool finished_ = false;
    bool quitRequested_ = false;
    int exitCode_ = 0;

    Pending pending_ = Pending::None;
    int framesLeft_ = 0;
    float secondsLeft_ = 0;
    std::string untilExpr_;
    float holdDx_ = 0;
    bool holdOwnsDrag_ = false;
    int pendingLine_ = 0;
};

}  // namespace lumo
