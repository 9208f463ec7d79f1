/*
 * Exercises the event type through listeners that write what they heard into one list, so call
 * order and arguments can be compared together. Listeners are owned by components of a scene, and
 * an owner can be removed by hand or die with its game object. A raise works on the listeners
 * present at its start, which the tests prove by adding, removing and raising again from inside
 * callbacks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/main_loop.h"
#include "platform/events/event.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

struct Listener : Component {};

std::string Tag(const char* name, int v) {
    std::string s = name;
    s += std::to_string(v);
    return s;
}

// The loop holds on to the scene, so scene has to be declared first: members are built in this
// order and destroyed in reverse.
struct EventFixture : ::testing::Test {
    Scene scene;
    MainLoop loop{scene};
    std::vector<std::string> heard;
    Listener* Make(const char* name) { return scene.CreateGameObject(name)->AddComponent<Listener>(); }
};

}  // namespace

TEST_F(EventFixture, ListenersHearInTheOrderTheyWereAddedWithTheArgument) {
    Event<int> changed;
    Listener* a = Make("a");
    Listener* b = Make("b");
    // b is added before a although a was created first, so the result shows the order of adding
    // and not of creation.
    changed.Add(b, [&](int v) { heard.push_back(Tag("b", v)); });
    changed.Add(a, [&](int v) { heard.push_back(Tag("a", v)); });
    changed.Add(nullptr, [&](int v) { heard.push_back(Tag("free", v)); });
    changed.Invoke(5);
    changed(-3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b5", "a5", "free5", "b-3", "a-3", "free-3"}));
}

TEST_F(EventFixture, ARaiseCallsTheListenersPresentWhenItBegan) {
    Event<> raised;
    Listener* a = Make("a");
    Listener* b = Make("b");
    Listener* c = Make("c");
    raised.Add(a, [&] {
        heard.push_back("a");
        raised.Add(c, [&] { heard.push_back("c"); });  // joins from the next raise
        raised.Remove(b);                              // still hears this raise
    });
    raised.Add(b, [&] { heard.push_back("b"); });
    raised.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    heard.clear();
    // Without this, a's callback would run again and add a second listener for c.
    raised.Remove(a);
    raised.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"c"}));
}

TEST_F(EventFixture, NestedRaisesKeepTheirOwnSnapshots) {
    Event<int> e;
    Listener* a = Make("a");
    e.Add(a, [&](int depth) {
        heard.push_back(Tag("a", depth));
        if (depth == 0) e.Invoke(1);
    });
    e.Add(a, [&](int depth) {
        heard.push_back(Tag("b", depth));
        // Present when the inner raise below begins, but not when the outer one did.
        if (depth == 0) e.Add(a, [&](int d) { heard.push_back(Tag("late", d)); });
        if (depth == 0) e.Invoke(2);
    });
    // Traced: a0 raises 1, giving a1 and b1. Then b0 adds the late listener and raises 2, giving
    // a2, b2 and late2. The outer raise ends without late0, because its snapshot held two
    // listeners.
    e.Invoke(0);
    EXPECT_EQ(heard, (std::vector<std::string>{"a0", "a1", "b1", "b0", "a2", "b2", "late2"}));
    heard.clear();
    // Depth 3 neither raises again nor adds, so this shows the late listener was added once.
    e.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a3", "b3", "late3"}));
}

TEST_F(EventFixture, DestroyedOwnersAreSkippedAndDropped) {
    Event<> e;
    Listener* a = Make("a");
    Listener* b = Make("b");
    e.Add(a, [&] { heard.push_back("a"); });
    e.Add(b, [&] { heard.push_back("b"); });
    scene.Destroy(a->gameObject());
    e.Invoke();  // destruction waits for the end of the frame
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
    loop.Frame(0.0f);
    heard.clear();
    // The dead owner's entry is already out of the count before the next raise.
    EXPECT_EQ(e.Count(), 1u);
    e.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
}

TEST_F(EventFixture, RemoveDropsEveryListenerOfAnOwnerAndRemoveAllEverything) {
    Event<> e;
    Listener* a = Make("a");
    Listener* b = Make("b");
    e.Add(a, [&] { heard.push_back("a1"); });
    e.Add(b, [&] { heard.push_back("b"); });
    e.Add(a, [&] { heard.push_back("a2"); });
    e.Remove(a);
    e.Remove(nullptr);  // nothing happens
    e.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"b"}));
    e.RemoveAll();
    EXPECT_EQ(e.Count(), 0u);
    heard.clear();
    e.Invoke();
    EXPECT_TRUE(heard.empty());
    // RemoveAll from inside a raise: the rest still hear this one, nobody hears the next.
    e.Add(a, [&] {
        heard.push_back("a");
        e.RemoveAll();
    });
    e.Add(b, [&] { heard.push_back("b"); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}
