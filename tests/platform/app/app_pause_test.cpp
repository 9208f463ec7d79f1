#include <gtest/gtest.h>

#include <vector>

#include "platform/app/app_pause.h"
#include "platform/app/console.h"
#include "platform/audio/audio.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"

namespace lumo {
namespace {

// Several reasons overlap (focus lost, then minimised, then sent to the background): one pause,
// one resume, and the game's own time scale is what comes back.
TEST(AppPause, OnePauseHoweverManyReasonsOverlap) {
    Scene scene;
    Time::timeScale = 0.5f;
    AppPause& pause = scene.System<AppPause>();
    Audio& audio = scene.System<Audio>();
    std::vector<bool> told;
    pause.Paused.Add(nullptr, [&](bool away) { told.push_back(away); });
    struct Step {
        AppAway why;
        bool away;
        bool paused;
    };
    const Step steps[] = {
        {AppAway::FocusLost, true, true},   {AppAway::Minimized, true, true},
        {AppAway::Background, true, true},  {AppAway::FocusLost, false, true},
        {AppAway::Background, false, true}, {AppAway::Background, false, true},
        {AppAway::Minimized, false, false}, {AppAway::Minimized, false, false},
    };
    for (const Step& s : steps) {
        pause.Set(s.why, s.away);
        EXPECT_EQ(pause.paused(), s.paused) << AppPause::Name(s.why) << " " << s.away;
        EXPECT_EQ(audio.paused(), s.paused);
        EXPECT_EQ(Time::timeScale, s.paused ? 0.0f : 0.5f);
    }
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    Time::timeScale = 1.0f;
}

TEST(AppPause, TheConsoleDrivesTheEvents) {
    Scene scene;
    Console console(scene);
    scene.System<AppPause>();  // the host makes it when it opens the window
    std::string e = console.Execute("app background");
    EXPECT_EQ(e, "");
    EXPECT_TRUE(scene.System<AppPause>().Holds(AppAway::Background));
    EXPECT_EQ(console.Snapshot()["app"]["away"], nlohmann::json::array({"background"}));
    EXPECT_EQ(console.Execute("app foreground"), "");
    EXPECT_FALSE(scene.System<AppPause>().paused());
    EXPECT_NE(console.Execute("app sleep"), "");
    EXPECT_NE(console.Execute("app"), "");
}

}  // namespace
}  // namespace lumo
