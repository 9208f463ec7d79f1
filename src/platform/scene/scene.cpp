/*
 * Owns the objects and systems of a scene and drives the component hooks through each frame. New
 * components pass through Register, which awakens and enables them at once or, during a build,
 * leaves them to EndBuild. The frame phases walk components_ by index, so removal only empties a
 * slot and compaction waits for EndFrame. Destroy merely marks and queues; EndFrame runs the final
 * hooks and frees, while DestroyImmediate does so on the spot. While the tree is locked,
 * reparenting is queued and applied by the outermost UnlockTree.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/statics.h"
#include "platform/core/time.h"

namespace lumo {

// Time and the game's random generator are shared by the whole program, so a new scene restarts
// them; the fixed seed makes the random sequence begin the same way.
Scene::Scene() {
    Statics::ResetAll();
    Time::Reset();
    Rng::Game().Seed(1);
    current_ = this;
}

Scene::~Scene() {
    tearingDown_ = true;
    inFrame_ = true;  // no compaction while we walk the slots
    // Roots first, newest last, so OnDestroy sees a consistent tree.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (objects_[i] && !objects_[i]->parent_) TearDown(objects_[i].get());
    // The systems outlive the loop above, so OnDisable and OnDestroy hooks can still reach them.
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
    // A newer scene may already have taken current_; leave it then.
    if (current_ == this) current_ = nullptr;
}

GameObject* Scene::CreateGameObject(const std::string& name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(this, name));
    GameObject* go = objects_.back().get();
    go->sceneIndex_ = objects_.size() - 1;
    // A fresh object has no walkers, so it joins its parent at once even inside a walk.
    if (parent) go->SetParentNow(parent, false);
    return go;
}

GameObject* Scene::Instantiate(const Template& tmpl, GameObject* parent) {
    // Holding the hooks back until the template is complete lets Awake find siblings and children
    // that are added later in the build.
    BeginBuild();
    GameObject* root = CreateGameObject(tmpl.name, parent);
    if (tmpl.build) tmpl.build(*root);
    EndBuild();
    return root;
}

void Scene::EndBuild() {
    // A template instantiated inside another one waits for the outermost build.
    if (--building_ > 0) return;
    building_ = 0;
    std::vector<Component*> pending;
    // Hooks below may add components or start another build, which would change the list under the
    // loop.
    pending.swap(pendingLifecycle_);
    for (Component* c : pending) {
        if (c->destroyed_) continue;
        // Components on inactive objects are dropped here and get their Awake from
        // NotifyActivation when the object is first activated.
        if (c->gameObject_->activeInHierarchy_) {
            Awaken(c);
            Enable(c);
        }
    }
}

void Scene::Register(Component* c) {
    c->sceneIndex_ = components_.size();
    components_.push_back(c);
    if (building_ > 0) {
        pendingLifecycle_.push_back(c);
        return;
    }
    if (c->gameObject_->activeInHierarchy_) {
        Awaken(c);
        Enable(c);
    }
}

void Scene::Awaken(Component* c) {
    if (c->awoken_ || c->destroyed_) return;
    // Set first, so a hook that leads back here cannot run Awake twice.
    c->awoken_ = true;
    c->Awake();
}

void Scene::Enable(Component* c) {
    if (!c->awoken_ || !c->enabled_ || c->enabledCalled_ || c->destroyed_) return;
    if (!c->gameObject_->activeInHierarchy_) return;
    // Raised before the hook, so OnEnable may already start routines, and switching the component
    // off inside it still brings its OnDisable.
    c->enabledCalled_ = true;
    c->OnEnable();
}

void Scene::Disable(Component* c) {
    // Without a matching OnEnable there is nothing to undo, which keeps the two hooks in pairs.
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    scheduler_.StopAll(c);
    c->OnDisable();
}

void Scene::NotifyActivation(const std::vector<GameObject*>& changed, bool nowActive) {
    LockTree();
    std::vector<Handle> handles;
    handles.reserve(changed.size());
    // Taken before the first hook runs, because a hook may free objects later in the list.
    for (GameObject* g : changed) handles.push_back(g->GetHandle());
    for (size_t i = 0; i < changed.size(); ++i) {
        if (!HandleTable::Alive(handles[i])) continue;
        GameObject* g = changed[i];
        // Hooks may add components; walk by index over the ones present now.
        size_t n = g->components_.size();
        for (size_t k = 0; k < n && k < g->components_.size(); ++k) {
            Component* c = g->components_[k].get();
            if (building_ > 0 && !c->awoken_) continue;  // its template is still being built
            // Asks for the state as it is now, since an earlier hook may have switched the object
            // again.
            if (g->activeInHierarchy_) {
                Awaken(c);
                Enable(c);
            } else {
                Disable(c);
            }
        }
    }
    (void)nowActive;
    UnlockTree();
}

void Scene::UnlockTree() {
    if (--treeLock_ > 0) return;
    treeLock_ = 0;
    // Moves run hooks that may queue further moves, so repeat until none are left.
    while (!pendingReparent_.empty()) {
        auto list = std::move(pendingReparent_);
        pendingReparent_.clear();
        for (auto& r : list) {
            if (!HandleTable::Alive(r.child)) continue;
            // If the wanted parent has died meanwhile, the child becomes a root.
            GameObject* p = r.parentPtr && HandleTable::Alive(r.parent) ? r.parentPtr : nullptr;
            r.childPtr->SetParentNow(p, r.keepWorld);
        }
    }
}

void Scene::Destroy(GameObject* go) {
    if (!go || go->destroyed_) return;
    std::vector<GameObject*> sub;
    CollectSubtree(go, sub);
    for (GameObject* g : sub) {
        // Marked at once so lookups and frame phases skip the subtree while it waits to be freed.
        g->destroyed_ = true;
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            // Like updates, its routines and timed calls end at once, not at the end of the frame.
            scheduler_.StopAll(c.get());
            scheduler_.CancelAllInvokes(c.get());
        }
    }
    // A handle, not a pointer: the object may be torn down along with a parent before its turn
    // comes, and EndFrame then skips it.
    pendingDestroy_.push_back(go->GetHandle());
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    scheduler_.StopAll(c);
    scheduler_.CancelAllInvokes(c);
    pendingComponentDestroy_.push_back(c->GetHandle());
}

// The subtree is freed before this returns, so pointers into it are dead afterwards.
void Scene::DestroyImmediate(GameObject* go) {
    if (go) TearDown(go);
}

void Scene::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    // Parent before children; walked in reverse, the list gives children before parents.
    out.push_back(go);
    for (GameObject* c : go->children_) CollectSubtree(c, out);
}

void Scene::TearDown(GameObject* go) {
    std::vector<GameObject*> sub;
    CollectSubtree(go, sub);
    // Hooks below may reparent; the lock queues that until the dying objects are gone, so nothing
    // is ever hung under a freed parent.
    LockTree();
    // OnDisable parent-first, then OnDestroy children-first.
    for (GameObject* g : sub)
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                scheduler_.StopAll(c.get());
                c->OnDisable();
            }
        }
    // Components that never awoke, such as those on objects that were never active, get no
    // OnDestroy.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it)
        for (auto& c : (*it)->components_)
            if (c->awoken_) c->OnDestroy();
    // Objects made under a dying parent by those hooks die with it.
    for (GameObject* g : sub)
        for (size_t k = 0; k < g->children_.size(); ++k) {
            GameObject* c = g->children_[k];
            if (std::find(sub.begin(), sub.end(), c) == sub.end()) {
                TearDown(c);
                k = size_t(-1);  // the list changed; look again from the start
            }
        }
    if (go->parent_) {
        auto& sib = go->parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), go), sib.end());
        go->parent_ = nullptr;
    }
    for (GameObject* g : sub) {
        for (auto& c : g->components_) {
            Unlist(c.get());
            if (!pendingLifecycle_.empty()) {
                auto pit = std::find(pendingLifecycle_.begin(), pendingLifecycle_.end(), c.get());
                if (pit != pendingLifecycle_.end()) pendingLifecycle_.erase(pit);
            }
        }
    }
    // Free children first; the slots in objects_ are compacted at the end of the frame.
    for (auto it = sub.rbegin(); it != sub.rend(); ++it) {
        GameObject* g = *it;
        g->children_.clear();
        size_t idx = g->sceneIndex_;
        // Resetting the slot frees the object and its components; the empty slot stays, so the
        // indices of the others still hold.
        if (idx < objects_.size() && objects_[idx].get() == g) objects_[idx].reset();
        objectsDirty_ = true;
    }
    UnlockTree();
    if (!inFrame_) CompactObjects();
}

void Scene::Unlist(Component* c) {
    size_t i = c->sceneIndex_;
    // Emptied rather than erased, because a frame phase may be walking components_ by index.
    if (i < components_.size() && components_[i] == c) {
        components_[i] = nullptr;
        componentsDirty_ = true;
    }
}

void Scene::CompactObjects() {
    if (!objectsDirty_) return;
    objectsDirty_ = false;
    // Slides the survivors down in order: A, empty, C becomes A, C, and the index stored in C goes
    // from 2 to 1.
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        if (w != r) objects_[w] = std::move(objects_[r]);
        objects_[w]->sceneIndex_ = w;
        ++w;
    }
    objects_.resize(w);
}

void Scene::CompactComponents() {
    // Most frames destroy nothing; walking every component to move none is a frame's waste.
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    size_t w = 0;
    for (size_t r = 0; r < components_.size(); ++r) {
        Component* c = components_[r];
        if (!c) continue;
        c->sceneIndex_ = w;
        components_[w++] = c;
    }
    components_.resize(w);
}

GameObject* Scene::Find(const std::string& name) const {
    // Creation order decides between equal names; inactive objects count too, unlike in
    // FindWithTag.
    for (auto& o : objects_)
        if (o && !o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}
GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (auto& o : objects_)
        if (o && !o->destroyed_ && o->activeInHierarchy_ && o->tag == tag) return o.get();
    return nullptr;
}
std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> r;
    for (auto& o : objects_)
        if (o && !o->parent_ && !o->destroyed_) r.push_back(o.get());
    return r;
}

void Scene::ReadInput() {
    // Components added during the walk lie beyond n and wait for the next one; started_ holds back
    // those whose Start has not run yet.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_ && c->started_ && !c->destroyed_) c->ReadInput();
    }
}

void Scene::BeginFixedSteps() {
    EachSystem([](SceneSystem& s) { s.OnBeforeFixedSteps(); });
}

void Scene::EndFixedSteps(float alpha) {
    EachSystem([alpha](SceneSystem& s) { s.OnAfterFixedSteps(alpha); });
}

void Scene::FixedStep() {
    // Saved and restored so that a nested call does not clear the flag for its caller.
    bool was = Time::inFixedStep;
    Time::inFixedStep = true;
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_ && c->started_ && !c->destroyed_) c->FixedUpdate();
    }
    // Systems step after the components, so they work with what FixedUpdate has just set.
    EachSystem([](SceneSystem& s) { s.OnFixedStep(Time::fixedDeltaTime); });
    Time::inFixedStep = was;
}

void Scene::Update() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_ && !c->started_ && !c->destroyed_) {
            c->started_ = true;
            c->Start();
        }
    }
    // A second pass, so the Starts of this frame are over before the first Update; a component
    // enabled too late for the pass above waits for the next frame.
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_ && c->started_ && !c->destroyed_) c->Update();
    }
}

void Scene::LateUpdate() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->enabledCalled_ && c->started_ && !c->destroyed_) c->LateUpdate();
    }
}

void Scene::RunTweens(float dt) {
    EachSystem([dt](SceneSystem& s) { s.OnTweens(dt); });
}
void Scene::Animate(float dt) {
    EachSystem([dt](SceneSystem& s) { s.OnAnimate(dt); });
}
void Scene::RunCameras(float dt) {
    EachSystem([dt](SceneSystem& s) { s.OnCameras(dt); });
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    for (auto& o : objects_)
        if (o) ++n;
    return n;
}

void Scene::EndFrame() {
    inFrame_ = false;
    // OnDestroy may destroy more; bounded so a cycle cannot hang the frame.
    for (int round = 0; round < 16 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty());
         ++round) {
        // Moved out first, so whatever the hooks destroy is queued for the next round; after 16
        // rounds the rest waits for the next EndFrame.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Handle h : comps) {
            auto* c = static_cast<Component*>(HandleTable::Resolve(h));
            if (!c) continue;
            GameObject* g = c->gameObject_;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                scheduler_.StopAll(c);
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
            // Must come before the erase, which frees the component.
            Unlist(c);
            auto& list = g->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (Handle h : objs) {
            auto* g = static_cast<GameObject*>(HandleTable::Resolve(h));
            if (g) TearDown(g);
        }
    }
    CompactComponents();
    CompactObjects();
    EachSystem([](SceneSystem& s) { s.OnEndFrame(); });
}

void Scene::SortSystems() {
    // A system made inside a phase (a tween started from a physics callback, say) is appended and
    // takes its place in the order once the walk is over; reordering under the walk would skip or
    // repeat a system.
    if (walkingSystems_ > 0) {
        systemsUnsorted_ = true;
        return;
    }
    systemsUnsorted_ = false;
    // Stable, so systems of equal order keep the order they were added in.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](SceneSystem* a, SceneSystem* b) { return a->order < b->order; });
}

}  // namespace lumo
