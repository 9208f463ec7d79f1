/*
 * Holds a node of the scene tree together with its transform and components. The scene owns the
 * objects themselves, so parent and child links are plain pointers, while components belong to
 * their object and are freed with it. Component lookups match by dynamic_cast, so asking for a
 * base class finds derived components, and they skip destroyed ones. AddComponent passes through
 * Attach to Scene::Register, so Awake and OnEnable may run before it returns.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace lumo {

class Scene;

class GameObject : public Object {
  public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Sets the object's own flag; hooks run for those objects of the subtree whose state in the
    // hierarchy flips as a result.
    void SetActive(bool on);
    bool IsDestroyed() const { return destroyed_; }
    bool CompareTag(const std::string& t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // keepWorld keeps the world pose; otherwise the local values stay and the world pose moves.
    // While the tree is being walked the change is queued and applied right after.
    void SetParent(GameObject* parent, bool keepWorld = true);
    // Position among the parent's children; 0 for an object without a parent.
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // An inactive object cuts off its whole subtree unless includeInactive is set; the object
    // itself is searched before its children.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* c : children_)
            if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
    }
    // Starts at this object and climbs to the root, whatever the active state on the way.
    template <typename T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (T* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A direct child by name, or a path of names separated by '/'.
    GameObject* Find(const std::string& nameOrPath) const;
    // Depth-first search of the whole subtree.
    GameObject* FindDeep(const std::string& name) const;

  private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void SetParentNow(GameObject* parent, bool keepWorld);
    void RefreshActive(std::vector<GameObject*>& changed);

    Scene* scene_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    // In sibling order; not owned.
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The object's own wish; activeInHierarchy_ also needs the parent to be active in the
    // hierarchy.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    // Set by Scene::Destroy at once, though the object is freed later, in EndFrame.
    bool destroyed_ = false;
    // Slot in the scene's objects_, rewritten when that list is compacted.
    size_t sceneIndex_ = 0;
};

// Defined here because it needs the full GameObject type.
template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace lumo
