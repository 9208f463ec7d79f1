#pragma once
#include <string>

#include "platform/events/event.h"
#include "platform/scene/scene.h"

namespace lumo {

// The ways an app loses its player for a while.
enum class AppAway { FocusLost, Minimized, Background };

// While the window has lost focus, is minimised, or the app is in the background (a phone's home
// button, a hidden browser tab), the game stands still: game time is frozen and every sound is
// paused, so nothing happens that the player cannot see. Coming back, it goes on where it was.
// The platform layer (the SDL window, the web page) reports the events; the console drives them
// as `app focusLost|focusGained|minimized|restored|background|foreground`; the snapshot key "app"
// shows {"paused", "away": [...], "timeScale"}.
class AppPause : public SceneSystem {
  public:
    explicit AppPause(Scene& scene);
    ~AppPause() override;

    // One reason starts or stops holding. The pause lasts while any reason holds.
    void Set(AppAway why, bool away);
    bool paused() const { return away_ != 0; }
    bool Holds(AppAway why) const { return away_ & Bit(why); }

    // Raised with true when the pause begins and false when it ends (once each, whatever the
    // number of reasons). Listeners store what must survive the app being closed unseen.
    Event<bool> Paused;

    static const char* Name(AppAway why);

  private:
    static unsigned Bit(AppAway why) { return 1u << static_cast<unsigned>(why); }
    void Begin();
    void End();

    Scene& scene_;
    unsigned away_ = 0;
    float scaleBefore_ = 1.0f;
};

}  // namespace lumo
