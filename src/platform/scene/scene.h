#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/scheduler.h"

namespace lumo {

// A template ("prefab"): a name and a function that fills the new root object.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// Per-scene engine services (physics world, tweens, animation, cameras) hook into the frame here.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void OnFixedStep(float dt) {}  // after FixedUpdate
    virtual void OnBeforeFixedSteps() {}   // once a frame, before its fixed steps (there may be none)
    // Once a frame after its fixed steps; `alpha` is the part of a step the accumulator still holds
    // (0..1): how far the frame's moment lies past the last step.
    virtual void OnAfterFixedSteps(float alpha) {}
    virtual void OnTweens(float dt) {}   // after timed calls and routines
    virtual void OnAnimate(float dt) {}  // after LateUpdate
    virtual void OnCameras(float dt) {}  // after animation
    virtual void OnEndFrame() {}         // after destruction
    int order = 0;                       // lower runs first within a phase
};

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being played (the last one created and not yet destroyed).
    static Scene* Current() { return current_; }

    GameObject* CreateGameObject(const std::string& name, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& tmpl, GameObject* parent = nullptr);
    // Takes effect at the end of the frame; the object stops updating at once.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // Immediately tears down an object; only for tear-down outside a frame.
    void DestroyImmediate(GameObject* go);

    GameObject* Find(const std::string& name) const;  // any object, active or not
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const;
    size_t ComponentCount() const { return components_.size(); }

    // Lifecycle calls made while a template builds are held until it is complete, so Awake can see
    // every component of the new tree.
    void BeginBuild() { ++building_; }
    void EndBuild();

    // Frame phases, called by the main loop in this order.
    void ReadInput();
    void BeginFixedSteps();
    void FixedStep();
    void EndFixedSteps(float alpha);
    void Update();
    void RunScheduler() { scheduler_.Tick(); }
    void RunTweens(float dt);
    void LateUpdate();
    void Animate(float dt);
    void RunCameras(float dt);
    void EndFrame();

    Scheduler& scheduler() { return scheduler_; }

    template <typename T>
    T& System() {
        auto it = systems_.find(typeid(T));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>(*this);
        T& ref = *sys;
        systems_[typeid(T)] = std::move(sys);
        systemOrder_.push_back(&ref);
        SortSystems();
        return ref;
    }
    template <typename T>
    T* FindSystem() const {
        auto it = systems_.find(typeid(T));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Tree walks hold this; a reparent asked for meanwhile is queued until the walk ends.
    bool treeLocked() const { return treeLock_ > 0; }
    void LockTree() { ++treeLock_; }
    void UnlockTree();

  private:
    friend class GameObject;
    friend class Component;
    void Register(Component* c);
    void Awaken(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void NotifyActivation(const std::vector<GameObject*>& changed, bool nowActive);
    void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
    void TearDown(GameObject* go);
    void SortSystems();
    // Walks the systems present when the walk began, by index, so one created meanwhile can neither
    // pull the list from under the walk nor run before its first full frame. No copy: a frame
    // allocates nothing.
    template <typename Fn>
    void EachSystem(Fn fn) {
        ++walkingSystems_;
        size_t n = systemOrder_.size();
        for (size_t i = 0; i < n; ++i) fn(*systemOrder_[i]);
        if (--walkingSystems_ == 0 && systemsUnsorted_) SortSystems();
    }
    void Unlist(Component* c);
    void CompactObjects();
    void CompactComponents();

    static inline Scene* current_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order; null where one was removed
    std::vector<Component*> pendingLifecycle_;
    std::vector<Handle> pendingDestroy_;
    std::vector<Handle> pendingComponentDestroy_;
    struct Reparent {
        Handle child;
        GameObject* childPtr;
        Handle parent;
        GameObject* parentPtr;
        bool keepWorld;
    };
    std::vector<Reparent> pendingReparent_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    int walkingSystems_ = 0;
    bool systemsUnsorted_ = false;
    Scheduler scheduler_;
    int building_ = 0;
    int treeLock_ = 0;
    bool tearingDown_ = false;
    bool objectsDirty_ = false;
    bool componentsDirty_ = false;
    bool inFrame_ = false;  // objects are only compacted between frames

  public:
    // The main loop brackets each frame so tear-downs inside it leave object slots for EndFrame.
    void BeginFrame() { inFrame_ = true; }
};

}  // namespace lumo
