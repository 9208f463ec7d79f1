/*
 * Moves bodies in fixed steps, finds contacts, tells components about them and answers ray casts.
 * A collider gets a proxy slot on Add: those under a body go into bodyProxies_ and are tested each
 * step, the others into the grid. A step refreshes the body list, integrates, detects and only
 * then delivers, so callbacks can change the scene without disturbing the loops that found the
 * contacts. OnBeforeFixedSteps puts smoothed bodies back on their simulated pose, and
 * OnAfterFixedSteps gives them one for drawing.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace lumo {

PhysicsWorld::PhysicsWorld(Scene& scene) {
    order = 0;
}

// The smaller index goes in the high half, so a pair has one key whichever side comes first: (7,
// 3) and (3, 7) both give 3 high and 7 low.
uint64_t PhysicsWorld::PairKey(const Handle& a, const Handle& b) {
    uint32_t x = std::min(a.index, b.index), y = std::max(a.index, b.index);
    return (uint64_t(x) << 32) | y;
}

bool PhysicsWorld::Alive(int32_t id) const {
    if (id < 0 || (size_t)id >= proxies_.size()) return false;
    const Proxy& p = proxies_[id];
    // The handle is checked before the collider pointer is followed, since the pointer may outlast
    // its object.
    if (!p.used || !HandleTable::Alive(p.handle)) return false;
    return !p.collider->IsDestroyed() && p.collider->enabled();
}

// Gives null once the body is gone, even while the proxy still names it. The id must be a valid
// index.
Rigidbody* PhysicsWorld::BodyOf(int32_t id) const {
    const Proxy& p = proxies_[id];
    return p.body && HandleTable::Alive(p.bodyHandle) ? p.body : nullptr;
}

// Adding a collider that already holds its slot changes nothing. Otherwise a freed slot is reused
// before the array grows.
void PhysicsWorld::Add(Collider& c) {
    if (c.proxy >= 0 && (size_t)c.proxy < proxies_.size() && proxies_[c.proxy].collider == &c &&
        proxies_[c.proxy].used)
        return;
    int32_t id;
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = (int32_t)proxies_.size();
        proxies_.emplace_back();
    }
    // Taken only now, as emplace_back may have moved the array.
    Proxy& p = proxies_[id];
    p = Proxy{};
    p.collider = &c;
    p.handle = c.GetHandle();
    p.used = true;
    c.proxy = id;
    ++live_;
    Bind(id);
}

// Files a proxy by whether a body carries its collider at this moment. It runs again on a rebind,
// so it must cope with a collider that changed sides and must not list one twice.
void PhysicsWorld::Bind(int32_t id) {
    Proxy& p = proxies_[id];
    Rigidbody* body = p.collider->attachedRigidbody();
    bool wasBody = p.body != nullptr;
    p.body = body;
    p.bodyHandle = body ? body->GetHandle() : Handle{};
    if (body) {
        // The grid ignores ids it does not hold, so a proxy that was never scenery can pass
        // through here.
        grid_.Remove(id);
        if (!wasBody || std::find(bodyProxies_.begin(), bodyProxies_.end(), id) == bodyProxies_.end())
            bodyProxies_.push_back(id);
    } else {
        if (wasBody)
            bodyProxies_.erase(std::remove(bodyProxies_.begin(), bodyProxies_.end(), id), bodyProxies_.end());
        grid_.Insert(id, p.collider->Bounds());
    }
    bodiesDirty_ = true;
}

void PhysicsWorld::Remove(Collider& c) {
    int32_t id = c.proxy;
    if (id < 0 || (size_t)id >= proxies_.size() || proxies_[id].collider != &c || !proxies_[id].used) return;
    grid_.Remove(id);
    if (proxies_[id].body) {
        bodyProxies_.erase(std::remove(bodyProxies_.begin(), bodyProxies_.end(), id), bodyProxies_.end());
        bodiesDirty_ = true;
    }
    // Its contacts end silently: a collider that went away has nobody to tell.
    for (auto it = contacts_.begin(); it != contacts_.end();)
        it = (it->second.a == id || it->second.b == id) ? contacts_.erase(it) : std::next(it);
    // The grid, the body list and the contacts have let go of the id by now. They must, because
    // the next Add may give the slot to another collider.
    proxies_[id] = Proxy{};
    free_.push_back(id);
    c.proxy = -1;
    --live_;
}

void PhysicsWorld::Sync(Collider& c) {
    int32_t id = c.proxy;
    if (id < 0 || (size_t)id >= proxies_.size() || proxies_[id].collider != &c) return;
    // Colliders with a body are not in the grid, as Detect reads their bounds afresh each step.
    if (!proxies_[id].body) grid_.Move(id, c.Bounds());
}

void PhysicsWorld::OnFixedStep(float dt) {
    lastStep_ = dt;
    RefreshBodies();
    // Whatever the game did to a body before this step (its FixedUpdate included) is where the
    // step starts from.
    EachSmoothedBody([](Rigidbody& b, Transform& t) { b.previousStepPose = t.localPosition(); });
    Integrate(dt);
    if (!proxies_.empty()) {
        // Catches scenery that moved without a Sync by rechecking a few proxies per step in turn.
        // With 100 proxies and refreshPerStep at 10, a slot comes round every 10 steps.
        for (int n = 0; n < refreshPerStep && n < (int)proxies_.size(); ++n) {
            refreshCursor_ = (refreshCursor_ + 1) % proxies_.size();
            int32_t id = (int32_t)refreshCursor_;
            if (Alive(id) && !proxies_[id].body) grid_.Move(id, proxies_[id].collider->Bounds());
        }
    }
    Detect();
    Deliver();
    EachSmoothedBody([](Rigidbody& b, Transform& t) { b.stepPose = t.localPosition(); });
}

// Skips inactive and kinematic bodies and those with interpolation off, so their transforms hold
// the real pose throughout.
template <typename Fn>
void PhysicsWorld::EachSmoothedBody(Fn fn) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = bodies_[i].Get();
        if (!b || b->IsDestroyed() || !b->isActiveAndEnabled() || b->isKinematic) continue;
        if (b->interpolation == RigidbodyInterpolation::None) continue;
        fn(*b, b->transform());
    }
}

// Between frames the transform of a smoothed body holds the drawn pose, which can differ from the
// simulated one. Unless the game moved the body since, stepPose goes back in, so the steps do not
// build on a pose meant only for display.
void PhysicsWorld::OnBeforeFixedSteps() {
    RefreshBodies();
    EachSmoothedBody([](Rigidbody& b, Transform& t) {
        Vec3 p = t.localPosition();
        // The comparison is exact on purpose: a change of any size since drawing counts as a move
        // by the game.
        if (b.drawn && p == b.drawnPose)
            t.SetLocalPosition(b.stepPose);
        else
            b.stepPose = b.previousStepPose = p;  // moved by the game since it was drawn: a teleport
        b.drawn = false;
    });
}

void PhysicsWorld::OnAfterFixedSteps(float alpha) {
    float ahead = Clamp01(alpha) * lastStep_;
    EachSmoothedBody([ahead, alpha](Rigidbody& b, Transform& t) {
        // A body the game moved during the frame's steps (or one with no step yet) starts there.
        if (t.localPosition() != b.stepPose) b.stepPose = b.previousStepPose = t.localPosition();
        // Interpolate blends the last two step poses: from 1.0 to 1.2 at alpha 0.5 it shows 1.1.
        // The other mode runs ahead of the last pose by velocity: at speed 10 with a step of 0.02
        // and the same alpha, it adds 0.1.
        Vec3 shown = b.stepPose;
        if (b.interpolation == RigidbodyInterpolation::Interpolate) {
            shown = glm::mix(b.previousStepPose, b.stepPose, Clamp01(alpha));
        } else if (glm::dot(b.velocity, b.velocity) > 0) {
            Transform* parent = t.parent();
            Vec3 move = b.velocity * ahead;
            // Velocity is in world space but the pose is local, so the parent's rotation and scale
            // are taken out of the move.
            shown += parent ? parent->InverseTransformDirection(move) / parent->lossyScale() : move;
        }
        // A pose that is not finite is not written, and the body is not marked as drawn.
        if (!IsFinite(shown.x) || !IsFinite(shown.y) || !IsFinite(shown.z)) return;
        t.SetLocalPosition(shown);
        b.drawnPose = shown;
        b.drawn = true;
    });
}

void PhysicsWorld::RefreshBodies() {
    // The rebind comes first because Bind marks the body list dirty, and the list below is then
    // built from the new bindings.
    if (rebind_) {
        rebind_ = false;
        for (size_t i = 0; i < proxies_.size(); ++i)
            if (proxies_[i].used && HandleTable::Alive(proxies_[i].handle)) Bind((int32_t)i);
    }
    if (bodiesDirty_) {
        bodies_.clear();
        for (int32_t id : bodyProxies_)
            if (Rigidbody* b = BodyOf(id)) {
                bool listed = false;
                // A body with several colliders has several proxies but must be listed once, or it
                // would be integrated more than once per step.
                for (auto& r : bodies_) listed = listed || r.Get() == b;
                if (!listed) bodies_.push_back(b);
            }
        bodiesDirty_ = false;
    }
}

void PhysicsWorld::Integrate(float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = bodies_[i].Get();
        if (!b) {
            // The body is gone, so the next refresh rebuilds the list without it.
            bodiesDirty_ = true;
            continue;
        }
        if (b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
        Transform& t = b->transform();
        // A move target is used once and applies to kinematic bodies too. It is set before the
        // velocity step, which then starts from it.
        if (b->hasMoveTarget) {
            b->hasMoveTarget = false;
            t.SetPosition(b->moveTarget);
        }
        if (b->isKinematic) {
            // Dropped so that forces do not pile up and act all at once when the body stops being
            // kinematic.
            b->pendingForce = Vec3(0);
            continue;
        }
        // The pending force is used directly as an acceleration, and no mass enters.
        Vec3 acc = b->pendingForce + (b->useGravity ? gravity : Vec3(0));
        b->pendingForce = Vec3(0);
        b->velocity += acc * dt;
        // Drag 0.5 over a step of 0.02 keeps 0.99 of the velocity. The floor at 0 stops a large
        // drag from turning the motion round.
        b->velocity *= std::max(0.0f, 1.0f - b->drag * dt);
        // A velocity that is not finite is reset before it can reach the position.
        if (!IsFinite(b->velocity.x) || !IsFinite(b->velocity.y) || !IsFinite(b->velocity.z))
            b->velocity = Vec3(0);
        if (glm::dot(b->velocity, b->velocity) > 0) t.SetPosition(t.position() + b->velocity * dt);
    }
}

void PhysicsWorld::Detect() {
    // Touch stamps the contacts it finds with this number, so those left with an older one have
    // ended.
    ++serial_;
    // Indices, not references: contact callbacks never run here, but a body list may shrink.
    for (size_t i = 0; i < bodyProxies_.size(); ++i) {
        int32_t a = bodyProxies_[i];
        if (!Alive(a) || !proxies_[a].collider->gameObject()->activeInHierarchy()) continue;
        scratch_.clear();
        // Yields scenery only, since Bind keeps colliders with a body out of the grid. The pairs
        // of bodies follow below.
        grid_.Query(proxies_[a].collider->Bounds(), scratch_);
        for (int32_t b : scratch_)
            if (Alive(b)) Touch(a, b);
        // Starting at i + 1 tests each pair of body colliders once. Colliders of the same body are
        // not tested against each other.
        for (size_t j = i + 1; j < bodyProxies_.size(); ++j) {
            int32_t b = bodyProxies_[j];
            if (Alive(b) && BodyOf(b) != BodyOf(a)) Touch(a, b);
        }
    }
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        Contact& c = it->second;
        if (c.seen == serial_) {
            ++it;
            continue;
        }
        // Only triggers report an end, and only while both colliders are alive to be named in the
        // event. A solid contact is just forgotten.
        if (c.trigger && Alive(c.a) && Alive(c.b)) {
            Event e{Event::TriggerExit, proxies_[c.a].collider, proxies_[c.b].collider, {}, {}};
            events_.push_back(e);
        }
        it = contacts_.erase(it);
    }
}

void PhysicsWorld::Touch(int32_t a, int32_t b) {
    Proxy& pa = proxies_[a];
    Proxy& pb = proxies_[b];
    WorldShape sa = pa.collider->Shape(), sb = pb.collider->Shape();
    // The cheap bounds test spares most pairs that are apart the exact overlap test.
    if (!ShapeQueries::Bounds(sa).Overlaps(ShapeQueries::Bounds(sb))) return;
    Vec3 n;
    float depth = 0;
    Vec3 point;
    if (!ShapeQueries::Overlap(sa, sb, &n, &depth, &point)) return;
    bool trigger = pa.collider->isTrigger || pb.collider->isTrigger;
    uint64_t key = PairKey(pa.handle, pb.handle);
    auto it = contacts_.find(key);
    // Enter events go out only in the step a contact first appears. While it lasts, just its seen
    // mark is renewed.
    bool fresh = it == contacts_.end();
    if (fresh) {
        Contact c;
        c.a = a;
        c.b = b;
        c.ha = pa.handle;
        c.hb = pb.handle;
        c.trigger = trigger;
        it = contacts_.emplace(key, c).first;
    }
    it->second.seen = serial_;
    if (trigger) {
        // Triggers report the overlap but push nothing apart.
        if (fresh) events_.push_back({Event::TriggerEnter, pa.collider, pb.collider, {}, {}});
        return;
    }
    Rigidbody* ba = BodyOf(a);
    Rigidbody* bb = BodyOf(b);
    // Copied before the push changes the bodies' velocities, so relativeVelocity tells how fast
    // the two met.
    Vec3 va = ba ? ba->velocity : Vec3(0), vb = bb ? bb->velocity : Vec3(0);
    bool moveA = ba && !ba->isKinematic;
    bool moveB = bb && !bb->isKinematic;
    if (moveA || moveB) {
        // Two movable bodies share the overlap: a depth of 0.2 moves each by 0.1. Against scenery
        // or a kinematic body, the movable one takes all of it.
        float shareA = moveA && moveB ? 0.5f : (moveA ? 1.0f : 0.0f);
        if (moveA) {
            ba->transform().SetPosition(ba->transform().position() + n * depth * shareA);
            float vn = glm::dot(ba->velocity, n);
            // n points from b towards a, so a negative vn means a is moving into b. Only that part
            // is removed and the rest slides on: velocity (3, -4, 0) on a floor with n = (0, 1, 0)
            // becomes (3, 0, 0).
            if (vn < 0) ba->velocity -= n * vn;
        }
        if (moveB) {
            bb->transform().SetPosition(bb->transform().position() - n * depth * (1.0f - shareA));
            float vn = glm::dot(bb->velocity, -n);
            if (vn < 0) bb->velocity += n * vn;
        }
    }
    if (fresh) {
        Event e{Event::CollisionEnter, pa.collider, pb.collider, {}, {}};
        e.ab = {pb.collider, bb, pb.collider->gameObject(), point, n, va - vb};
        e.ba = {pa.collider, ba, pa.collider->gameObject(), point, -n, vb - va};
        events_.push_back(e);
    }
}

namespace {

// Components that hear about a collider's contacts: its own object's, and its body's object's.
void Listeners(Collider& self, std::vector<Ref<Component>>& out) {
    out.clear();
    GameObject* go = self.gameObject();
    for (auto& c : go->components()) out.push_back(c.get());
    // The body's object is added only when it differs from the collider's own, so no component
    // hears the same contact twice.
    if (Rigidbody* body = self.attachedRigidbody())
        if (body->gameObject() != go)
            for (auto& c : body->gameObject()->components()) out.push_back(c.get());
}

}  // namespace

void PhysicsWorld::DeliverTrigger(Collider& self, Collider& other, bool enter) {
    // Held as refs and looked up again before each call, because a callback may destroy components
    // still waiting for their turn.
    std::vector<Ref<Component>> targets;
    Listeners(self, targets);
    Ref<Collider> otherRef(&other);
    for (auto& r : targets) {
        Component* c = r.Get();
        if (!c || c->IsDestroyed()) continue;
        Collider* o = otherRef.Get();
        // Once the other collider is gone there is nothing to hand to the remaining listeners.
        if (!o || o->IsDestroyed()) return;
        if (enter)
            c->OnTriggerEnter(*o);
        else
            c->OnTriggerExit(*o);
    }
}

void PhysicsWorld::DeliverCollision(Collider& self, const Collision& col) {
    std::vector<Ref<Component>> targets;
    Listeners(self, targets);
    Ref<Collider> otherRef(col.collider);
    for (auto& r : targets) {
        Component* c = r.Get();
        if (!c || c->IsDestroyed()) continue;
        Collider* o = otherRef.Get();
        if (!o || o->IsDestroyed()) return;
        c->OnCollisionEnter(col);
    }
}

void PhysicsWorld::Deliver() {
    if (events_.empty()) return;
    std::vector<Event> events;
    // Swapped out so that the loop walks its own list and events_ is empty for the next step.
    events.swap(events_);
    for (Event& e : events) {
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b || a->IsDestroyed() || b->IsDestroyed()) continue;  // the other side died meanwhile
        switch (e.kind) {
            case Event::TriggerEnter:
            case Event::TriggerExit: {
                bool enter = e.kind == Event::TriggerEnter;
                DeliverTrigger(*a, *b, enter);
                // The first side's callbacks may have destroyed either collider, so both are
                // looked up again before the second side is told.
                if ((a = e.a.Get()) && (b = e.b.Get()) && !b->IsDestroyed() && !a->IsDestroyed())
                    DeliverTrigger(*b, *a, enter);
                break;
            }
            case Event::CollisionEnter:
                DeliverCollision(*a, e.ab);
                // The same check as for triggers, before b hears its own view of the contact.
                if ((a = e.a.Get()) && (b = e.b.Get()) && !b->IsDestroyed() && !a->IsDestroyed())
                    DeliverCollision(*b, e.ba);
                break;
        }
    }
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& dirIn, float maxDistance, RaycastHit& hit,
                           bool hitTriggers) {
    float len = glm::length(dirIn);
    // A direction without length, or one that is not finite, counts as a miss.
    if (len < 1e-9f || !IsFinite(len)) return false;
    Vec3 dir = dirIn / len;
    // A negative maxDistance means no limit.
    float maxD = maxDistance < 0 ? std::numeric_limits<float>::max() : maxDistance;
    scratch_.clear();
    grid_.QueryRay(origin, dir, maxD, scratch_);
    // The grid holds only scenery, so the colliders with a body are all added as candidates.
    for (int32_t id : bodyProxies_) scratch_.push_back(id);
    float best = maxD;
    int32_t bestId = -1;
    Vec3 bestNormal(0, 1, 0);
    for (int32_t id : scratch_) {
        if (!Alive(id)) continue;
        Collider* c = proxies_[id].collider;
        if (!c->gameObject()->activeInHierarchy() || (c->isTrigger && !hitTriggers)) continue;
        float d;
        Vec3 n;
        // best is also passed as the ray's length, so each hit shortens the search. The first hit
        // is taken even at exactly the maximum distance, and later ones only when strictly nearer.
        if (ShapeQueries::Ray(c->Shape(), origin, dir, best, &d, &n) && (bestId < 0 || d < best)) {
            best = d;
            bestId = id;
            bestNormal = n;
        }
    }
    // On a miss, hit keeps whatever the caller had in it.
    if (bestId < 0) return false;
    Collider* c = proxies_[bestId].collider;
    hit.collider = c;
    hit.gameObject = c->gameObject();
    hit.tag = c->gameObject()->tag;
    hit.name = c->gameObject()->name;
    hit.distance = best;
    hit.point = origin + dir * best;
    hit.normal = bestNormal;
    return true;
}

}  // namespace lumo
