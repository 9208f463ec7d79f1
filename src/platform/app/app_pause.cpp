/*
 * Keeps a bit set of reasons for being away and freezes the game while it is not empty. Events
 * from the console and direct calls both go through Set, which calls Begin or End only when the
 * set changes between empty and non-empty. Begin saves the global time scale that End or the
 * destructor puts back.
 */
#include "platform/app/app_pause.h"

#include "platform/app/console_registry.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"

namespace lumo {

namespace {
struct EventName {
    const char* name;
    AppAway why;
    bool away;
};
constexpr EventName kEvents[] = {
    {"focusLost", AppAway::FocusLost, true},   {"focusGained", AppAway::FocusLost, false},
    {"minimized", AppAway::Minimized, true},   {"restored", AppAway::Minimized, false},
    {"background", AppAway::Background, true}, {"foreground", AppAway::Background, false},
};
constexpr AppAway kReasons[] = {AppAway::FocusLost, AppAway::Minimized, AppAway::Background};
}  // namespace

AppPause::AppPause(Scene& scene) : scene_(scene) {
    ConsoleRegistry& reg = scene.System<ConsoleRegistry>();
    reg.AddCommand("app", [this](const std::vector<std::string>& args, const std::string&) -> std::string {
        // Names must match exactly, and an empty return tells the console that the command
        // succeeded.
        if (args.size() == 1)
            for (const EventName& e : kEvents)
                if (args[0] == e.name) {
                    Set(e.why, e.away);
                    return "";
                }
        return "app wants focusLost, focusGained, minimized, restored, background or foreground";
    });
    reg.AddKey("app", [this] {
        nlohmann::json away = nlohmann::json::array();
        for (AppAway why : kReasons)
            if (Holds(why)) away.push_back(Name(why));
        return nlohmann::json{{"paused", paused()}, {"away", away}, {"timeScale", Time::timeScale}};
    });
}

// A scene closed while paused must not leave the next one frozen.
AppPause::~AppPause() {
    // Only a running pause may restore the scale; otherwise a stale saved value would overwrite
    // the current one.
    if (paused()) Time::timeScale = scaleBefore_;
}

const char* AppPause::Name(AppAway why) {
    switch (why) {
        case AppAway::FocusLost:
            return "focusLost";
        case AppAway::Minimized:
            return "minimized";
        case AppAway::Background:
            return "background";
    }
    return "away";
}

// Repeating a reason changes nothing. FocusLost then Minimized gives bits 1 and 2, so 3;
// "restored" leaves 1 and the pause goes on, and only "focusGained" reaches 0 and ends it.
void AppPause::Set(AppAway why, bool away) {
    bool was = paused();
    if (away)
        away_ |= Bit(why);
    else
        away_ &= ~Bit(why);
    if (!was && paused())
        Begin();
    else if (was && !paused())
        End();
}

void AppPause::Begin() {
    // Begin runs right after the first bit is set, so exactly one reason holds and this picks its
    // name.
    LogInfo("app: paused (%s)", Name(Holds(AppAway::Background)  ? AppAway::Background
                                     : Holds(AppAway::Minimized) ? AppAway::Minimized
                                                                 : AppAway::FocusLost));
    // Must be saved before the zero is written. Since Begin does not run again for a second
    // reason, the saved value cannot become that zero.
    scaleBefore_ = Time::timeScale;
    Time::timeScale = 0.0f;
    // A finger on the glass when the app went away is not there when it comes back.
    if (Input::PointerHeld()) Input::PointerUp(Input::PointerPosition());
    scene_.System<Audio>().PauseAll();
    // Listeners are told last, when time, pointer and sound are already in their paused state.
    Paused.Invoke(true);
}

void AppPause::End() {
    LogInfo("app: resumed");
    // Time and sound are restored before listeners hear of it, so they see the game running.
    Time::timeScale = scaleBefore_;
    scene_.System<Audio>().ResumeAll();
    Paused.Invoke(false);
}

}  // namespace lumo
