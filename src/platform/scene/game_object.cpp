/*
 * Keeps the object tree and the active state that follows from it. A change of parent or of the
 * object's own active flag first updates the whole subtree through RefreshActive, and only then
 * does the scene run hooks for the objects whose state flipped, so hooks see a settled tree.
 * SetParent waits in the scene's queue while the tree is locked; SetParentNow does the actual
 * move. Lookups by name skip destroyed objects but find inactive ones.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/scene.h"

namespace lumo {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene), transform_(this) {}
GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The link and the list entry must both stand before Register, which may run Awake and
    // OnEnable right here.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    scene_->Register(raw);
}

void GameObject::RefreshActive(std::vector<GameObject*>& changed) {
    // Reads the parent's cached state, so a parent must be refreshed before its children.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (GameObject* c : children_) c->RefreshActive(changed);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    std::vector<GameObject*> changed;
    RefreshActive(changed);
    // Under an inactive parent nothing flips: changed stays empty and no hook runs.
    if (!changed.empty()) scene_->NotifyActivation(changed, activeInHierarchy_);
}

void GameObject::SetParent(GameObject* p, bool keepWorld) {
    if (p == parent_) return;
    if (scene_->treeLocked()) {
        scene_->pendingReparent_.push_back({GetHandle(), this, p ? p->GetHandle() : Handle{}, p, keepWorld});
        return;
    }
    SetParentNow(p, keepWorld);
}

void GameObject::SetParentNow(GameObject* p, bool keepWorld) {
    if (p == parent_) return;
    // Climbs from the new parent to the root; meeting this object there would close a loop.
    for (GameObject* a = p; a; a = a->parent_)
        if (a == this) {
            LogWarn("SetParent: %s cannot become a child of its own descendant %s", name.c_str(),
                    p->name.c_str());
            return;
        }
    if (p && p->scene_ != scene_) {
        LogWarn("SetParent: %s and its new parent live in different scenes", name.c_str());
        return;
    }
    // Read before parent_ changes, since afterwards these would give the pose under the new
    // parent.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    transform_.MarkDirty();
    if (keepWorld) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 ps = p ? p->transform_.lossyScale() : Vec3(1);
        // World scale 2 under a parent of scale 4 becomes local 0.5; a parent axis scaled to
        // almost zero leaves the world value undivided.
        auto safeDiv = [](float a, float b) { return std::abs(b) < 1e-8f ? a : a / b; };
        transform_.SetLocalScale(
            {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)});
    }
    std::vector<GameObject*> changed;
    RefreshActive(changed);
    if (!changed.empty()) scene_->NotifyActivation(changed, activeInHierarchy_);
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so the index is the final place: among four siblings, 9 becomes
    // 3, the end.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

GameObject* GameObject::Find(const std::string& path) const {
    const GameObject* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        // The first match is final: with two children called a, only the second holding b, the
        // path a/b finds nothing.
        for (GameObject* c : at->children_)
            if (!c->destroyed_ && c->name == part) {
                next = c;
                break;
            }
        at = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

GameObject* GameObject::FindDeep(const std::string& n) const {
    for (GameObject* c : children_) {
        if (!c->destroyed_ && c->name == n) return c;
        if (GameObject* g = c->FindDeep(n)) return g;
    }
    return nullptr;
}

}  // namespace lumo
