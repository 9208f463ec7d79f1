#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/physics/broad_phase_grid.h"
#include "platform/physics/collision.h"
#include "platform/scene/scene.h"

namespace lumo {

class Collider;
class Rigidbody;

// The scene's physics: moves bodies each fixed step, finds which of their colliders touch what,
// resolves solid contacts, and then tells components about contacts that began or ended.
// Contacts are gathered during the step and delivered after it, so game code never runs while
// the world is half-updated; a contact whose other side has died meanwhile is dropped.
class PhysicsWorld : public SceneSystem {
  public:
    explicit PhysicsWorld(Scene& scene);

    Vec3 gravity{0, -9.81f, 0};
    // Scenery colliders re-binned per step in turn, so one that moved without telling is found
    // again within a few steps.
    int refreshPerStep = 32;

    void OnFixedStep(float dt) override;
    void OnBeforeFixedSteps() override;
    void OnAfterFixedSteps(float alpha) override;

    // Nearest collider along the ray (dir need not be normalised; maxDistance < 0 = unlimited).
    bool Raycast(const Vec3& origin, const Vec3& dir, float maxDistance, RaycastHit& hit,
                 bool hitTriggers = true);

    // --- called by colliders and bodies ---
    void Add(Collider& c);
    void Remove(Collider& c);
    void Sync(Collider& c);
    void RebindBodies() { rebind_ = true; }

    size_t ColliderCount() const { return live_; }
    size_t ContactCount() const { return contacts_.size(); }

  private:
    struct Proxy {
        Collider* collider = nullptr;
        Handle handle{};
        Rigidbody* body = nullptr;
        Handle bodyHandle{};
        bool used = false;
    };
    struct Contact {
        int32_t a = -1, b = -1;  // proxies; a is always on a body
        Handle ha{}, hb{};
        bool trigger = false;
        uint32_t seen = 0;  // step serial when last found touching
    };
    struct Event {
        enum Kind { TriggerEnter, TriggerExit, CollisionEnter } kind;
        Ref<Collider> a, b;
        Collision ab, ba;  // what a hears about b, and b about a
    };

    bool Alive(int32_t id) const;
    Rigidbody* BodyOf(int32_t id) const;
    void Bind(int32_t id);
    void RefreshBodies();
    template <typename Fn>
    void EachSmoothedBody(Fn fn);
    void Integrate(float dt);
    void Detect();
    void Touch(int32_t a, int32_t b);
    void Deliver();
    void DeliverTrigger(Collider& self, Collider& other, bool enter);
    void DeliverCollision(Collider& self, const Collision& c);
    static uint64_t PairKey(const Handle& a, const Handle& b);

    std::vector<Proxy> proxies_;
    std::vector<int32_t> free_;
    std::vector<int32_t> bodyProxies_;
    BroadPhaseGrid grid_;
    std::unordered_map<uint64_t, Contact> contacts_;
    std::vector<Event> events_;
    std::vector<int32_t> scratch_;
    std::vector<Ref<Rigidbody>> bodies_;
    uint32_t serial_ = 0;
    size_t refreshCursor_ = 0;
    size_t live_ = 0;
    bool rebind_ = false;
    bool bodiesDirty_ = true;
    float lastStep_ = 0.02f;
};

}  // namespace lumo
