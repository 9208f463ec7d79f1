#pragma once
#include <memory>

#include "platform/app/main_loop.h"
#include "platform/app/options.h"
#include "platform/scene/scene.h"

namespace lumo {

// One running game: the scene assembled, the loop that drives it, the options it was started with.
// Window, offscreen and headless modes all drive a GameSession; only the clock and the drawing differ.
class GameSession {
public:
    explicit GameSession(const AppOptions& options);
    ~GameSession();
    void Frame(float dt) { loop_.Frame(dt); }
    Scene& scene() { return scene_; }
    MainLoop& loop() { return loop_; }
    const AppOptions& options() const { return options_; }

private:
    AppOptions options_;
    Scene scene_;
    MainLoop loop_;
};

int RunHeadless(const AppOptions& options);
int RunWindow(const AppOptions& options);
int RunOffscreen(const AppOptions& options);

}  // namespace lumo
