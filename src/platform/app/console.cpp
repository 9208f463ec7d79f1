/*
 * Runs a line-based script against the scene, in step with the frame loop. BeforeFrame executes
 * lines until one needs frames to pass, which it marks in pending_; AfterFrame counts that wait
 * down and clears it, so the next BeforeFrame reads on. Commands that set no wait therefore all
 * run before the same frame. Run returns an empty string on success or an error text, and for a
 * script the first error stops it with exit code 1.
 */
#include "platform/app/console.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/app/console_expression.h"
#include "platform/app/console_registry.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/number_parse.h"
#include "platform/core/rng.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/scene/scene.h"

namespace lumo {
namespace {
constexpr float kDefaultUntilSeconds = 120.0f;
// Frames are 1/60 s in headless runs; float sums of those drift, so a wait ends within a hair.
constexpr float kTimeSlack = 1e-4f;

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> w;
    std::istringstream is(s);
    std::string x;
    while (is >> x) w.push_back(x);
    return w;
}

// The rest of the line after the first `skip` words.
std::string RestAfterWords(const std::string& line, int skip) {
    size_t i = 0;
    for (int k = 0; k < skip; ++k) {
        // Each round skips blanks and then one word, leaving the index just past it. With skip 2,
        // "set title  a   b" gives "a   b": blanks inside the value survive, which joining the
        // split words would lose.
        i = line.find_first_not_of(" \t", i);
        if (i == std::string::npos) return "";
        i = line.find_first_of(" \t", i);
        if (i == std::string::npos) return "";
    }
    return Trim(line.substr(i));
}
}  // namespace

