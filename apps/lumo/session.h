#pragma once
#include <functional>
#include <memory>

#include "platform/app/console.h"
#include "platform/app/main_loop.h"
#include "platform/app/options.h"
#include "platform/scene/scene.h"

namespace lumo {

// One running game: the scene assembled, the loop that drives it, the options it was started with,
// and the scenario console. Window, offscreen and headless modes all drive a GameSession; only the
// clock and the drawing differ.
class GameSession {
  public:
    explicit GameSession(const AppOptions& options);
    ~GameSession();

    // False when the session could not start (a script that cannot be read); say why on stderr.
    bool ok() const { return ok_; }

    // One frame. The host feeds input first (Input::BeginFrame, then its own events); with a
    // script open the console runs its commands before the frame. False once the script has ended.
    bool Step(float dt);
    void Frame(float dt) { loop_.Frame(dt); }

    bool scripted() const { return scripted_; }
    int exitCode() const { return console_.exitCode(); }
    Console& console() { return console_; }
    Scene& scene() { return scene_; }
    MainLoop& loop() { return loop_; }
    const AppOptions& options() const { return options_; }

    // Window and offscreen modes hook their drawing in here as each session is assembled.
    static inline std::function<void(GameSession&)> onCreated;

  private:
    AppOptions options_;
    Scene scene_;
    MainLoop loop_;
    Console console_;
    bool scripted_ = false;
    bool ok_ = true;
};

int RunHeadless(const AppOptions& options);
int RunWindow(const AppOptions& options);
int RunOffscreen(const AppOptions& options);

}  // namespace lumo
