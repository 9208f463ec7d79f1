// Prints when each step of a few routines and timed calls happens, in frames and game time,
// including a routine stopped by switching its component off and the effect of time scale.
#include <cstdio>

#include "platform/app/main_loop.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

// Drives routines and a timed call with fixed steps of 1/30 s and prints a line as each step is
// reached. Director works through a chain of waits, one of which ends only when its timed call
// sets doorOpen, while Ticker repeats until main switches it off. Once is added last, after the
// global time scale has been halved.
void Stamp(const char* what) {
    std::printf("frame %3lld  t=%5.2f  %s\n", static_cast<long long>(Time::frameCount), double(Time::time),
                what);
}

struct Director : Component {
    bool doorOpen = false;

    Coroutine Intro() {
        Stamp("intro: begins (runs at once up to its first wait)");
        co_await Wait(0.5f);
        Stamp("intro: after Wait(0.5)");
        co_await NextFrame();
        Stamp("intro: after NextFrame()");
        // Reached after about 0.5 s, while the door opens at 1.0 s, so this holds for about half a
        // second.
        co_await WaitUntil([this] { return doorOpen; });
        Stamp("intro: the door is open");
        // Awaiting the inner routine holds Intro until Blink returns, three waits of 0.1 s later.
        co_await Blink(3);
        Stamp("intro: done after the blinks");
    }

    Coroutine Blink(int times) {
        for (int i = 0; i < times; ++i) {
            Stamp("  blink");
            co_await Wait(0.1f);
        }
    }

    void Start() override {
        StartCoroutine(Intro());
        Invoke("OpenDoor", 1.0f, [this] {
            Stamp("timed call OpenDoor");
            doorOpen = true;
        });
    }
};

struct Ticker : Component {
    Coroutine Tick() {
        for (;;) {
            Stamp("ticker: tick");
            co_await Wait(0.25f);
        }
    }
    void Start() override { StartCoroutine(Tick()); }
};

}  // namespace

int main() {
    Scene scene;
    MainLoop loop(scene);
    scene.CreateGameObject("director")->AddComponent<Director>();
    Ticker* ticker = scene.CreateGameObject("ticker")->AddComponent<Ticker>();

    // Two seconds of game time, enough for the intro, which is done after about 1.3 s.
    for (int f = 0; f < 60; ++f) loop.Frame(1.0f / 30);
    Stamp("switch the ticker off: its routine stops for good");
    ticker->SetEnabled(false);
    // Half a second, in which a running ticker would have printed about twice.
    for (int f = 0; f < 15; ++f) loop.Frame(1.0f / 30);
    ticker->SetEnabled(true);
    Stamp("ticker on again (a new routine needs starting; Start does not run twice)");

    Time::timeScale = 0.5f;
    Stamp("time scale 0.5: a 0.4 s wait now takes 0.8 s of real time");
    struct Once : Component {
        Coroutine Run() {
            co_await Wait(0.4f);
            Stamp("slow wait done");
        }
        void Start() override { StartCoroutine(Run()); }
    };
    scene.CreateGameObject("once")->AddComponent<Once>();
    // 30 frames of 1/30 s at half speed give 0.5 s of game time, enough for the 0.4 s wait.
    for (int f = 0; f < 30; ++f) loop.Frame(1.0f / 30);
    return 0;
}
