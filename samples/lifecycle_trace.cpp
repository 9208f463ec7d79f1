// Prints the lifecycle hooks of a small tree over a few frames: creation, a parent switched off
// and on, a child destroyed in the middle of an Update, and an object made during a traversal.
#include <cstdio>
#include <string>

#include "platform/app/main_loop.h"
#include "platform/scene/scene.h"

using namespace lumo;

namespace {

// Shows the order of lifecycle hooks by giving each object a Tracer that prints its label and the
// hook being called. main steps the loop by hand and changes the tree between frames. Setting
// destroyChildOnUpdate on the root makes its next Update destroy one child and create another
// while the frame is still running.
struct Tracer : Component {
    std::string label;
    bool destroyChildOnUpdate = false;
    explicit Tracer(std::string l) : label(std::move(l)) {}
    void Say(const char* hook) { std::printf("  %-8s %s\n", label.c_str(), hook); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update() override {
        Say("Update");
        if (destroyChildOnUpdate && gameObject()->children().size() > 0) {
            // Cleared before the work, so the swap happens in one frame only.
            destroyChildOnUpdate = false;
            Say("  -> destroys its first child");
            scene().Destroy(gameObject()->children()[0]);
            // Created inside the running Update, so the trace shows which hooks the newcomer gets
            // in this same frame.
            GameObject* late = scene().CreateGameObject("late", gameObject());
            late->AddComponent<Tracer>("late");
        }
    }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

}  // namespace

int main() {
    Scene scene;
    MainLoop loop(scene);
    std::printf("build the tree (root > left, right)\n");
    GameObject* root = scene.CreateGameObject("root");
    // Kept so that frame 3 can arm the swap on this one tracer; the others keep the flag off.
    Tracer* rootTracer = root->AddComponent<Tracer>("root");
    scene.CreateGameObject("left", root)->AddComponent<Tracer>("left");
    scene.CreateGameObject("right", root)->AddComponent<Tracer>("right");

    std::printf("frame 1\n");
    // A step of zero is enough, as the hooks are printed without regard to time.
    loop.Frame(0.0f);
    std::printf("switch the root off\n");
    root->SetActive(false);
    std::printf("frame 2 (nothing runs)\n");
    loop.Frame(0.0f);
    std::printf("switch the root on again\n");
    root->SetActive(true);
    std::printf("frame 3: the root destroys 'left' during its Update and makes 'late'\n");
    rootTracer->destroyChildOnUpdate = true;
    loop.Frame(0.0f);
    std::printf("frame 4\n");
    loop.Frame(0.0f);
    // Printed before return, since the scene is destroyed after it; hooks called by that teardown
    // come out below this line.
    std::printf("scene closes\n");
    return 0;
}