Console::Console(Scene& scene) : scene_(scene) {
    out = [](const std::string& s) {
        std::fputs(s.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    err = [](const std::string& s) {
        std::fputs(s.c_str(), stderr);
        std::fputc('\n', stderr);
        std::fflush(stderr);
    };
}

Console::~Console() = default;

bool Console::Open(const std::string& path) {
    if (path == "-") {
        // Borrow stdin without owning it.
        auto* buf = std::cin.rdbuf();
        OpenStream(std::make_unique<std::istream>(buf), "stdin");
        return true;
    }
    // A folder opens as a stream that reads nothing, which would pass as an empty script.
    std::error_code ec;
    // The error_code overload does not throw; if the path cannot be examined the test is false and
    // the open below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        LogError("%s: is a folder, not a script", path.c_str());
        return false;
    }
    auto f = std::make_unique<std::ifstream>(path);
    if (!f->is_open()) {
        LogError("%s: cannot open the script", path.c_str());
        return false;
    }
    OpenStream(std::move(f), path);
    return true;
}

// Clears the results and any wait of an earlier script, so the same console can run another one.
void Console::OpenStream(std::unique_ptr<std::istream> in, const std::string& name) {
    in_ = std::move(in);
    name_ = name;
    line_ = 0;
    finished_ = false;
    quitRequested_ = false;
    exitCode_ = 0;
    pending_ = Pending::None;
}

nlohmann::json Console::Snapshot() const {
    nlohmann::json s = scene_.System<ConsoleRegistry>().Snapshot();
    // Registered keys win; frame and time are only filled in when nobody supplies them.
    if (!s.contains("frame")) s["frame"] = Time::frameCount;
    if (!s.contains("time")) s["time"] = Time::time;
    return s;
}

void Console::Fail(const std::string& what) {
    // Uses the line of the command that failed, or the last line read when no command has been
    // started from it.
    err(name_ + ":" + std::to_string(pendingLine_ ? pendingLine_ : line_) + ": " + what);
    finished_ = true;
    exitCode_ = 1;
    pending_ = Pending::None;
}

// Returns false once the script is over, whether by its end, an error or quit, and true when a
// frame should run.
bool Console::BeforeFrame() {
    while (!finished_ && pending_ == Pending::None) {
        if (!in_) {
            finished_ = true;
            break;
        }
        std::string line;
        if (!std::getline(*in_, line)) {
            finished_ = true;
            break;
        }
        ++line_;
        // Editors on some systems start a text file with a byte-order mark; it is not a command.
        if (line_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        // Cleared so that a line with no command does not keep the previous command's number; Run
        // sets it again.
        pendingLine_ = 0;
        std::string e = Run(line);
        if (!e.empty()) Fail(e);
    }
    if (finished_) return false;
    // Applied before each held frame, so DX is pixels per frame: "hold 0.5 4" at 60 frames a
    // second moves 30 times, 120 pixels in all.
    if (pending_ == Pending::Hold) Input::PointerMove(Input::PointerPosition() + Vec2(holdDx_, 0));
    return true;
}

// An evaluation error also returns false, so callers must check `error` before trusting the
// result.
bool Console::UntilHolds(std::string& error) {
    bool holds = false;
    std::string actual;
    if (!ConsoleExpression::Evaluate(Snapshot(), untilExpr_, holds, actual, error)) return false;
    return holds;
}

void Console::AfterFrame(float dt) {
    switch (pending_) {
        case Pending::None:
            return;
        case Pending::OneFrame:
            pending_ = Pending::None;
            return;
        case Pending::Frames:
            // Counts the frame that just ran: "frames 3" clears the wait after the third call.
            if (--framesLeft_ <= 0) pending_ = Pending::None;
            return;
        case Pending::Wait:
            secondsLeft_ -= dt;
            if (secondsLeft_ <= kTimeSlack) pending_ = Pending::None;
            return;
        case Pending::Hold:
            secondsLeft_ -= dt;
            if (secondsLeft_ <= kTimeSlack) {
                // Lifts the pointer only if hold pressed it; a drag the script began stays down
                // until its own "drag end".
                if (holdOwnsDrag_) Input::PointerUp(Input::PointerPosition());
                pending_ = Pending::None;
            }
            return;
        case Pending::Until: {
            std::string e;
            // Checked before the time is reduced, so a condition that comes true on the last
            // allowed frame still passes.
            bool holds = UntilHolds(e);
            if (!e.empty()) return Fail("until: " + e);
            if (holds) {
                pending_ = Pending::None;
                return;
            }
            secondsLeft_ -= dt;
            if (secondsLeft_ <= kTimeSlack) {
                std::string actual;
                bool h = false;
                // Evaluated again only to get the actual value for the message.
                ConsoleExpression::Evaluate(Snapshot(), untilExpr_, h, actual, e);
                Fail("until timed out: " + untilExpr_ + " (it is " + actual + ")");
            }
            return;
        }
    }
}

// Runs one line outside the script and hands the error text back to the caller, without stopping
// the script or printing it.
std::string Console::Execute(const std::string& line) {
    std::string e = Run(line);
    return e;
}

std::string Console::Run(const std::string& rawLine) {
    std::string line = rawLine;
    // `#` starts a comment at the start of the line or after a space, so colour tags such as
    // "<#FFB80C>" can appear in values.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            // "wait 1 # pause" is cut to "wait 1 ", while "set c <#FFB80C>" stays whole because
            // the character before the sign is not a blank.
            line.resize(i);
            break;
        }
    line = Trim(line);
    if (line.empty()) return "";
    std::vector<std::string> w = Words(line);
    // Words splits on every kind of blank (form feed, vertical tab) where Trim only knows four.
    if (w.empty()) return "";
    const std::string& cmd = w[0];
    std::string rest = RestAfterWords(line, 1);
    // Kept for errors found frames later, such as an until that times out in AfterFrame.
    pendingLine_ = line_;

    if (cmd == "seed") {
        uint64_t n = 0;
        // Parsed into an unsigned 64-bit value, so the full range of seeds can be given.
        if (w.size() != 2 || !ParseInt(w[1], n))
            return "seed wants a whole number from 0 to 18446744073709551615";
        Rng::Game().Seed(n);
        return "";
    }
    if (cmd == "frames") {
        int n = 0;
        if (w.size() != 2 || !ParseInt(w[1], n, 0, kMaxFrames))
            return "frames wants a count from 0 to " + std::to_string(kMaxFrames) + " (a day)";
        // "frames 0" sets no wait, so the next line runs before the same frame.
        if (n >= 1) {
            framesLeft_ = n;
            pending_ = Pending::Frames;
        }
        return "";
    }
    if (cmd == "wait") {
        double s = 0;
        if (w.size() != 2 || !ParseDouble(w[1], s, 0, kMaxSeconds))
            return "wait wants seconds from 0 to 86400 (a day)";
        if (s > 0) {
            secondsLeft_ = float(s);
            pending_ = Pending::Wait;
        }
        return "";
    }
    if (cmd == "drag") {
        if (w.size() == 4 && w[1] == "begin") {
            float x = 0, y = 0;
            if (!ParseFloat(w[2], x, -kMaxPointer, kMaxPointer) ||
                !ParseFloat(w[3], y, -kMaxPointer, kMaxPointer))
                return "drag begin wants X Y (pixels, at most 1000000 either way)";
            Input::PointerDown(Vec2(x, y));
        } else if (w.size() == 4 && w[1] == "move") {
            float dx = 0, dy = 0;
            if (!ParseFloat(w[2], dx, -kMaxPointer, kMaxPointer) ||
                !ParseFloat(w[3], dy, -kMaxPointer, kMaxPointer))
                return "drag move wants DX DY (pixels, at most 1000000 either way)";
            Input::PointerMove(Input::PointerPosition() + Vec2(dx, dy));
        } else if (w.size() == 2 && w[1] == "end") {
            Input::PointerUp(Input::PointerPosition());
        } else {
            return "drag wants: begin X Y | move DX DY | end";
        }
        // Ends the batch here so the game gets one frame with this pointer state; a begin and an
        // end in one batch would leave no frame in between.
        pending_ = Pending::OneFrame;
        return "";
    }
    if (cmd == "hold") {
        double s = 0;
        float dx = 0;
        if (w.size() < 2 || w.size() > 3 || !ParseDouble(w[1], s, 0, kMaxSeconds) ||
            (w.size() == 3 && !ParseFloat(w[2], dx, -kMaxPointer, kMaxPointer)))
            return "hold wants S [DX]: seconds from 0 to 86400 (a day), pixels at most 1000000 either way";
        holdDx_ = dx;
        // Must be read before PointerDown, which would make the pointer held and hide who started
        // the drag.
        holdOwnsDrag_ = !Input::PointerHeld();
        // Without a drag in progress, hold starts one in the middle of the screen and ends it after.
        if (holdOwnsDrag_) Input::PointerDown(Input::referenceSize() * 0.5f);
        secondsLeft_ = float(s);
        // Set even for zero seconds, so "hold 0" still lasts one frame, unlike "wait 0".
        pending_ = Pending::Hold;
        return "";
    }
    if (cmd == "key") {
        if (w.size() != 2) return "key wants a NAME";
        Input::KeyDown(w[1]);
        Input::KeyUp(w[1]);  // down this frame only
        pending_ = Pending::OneFrame;
        return "";
    }
    if (cmd == "expect") {
        bool holds = false;
        std::string actual, e;
        // Judges the snapshot at this moment without letting a frame pass; use until for something
        // that takes time.
        if (!ConsoleExpression::Evaluate(Snapshot(), rest, holds, actual, e)) return "expect: " + e;
        if (!holds) return "expect failed: " + rest + " (it is " + actual + ")";
        return "";
    }
    if (cmd == "until") {
        std::string expr = rest;
        float limit = kDefaultUntilSeconds;
        // `until KEY OP VALUE S`: a last word that is a number, after a value of its own, is the limit.
        std::vector<std::string> rw = Words(rest);
        double s = 0;
        // Four words are needed so that a numeric value is not taken for the limit: "until score
        // >= 10" keeps the default 120 s, while "until score >= 10 30" waits up to 30 s for "score
        // >= 10".
        if (rw.size() >= 4 && ParseDouble(rw.back(), s)) {
            if (s < 0 || s > kMaxSeconds)
                return "until: the time limit must be from 0 to 86400 seconds (a day)";
            limit = float(s);
            // `rest` is already trimmed, so the last word sits at its very end and can be cut by
            // length.
            expr = Trim(rest.substr(0, rest.size() - rw.back().size()));
        }
        untilExpr_ = expr;
        secondsLeft_ = limit;
        std::string e;
        // Tested at once: a condition that already holds costs no frame, and a faulty expression
        // fails on its own line.
        bool holds = UntilHolds(e);
        if (!e.empty()) return "until: " + e;
        if (!holds) pending_ = Pending::Until;
        return "";
    }
    if (cmd == "dump") {
        nlohmann::json s = Snapshot();
        if (w.size() == 1) {
            out(DumpJson(s));
            return "";
        }
        const nlohmann::json* v = ConsoleExpression::Lookup(s, w[1]);
        if (!v) return "dump: " + w[1] + " is not in the snapshot";
        // Wrapped in an object so the output names the key along with its value.
        out(DumpJson(nlohmann::json{{w[1], *v}}));
        return "";
    }
    if (cmd == "quit") {
        finished_ = true;
        // Tells an explicit quit from a script that simply ran out of lines; both leave the exit
        // code at 0.
        quitRequested_ = true;
        return "";
    }

    ConsoleRegistry& reg = scene_.System<ConsoleRegistry>();
    if (cmd == "set") {
        if (w.size() < 3) return "set wants NAME VALUE";
        std::string e;
        // Takes the raw rest of the line, so a value may contain spaces.
        if (!reg.Set(w[1], RestAfterWords(line, 2), e)) return "set: " + e;
        return "";
    }
    std::vector<std::string> args(w.begin() + 1, w.end());
    std::string e;
    // Two kinds of failure: a false return means that no such command exists, while a filled `e`
    // is the command's own complaint and gets its name in front.
    if (!reg.RunCommand(cmd, args, rest, e)) return "unknown command '" + cmd + "'";
    return e.empty() ? "" : cmd + ": " + e;
}

}  // namespace lumo
