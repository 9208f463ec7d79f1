/*
 * Checks the two ways a component can put off work, named timed calls and coroutines, by running
 * frames of fixed length and comparing what the callbacks logged. Both are measured in game time
 * and belong to a component, but they end differently: disabling the owner stops its coroutines
 * and leaves its timed calls running, while destroying it ends both. Further tests cover changes
 * made from inside a callback, refused starts and a routine that never yields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/main_loop.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/scene/scene.h"
#include "support/log_capture.h"

using namespace lumo;

namespace {

constexpr float kFrame = 0.1f;

// Has no behaviour of its own; it is there because timed calls and routines need a component to
// own them.
struct Owner : Component {};

struct SchedulerFixture : ::testing::Test {
    Scene scene;
    MainLoop loop{scene};
    GameObject* go = scene.CreateGameObject("owner");
    Owner* owner = go->AddComponent<Owner>();
    std::vector<std::string> log;

    // Frames of 0.1 s; returns the game time reached.
    float Run(int frames) {
        for (int i = 0; i < frames; ++i) loop.Frame(kFrame);
        return Time::time;
    }
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

}  // namespace

TEST_F(SchedulerFixture, TimedCallsRunByNameAfterTheirDelayInGameTime) {
    owner->Invoke("CanMoveToSide", 0.25f, [&] { log.push_back("side@" + std::to_string(Time::time)); });
    owner->Invoke("Other", 0.5f, [&] { log.push_back("other"); });
    EXPECT_TRUE(owner->IsInvoking("CanMoveToSide"));
    EXPECT_FALSE(owner->IsInvoking("Nothing"));
    Run(2);
    EXPECT_TRUE(log.empty());
    Run(1);  // 0.3 s
    ASSERT_EQ(log.size(), 1u);
    // Compares only the start of the text, since to_string prints six decimals and the summed
    // frame times may carry a rounding error.
    EXPECT_EQ(log[0].rfind("side@0.3", 0), 0u);
    EXPECT_FALSE(owner->IsInvoking("CanMoveToSide"));
    Take();
    // Slowed game time delays the rest.
    Time::timeScale = 0.5f;
    // Each frame now adds 0.05 s: 0.3 + 3 * 0.05 = 0.45, still short of 0.5, and the fourth frame
    // gets there.
    Run(3);  // game time 0.45
    EXPECT_TRUE(log.empty());
    Run(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"other"});
}

TEST_F(SchedulerFixture, CancelInvokeRemovesOnlyThatName) {
    owner->Invoke("A", 0.1f, [&] { log.push_back("A"); });
    owner->Invoke("A", 0.2f, [&] { log.push_back("A2"); });
    owner->Invoke("B", 0.1f, [&] { log.push_back("B"); });
    // Drops both calls named A, whatever their delays.
    owner->CancelInvoke("A");
    EXPECT_FALSE(owner->IsInvoking("A"));
    Run(3);
    EXPECT_EQ(Take(), std::vector<std::string>{"B"});
    // Due 0.1, 0.2 and 0.3 s from now, hence three entries in three frames.
    owner->InvokeRepeating("R", 0.1f, 0.1f, [&] { log.push_back("R"); });
    Run(3);
    EXPECT_EQ(Take().size(), 3u);
    // Without a name it clears every timed call of the component, the repeating one included.
    owner->CancelInvoke();
    Run(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerFixture, TimedCallsKeepRunningWhileDisabledButNotAfterDestruction) {
    owner->Invoke("A", 0.1f, [&] { log.push_back("A"); });
    owner->SetEnabled(false);
    Run(2);
    EXPECT_EQ(Take(), std::vector<std::string>{"A"});

    owner->Invoke("B", 0.1f, [&] { log.push_back("B"); });
    scene.Destroy(go);
    Run(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(SchedulerFixture, InvokeOnADestroyedComponentIsLoggedAndIgnored) {
    LogCapture capture;
    scene.Destroy(owner);
    // The component is marked destroyed but not freed until the frame ends, so the call itself is
    // still valid. It leaves one log line and no timed call.
    owner->Invoke("Late", 0.0f, [&] { log.push_back("Late"); });
    Run(2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.lines.size(), 1u);
}

TEST_F(SchedulerFixture, ACallbackMayScheduleAndCancelOthers) {
    owner->Invoke("First", 0.1f, [&] {
        log.push_back("First");
        owner->Invoke("Second", 0.0f, [&] { log.push_back("Second"); });
        // Third is due in the same tick as First but was scheduled after it, so the cancel reaches
        // it before it can run.
        owner->CancelInvoke("Third");
    });
    owner->Invoke("Third", 0.1f, [&] { log.push_back("Third"); });
    Run(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"First"});  // Second waits for the next tick
    Run(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"Second"});
}

namespace {

// Logs the frame number after each kind of wait. The log is held by reference, so it must outlive
// the routine.
Coroutine Timeline(std::vector<std::string>& log) {
    log.push_back("begin@" + std::to_string(Time::frameCount));
    co_await Wait(0.25f);
    log.push_back("waited@" + std::to_string(Time::frameCount));
    co_await NextFrame();
    log.push_back("next@" + std::to_string(Time::frameCount));
    co_await Wait(0.0f);
    log.push_back("zero@" + std::to_string(Time::frameCount));
}

Coroutine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await Wait(0.1f);
    log.push_back("child done");
}

Coroutine Parent(std::vector<std::string>& log) {
    // Runs the child up to its first wait straight away and resumes the parent once the child has
    // finished.
    co_await Child(log);
    log.push_back("parent after child");
}

// Counts once when started and once more for each frame it is resumed in.
Coroutine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame();
    }
}

Coroutine NeverWaits(int& spins) {
    for (;;) {
        ++spins;
        // The condition already holds, so the loop goes on without giving up the frame; only the
        // scheduler's limit ends it.
        co_await WaitUntil([] { return true; });
    }
}

}  // namespace

TEST_F(SchedulerFixture, RoutineWaitsAreMeasuredInGameTime) {
    owner->StartCoroutine(Timeline(log));
    // Runs up to its first wait at once.
    EXPECT_EQ(Take(), std::vector<std::string>{"begin@0"});
    Run(3);  // 0.3 s: the 0.25 s wait ended in frame 3
    EXPECT_EQ(Take(), std::vector<std::string>{"waited@3"});
    Run(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"next@4"});
    Run(1);  // a zero wait still yields one frame
    EXPECT_EQ(Take(), std::vector<std::string>{"zero@5"});
    EXPECT_EQ(scene.scheduler().RunningCount(), 0u);
}

TEST_F(SchedulerFixture, WaitUntilAndNestedRoutines) {
    bool open = false;
    // The lambda captures nothing and takes its state as parameters, because the closure is a
    // temporary that is gone after this statement, while the parameters live on in the coroutine.
    owner->StartCoroutine([](bool& flag, std::vector<std::string>& out) -> Coroutine {
        co_await WaitUntil([&flag] { return flag; });
        out.push_back("opened");
    }(open, log));
    owner->StartCoroutine(Parent(log));
    EXPECT_EQ(Take(), std::vector<std::string>{"child"});
    Run(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"child done", "parent after child"}));
    open = true;
    Run(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"opened"});
}

TEST_F(SchedulerFixture, RoutinesStopOnDisableOnStopAndWithTheirOwner) {
    struct Case {
        const char* name;
        std::function<void(CoroutineId)> stop;
    };
    const Case cases[] = {
        {"disable component", [&](CoroutineId) { owner->SetEnabled(false); }},
        {"deactivate object", [&](CoroutineId) { go->SetActive(false); }},
        {"StopCoroutine", [&](CoroutineId id) { owner->StopCoroutine(id); }},
        {"StopAllCoroutines", [&](CoroutineId) { owner->StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ticks = 0;
        CoroutineId id = owner->StartCoroutine(Forever(ticks));
        EXPECT_TRUE(scene.scheduler().IsRunning(id));
        Run(2);
        // One tick from StartCoroutine itself and one from each of the two frames.
        EXPECT_EQ(ticks, 3);
        c.stop(id);
        Run(2);
        EXPECT_EQ(ticks, 3);
        EXPECT_FALSE(scene.scheduler().IsRunning(id));
        // Enabling again does not bring a stopped routine back.
        owner->SetEnabled(true);
        go->SetActive(true);
        Run(1);
        EXPECT_EQ(ticks, 3);
    }
}

TEST_F(SchedulerFixture, DestroyedOwnerOrTargetInsideARoutineIsHarmless) {
    GameObject* target = scene.CreateGameObject("target");
    Ref<GameObject> ref(target);
    // Takes a handle, not a pointer: the target is freed at the end of the first frame, before the
    // 0.2 s wait is over.
    owner->StartCoroutine([](Ref<GameObject> t, std::vector<std::string>& out) -> Coroutine {
        co_await Wait(0.2f);
        out.push_back(t ? "target alive" : "target gone");
    }(ref, log));
    scene.Destroy(target);
    Run(3);
    EXPECT_EQ(Take(), std::vector<std::string>{"target gone"});

    int ticks = 0;
    owner->StartCoroutine(Forever(ticks));
    scene.Destroy(go);
    Run(3);
    // The single tick is from the start; the owner was destroyed before a frame could resume the
    // routine.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(scene.scheduler().RunningCount(), 0u);
}

TEST_F(SchedulerFixture, RoutinesAreRefusedOnInactiveOwnersAndAnEndlessOneIsCut) {
    LogCapture capture;
    owner->SetEnabled(false);
    int ticks = 0;
    // An id of 0 means refused. The body has not run even to its first wait, so ticks stays 0.
    EXPECT_EQ(owner->StartCoroutine(Forever(ticks)), 0u);
    EXPECT_EQ(ticks, 0);
    owner->SetEnabled(true);
    int spins = 0;
    owner->StartCoroutine(NeverWaits(spins));
    Run(1);
    // The scheduler cuts the routine after 10000 passes within the frame and drops it.
    EXPECT_EQ(spins, 10000);
    EXPECT_EQ(scene.scheduler().RunningCount(), 0u);
    // One line for the refused start and one for the routine that was cut.
    EXPECT_EQ(capture.lines.size(), 2u);
}
