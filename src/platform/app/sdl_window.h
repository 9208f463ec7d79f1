#pragma once
#include <functional>
#include <string>

#include "platform/app/app_pause.h"
#include "platform/core/math.h"

namespace lumo {

// A portrait window with a GLES 3.0 context, fed into Input. SDL stays behind this file so a web
// backend can sit beside it.
class SdlWindow {
  public:
    ~SdlWindow();
    // False (with a log line) when there is no display or no GLES 3 context.
    bool Open(const std::string& title, int width, int height);
    // After a failed Open: true when there was no display at all (rather than a display without GL).
    bool noDisplay() const { return noDisplay_; }
    // Polls events into Input; returns false once the window was closed.
    bool Pump();
    void Swap();
    Vec2 drawableSize() const;
    bool isOpen() const { return window_ != nullptr; }
    double Now() const;  // seconds

    std::function<void(const std::string& key)> onKey;  // every key press, named like "Escape", "F1"
    std::function<void(const std::string& text)> onText;
    // The window losing or regaining the player: focus, minimised, the app to the background.
    std::function<void(AppAway why, bool away)> onAway;

  private:
    Vec2 ToReference(float x, float y) const;
    void Away(AppAway why, bool away);
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool quit_ = false;
    bool noDisplay_ = false;
};

}  // namespace lumo
