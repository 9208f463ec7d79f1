/*
 * Checks the order and timing of component hooks by having recorders append to one shared trace
 * and comparing it with the exact list expected. A test builds a small tree, runs frames through
 * the main loop, empties the trace and then changes the tree. Activation changes call their hooks
 * at once, while Destroy hides an object at once and leaves tear-down to the end of the frame.
 * Handles are used to see when an object is really gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/main_loop.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

using Trace = std::vector<std::string>;

// Writes every hook it sees as "name.Hook"; tests give it extra work through the hooks' callbacks.
struct Recorder : Component {
    // Not owned. Recorders in a test write to the same trace, so its entries show how their hooks
    // interleave.
    Trace* trace = nullptr;
    std::string id;
    // Both callbacks run after the hook's own entry is written, so hooks they trigger appear later
    // in the trace.
    std::function<void()> onUpdate;
    std::function<void()> onDisable;
    Recorder(Trace* t, std::string n) : trace(t), id(std::move(n)) {}
    void Log(const char* hook) { trace->push_back(id + "." + hook); }
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        if (onUpdate) onUpdate();
    }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override {
        Log("OnDisable");
        if (onDisable) onDisable();
    }
    void OnDestroy() override { Log("OnDestroy"); }
};

struct LifecycleFixture : ::testing::Test {
    Trace trace;  // first, so it outlives the scene's tear-down hooks
    Scene scene;
    // Holds on to the scene, so it has to be declared after it.
    MainLoop loop{scene};

    // A root "a" with a child "b", each with a recorder of the same name.
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    Recorder* ra = nullptr;
    Recorder* rb = nullptr;
    void BuildTree() {
        root = scene.CreateGameObject("a");
        ra = root->AddComponent<Recorder>(&trace, "a");
        child = scene.CreateGameObject("b", root);
        rb = child->AddComponent<Recorder>(&trace, "b");
    }
    // A frame with no fixed step, so the trace shows only the per-frame hooks.
    void Frame() { loop.Frame(0.0f); }
    // Empties the trace as it returns it, so each check covers only what happened since the last
    // one.
    Trace Take() { return std::exchange(trace, {}); }
};

}  // namespace

TEST_F(LifecycleFixture, FirstFrameOfATree) {
    BuildTree();
    // Awake and OnEnable have run before AddComponent returns; Start waits for the first frame.
    EXPECT_EQ(Take(), (Trace{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    Frame();
    // Each phase goes over the whole tree before the next begins, so both Starts come before the
    // first Update.
    EXPECT_EQ(Take(), (Trace{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleFixture, TemplateAwakesOnlyOnceItsTreeIsBuilt) {
    bool childSeenFromAwake = false;
    // Added before b exists, so it finds b only if Awake is held back until the template's builder
    // has returned.
    struct Peek : Component {
        bool* seen;
        explicit Peek(bool* s) : seen(s) {}
        void Awake() override { *seen = gameObject()->Find("b") != nullptr; }
    };
    scene.Instantiate(Template{"a", [&](GameObject& r) {
                                   r.AddComponent<Peek>(&childSeenFromAwake);
                                   r.AddComponent<Recorder>(&trace, "a");
                                   trace.push_back("built a");
                                   GameObject* b = scene.CreateGameObject("b", &r);
                                   b->AddComponent<Recorder>(&trace, "b");
                               }});
    EXPECT_TRUE(childSeenFromAwake);
    EXPECT_EQ(Take(), (Trace{"built a", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleFixture, DeactivatingAParentAndEnablingItAgain) {
    BuildTree();
    Frame();
    Take();
    // OnDisable runs inside this call, parent first. The child's own flag stays set, which is why
    // it comes back together with its parent below.
    root->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "b.OnDisable"}));
    Frame();
    EXPECT_EQ(Take(), Trace{});
    root->SetActive(true);
    Frame();
    // No second Awake or Start.
    EXPECT_EQ(Take(),
              (Trace{"a.OnEnable", "b.OnEnable", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleFixture, ObjectsBornInactiveAwakeWhenFirstActivated) {
    GameObject* hidden = scene.CreateGameObject("h");
    // Must come before AddComponent, which would otherwise run Awake on the spot.
    hidden->SetActive(false);
    auto* r = hidden->AddComponent<Recorder>(&trace, "h");
    Frame();
    EXPECT_EQ(Take(), Trace{});
    r->SetEnabled(false);
    hidden->SetActive(true);
    EXPECT_EQ(Take(), Trace{"h.Awake"});  // awake, but a disabled component is not enabled
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Trace{"h.OnEnable", "h.Start", "h.Update", "h.LateUpdate"}));
}

TEST_F(LifecycleFixture, DestroyDuringUpdateStopsAtOnceAndTearsDownAtEndOfFrame) {
    BuildTree();
    Frame();
    Take();
    // Both raw pointers dangle once the frame has ended, so only the handles may be tested after
    // it.
    Ref<GameObject> childRef(child);
    Ref<Recorder> rbRef(rb);
    ra->onUpdate = [&] {
        scene.Destroy(child);
        EXPECT_TRUE(childRef);  // still there until the frame ends
    };
    Frame();
    // b would have updated after a in this same frame, but its Update and LateUpdate are skipped;
    // its tear-down hooks follow the last LateUpdate.
    EXPECT_EQ(Take(), (Trace{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rbRef);
    EXPECT_EQ(root->children().size(), 0u);
}

TEST_F(LifecycleFixture, DestroyingATreeDisablesParentFirstAndDestroysChildrenFirst) {
    BuildTree();
    Frame();
    Take();
    scene.Destroy(root);
    Frame();
    // Neither object updates, as both were already destroyed when the frame began.
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "b.OnDisable", "b.OnDestroy", "a.OnDestroy"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(LifecycleFixture, DestroyingOneComponentLeavesItsObject) {
    BuildTree();
    Frame();
    Take();
    scene.Destroy(rb);
    // The lookup skips the component at once, though its OnDisable and OnDestroy run only when the
    // frame ends.
    EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.Update", "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_TRUE(Ref<GameObject>(child));
}

TEST_F(LifecycleFixture, ObjectsCreatedDuringUpdateStartNextFrame) {
    BuildTree();
    Frame();
    Take();
    ra->onUpdate = [&] {
        ra->onUpdate = nullptr;
        GameObject* c = scene.CreateGameObject("c", root);
        c->AddComponent<Recorder>(&trace, "c");
    };
    Frame();
    // c is awake at once but starts (and so updates at all) only from the next frame.
    EXPECT_EQ(Take(),
              (Trace{"a.Update", "c.Awake", "c.OnEnable", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
    Frame();
    // c's Start comes before every Update of the frame, even that of a, which is ahead of it in
    // the tree.
    EXPECT_EQ(Take(), (Trace{"c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                             "c.LateUpdate"}));
}

TEST_F(LifecycleFixture, ReparentDuringAnActivationWalkIsQueuedNotLost) {
    BuildTree();
    GameObject* other = scene.CreateGameObject("other");
    Take();
    rb->onDisable = [&] {
        child->SetParent(other);
        EXPECT_EQ(child->parent(), root);  // the walk is still running
    };
    // The move asked for in b's OnDisable is carried out after the walk but before this call
    // returns, so the new parent is visible on the next line.
    root->SetActive(false);
    EXPECT_EQ(child->parent(), other);
    // Away from the inactive parent, the child is active again.
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "b.OnDisable", "b.OnEnable"}));
    // The callback refers to the local variable other, which is gone by the time the scene's
    // tear-down could disable b again.
    rb->onDisable = nullptr;
}

TEST_F(LifecycleFixture, ReparentFromATearDownHookNeverHangsOnAFreedObject) {
    BuildTree();
    GameObject* keeper = scene.CreateGameObject("keeper");
    GameObject* orphan = nullptr;
    rb->onDisable = [&] {
        child->SetParent(keeper);                        // away from the dying tree
        orphan = scene.CreateGameObject("late", child);  // made under a dying parent
    };
    // b's OnDisable runs during the tear-down at the end of the next frame, so the callback
    // changes the tree while it is being taken apart.
    scene.Destroy(root);
    Frame();
    EXPECT_EQ(keeper->children().size(), 0u);
    EXPECT_EQ(scene.Find("late"), nullptr);
    // Shows that the callback ran. The object has been freed by now, so the pointer may be
    // compared but not followed.
    EXPECT_NE(orphan, nullptr);
    // Only keeper is left: moving b in its tear-down hook did not save it, and the object made
    // under it went with it.
    EXPECT_EQ(scene.ObjectCount(), 1u);
}

TEST_F(LifecycleFixture, FixedUpdateRunsPerPhysicsStep) {
    BuildTree();
    Frame();
    Take();
    // The earlier frame added no time, so the step count depends on this value alone. Both steps
    // run before the first Update.
    loop.Frame(0.045f);  // two 0.02 s steps, 0.005 s carried over
    EXPECT_EQ(Take(), (Trace{"a.FixedUpdate", "b.FixedUpdate", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                             "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(RefTest, ReadsAsNoneOnceGoneAndNeverConfusesAReusedSlot) {
    Scene scene;
    MainLoop loop(scene);
    GameObject* a = scene.CreateGameObject("a");
    Ref<GameObject> ra(a);
    Ref<GameObject> none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(ra);
    scene.Destroy(a);
    EXPECT_TRUE(ra);
    // Reading through the raw pointer is allowed here only because the object is freed at the end
    // of the frame, not in Destroy.
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_EQ(scene.Find("a"), nullptr);  // hidden from lookups already
    loop.Frame(0.01f);
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra.Get(), nullptr);
    // New objects may take the freed slot; the old handle must still read as none.
    for (int i = 0; i < 4; ++i) scene.CreateGameObject("b");
    EXPECT_FALSE(ra);
    Ref<GameObject> rb(scene.Find("b"));
    EXPECT_TRUE(rb);
    EXPECT_FALSE(ra == rb);
}
