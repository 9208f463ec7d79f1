#pragma once
#include <functional>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/coroutine_task.h"
#include "platform/scene/scheduler.h"

namespace lumo {

class GameObject;
class Scene;
class Transform;
class Collider;    // physics
struct Collision;  // physics

// Behaviour attached to a GameObject. The scene calls the hooks in this order: Awake once when the
// object first becomes active, OnEnable each time it becomes active and enabled, Start once before
// its first Update, then ReadInput / FixedUpdate / Update / LateUpdate, OnDisable, and OnDestroy at the end
// of the frame it was destroyed in.
class Component : public Object {
  public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return destroyed_; }

    template <typename T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Once a frame before its physics steps: turn the frame's pointer and key reports into game
    // input here, so the steps of the same frame already act on them.
    virtual void ReadInput() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}

    // Timed calls by name. They keep running while the component is disabled (only destruction or a
    // cancel stops them), so a delayed step is not lost when its object is switched off for a moment.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Routines: stopped when the component is disabled or destroyed.
    CoroutineId StartCoroutine(Coroutine co);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    size_t sceneIndex_ = 0;
};

}  // namespace lumo
