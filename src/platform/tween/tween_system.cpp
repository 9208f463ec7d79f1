/*
 * Runs the tweens of a scene: it holds their states in reusable slots, steps them by scaled or
 * unscaled time, and writes eased values through a transform or a setter. Create hands out a slot,
 * and each Advance takes it through delay, Begin (start value read), Apply per step and ApplyFinal
 * at the end. Ending a tween only marks it killed. Compact later drops it from active_ and Free
 * recycles the slot, but not while stepping_ is above zero, so callbacks may start or kill tweens
 * in the middle of a pass without shifting the list being walked.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/rng.h"
#include "platform/core/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace lumo {
namespace {

bool Finite(float v) {
    return std::isfinite(v);
}

bool IsRotation(TweenProp p) {
    return p == TweenProp::Rotation || p == TweenProp::LocalRotation;
}

// Swings that start towards the punch, shrink linearly to nothing and end exactly on zero.
Vec3 PunchOffset(const Vec3& punch, float p, int vibrato, float elasticity) {
    // Zero outside the open range also covers eases that overshoot, since p is the eased progress
    // and can pass 0 or 1.
    if (p <= 0.0f || p >= 1.0f) return Vec3(0);
    float v = static_cast<float>(std::max(1, vibrato));
    // With vibrato 10 the first peak is at p = 0.025, where the envelope is 0.975 / 0.975 = 1. The
    // first swing back, at p = 0.075, reaches about 0.95 of the punch times elasticity.
    float wave = std::sin(2.0f * kPi * v * p);
    if (wave < 0.0f) wave *= elasticity;
    // Scaled so the first swing reaches the full punch.
    float envelope = (1.0f - p) / (1.0f - 1.0f / (4.0f * v));
    return punch * (wave * envelope);
}

Vec3 ShakeOffset(const std::vector<Vec3>& points, float p) {
    // Treats the points as evenly spaced in p and blends linearly between neighbours: with 5
    // points, p = 0.6 gives x = 2.4, so 40% of the way from point 2 to point 3.
    if (points.size() < 2 || p <= 0.0f || p >= 1.0f) return Vec3(0);
    float x = p * static_cast<float>(points.size() - 1);
    size_t i = static_cast<size_t>(x);
    // Rounding can lift x to the last index for p just under 1; without this the read of i + 1
    // would run past the end.
    if (i + 1 >= points.size()) return points.back();
    float f = x - static_cast<float>(i);
    return points[i] + (points[i + 1] - points[i]) * f;
}

Vec3 RandomDirection(Rng& rng) {
    // Very short vectors are drawn again because dividing by a length near zero gives an
    // unreliable direction. The tries are bounded, with the x axis as fallback.
    for (int tries = 0; tries < 8; ++tries) {
        Vec3 v(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f));
        float len = glm::length(v);
        if (len > 0.1f) return v / len;
    }
    return Vec3(1, 0, 0);
}

void MakeShakePoints(TweenState& s) {
    // Capped: a wild vibrato or a very long shake must not ask for millions of points (or overflow
    // the count); past a few thousand the eye cannot tell the difference anyway.
    constexpr float kMaxSegments = 4096.0f;
    // Vibrato 10 over 0.5 s wants 5 segments: 6 points, the first and last zero, and four random
    // ones faded by 0.8, 0.6, 0.4 and 0.2. The lower limit of 2 leaves at least one point between
    // the two zeros.
    float wanted = static_cast<float>(s.vibrato) * s.duration;
    int segments = Finite(wanted) ? static_cast<int>(std::lround(Clamp(wanted, 2.0f, kMaxSegments))) : 2;
    s.shakePoints.clear();
    s.shakePoints.reserve(static_cast<size_t>(segments) + 1);
    s.shakePoints.push_back(Vec3(0));
    Rng& rng = Rng::Game();
    float spread = Clamp(s.randomness, 0.0f, 180.0f);
    Vec3 dir = RandomDirection(rng);
    for (int i = 1; i < segments; ++i) {
        if (i > 1) {
            // Roughly back the other way, so the shake reads as a shake and not a drift.
            Quat turn = QuatFromEuler(
                Vec3(rng.Range(-spread, spread), rng.Range(-spread, spread), rng.Range(-spread, spread)));
            // With a spread of 0 the turn is the identity and the direction simply flips each
            // time. Normalizing keeps rounding errors from building up over thousands of points.
            dir = glm::normalize(turn * -dir);
        }
        float fade = s.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(segments) : 1.0f;
        s.shakePoints.push_back(dir * s.strength * fade);
    }
    s.shakePoints.push_back(Vec3(0));
}

}  // namespace

TweenSystem::TweenSystem(Scene& scene) {
    order = 0;
}
TweenSystem::~TweenSystem() = default;

// Picks the scene of the target, falling back to the current scene for a null target, a component
// without a game object or any other kind of object. Returns null when there is no scene at all,
// so callers must check.
TweenSystem* TweenSystem::For(const Object* target, bool create) {
    Scene* scene = nullptr;
    if (target) {
        if (auto* go = dynamic_cast<const GameObject*>(target)) {
            scene = &go->scene();
        } else if (auto* c = dynamic_cast<const Component*>(target)) {
            if (c->gameObject()) scene = &c->scene();
        }
    }
    if (!scene) scene = Scene::Current();
    if (!scene) return nullptr;
    return create ? &scene->System<TweenSystem>() : scene->FindSystem<TweenSystem>();
}

Tween TweenSystem::Create(TweenState*& state) {
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenState& s = slots_[slot];
    uint32_t generation = s.generation;
    std::vector<Vec3> points = std::move(s.shakePoints);  // keep the capacity
    s = TweenState{};
    // The generation must survive the reset: it is what tells handles to the slot's earlier tweens
    // apart from the new one.
    s.generation = generation;
    s.shakePoints = std::move(points);
    s.shakePoints.clear();
    s.inUse = true;
    // Appending here, with Compact keeping the order, means tweens step in the order they were
    // created. The caller fills in the state before the first step.
    active_.push_back(slot);
    state = &s;
    return Tween(this, slot, generation);
}

TweenState* TweenSystem::Resolve(uint32_t slot, uint32_t generation) {
    if (slot >= slots_.size()) return nullptr;
    TweenState& s = slots_[slot];
    // A killed tween already counts as ended although its slot is not yet freed, so a handle used
    // inside its own OnComplete resolves to nothing.
    if (!s.inUse || s.killed || s.generation != generation) return nullptr;
    return &s;
}

bool TweenSystem::TargetAlive(const TweenState& s) const {
    return !s.hasTarget || HandleTable::Alive(s.target);
}

void TweenSystem::OnTweens(float dt) {
    Advance(dt, Time::unscaledDeltaTime);
}

void TweenSystem::Advance(float dt, float unscaledDt) {
    // A NaN, infinite or negative step becomes zero, as it would otherwise stay in elapsed and
    // spoil later steps.
    if (!Finite(dt) || dt < 0.0f) dt = 0.0f;
    if (!Finite(unscaledDt) || unscaledDt < 0.0f) unscaledDt = 0.0f;
    ++stepping_;
    // Tweens started by callbacks during this pass join the list but wait for the next frame.
    size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = active_[i];
        Step(slot, slots_[slot].unscaled ? unscaledDt : dt);
    }
    --stepping_;
    Compact();
}

void TweenSystem::Step(uint32_t slot, float dt) {
    TweenState& s = slots_[slot];
    // An earlier callback in the same pass may have killed this tween while its entry is still in
    // the list.
    if (!s.inUse || s.killed) return;
    if (!TargetAlive(s)) {
        // The target is gone: the tween goes with it, without its callbacks.
        s.killed = true;
        dirty_ = true;
        return;
    }
    if (s.delayLeft > 0.0f) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0.0f) return;
        // A delay of 0.1 s met by a 0.15 s step leaves 0.05 s for the tween itself, so chained
        // timings do not drift by a frame. The delay is spent once and not repeated per loop.
        dt = -s.delayLeft;  // the part of the frame after the delay ran out
        s.delayLeft = 0.0f;
    }
    if (!s.started) {
        Begin(s);
        s.started = true;
    }
    // A tween without duration ends on its first step after the delay, even when set to loop for
    // ever, and the division by duration below is never reached.
    bool finished = s.duration <= 0.0f;
    if (!finished) {
        s.elapsed += dt;
        if (s.elapsed >= s.duration) {
            bool forever = s.loops < 0;
            // Plays still to come after the current one. With 3 loops of 0.5 s and elapsed 1.2,
            // two passes lead to loop 2 with 0.2 s left over; at 1.6 the passes are limited to 2,
            // the 0.6 s left exceeds the duration and the tween finishes.
            int left = forever ? 0 : s.loops - 1 - s.loop;
            if (forever || left > 0) {
                // Whole loops passed this step; a huge step on a tiny duration is capped rather than
                // overflowing or spinning.
                double ratio = std::floor(double(s.elapsed) / double(s.duration));
                int passes = static_cast<int>(std::min(ratio, 1e6));
                if (!forever) passes = std::min(passes, left);
                if (passes > 0) {
                    if (s.kind == TweenKind::Value && s.loopType == LoopType::Incremental) {
                        // Moves both ends on by whole loops: 0 to 10 after two passes becomes 20
                        // to 30. Rotations cannot be scaled like this, so the same turn dq is
                        // multiplied in once per pass.
                        Vec4 delta = (s.to - s.from) * static_cast<float>(passes);
                        s.from += delta;
                        s.to += delta;
                        Quat dq = s.qTo * glm::inverse(s.qFrom);
                        for (int k = 0; k < passes && k < 1000; ++k) {
                            s.qFrom = s.qTo;
                            s.qTo = glm::normalize(dq * s.qTo);
                        }
                    }
                    s.loop += passes;
                    if (s.loop > (1 << 28)) s.loop %= 2;  // only its parity matters for ever after
                    s.elapsed -= s.duration * static_cast<float>(passes);
                }
                bool loopsLeft = forever || s.loop + 1 < s.loops;
                // The cap on passes or float rounding can leave a full duration or more in
                // elapsed, which would end a tween that still has loops to play.
                if (loopsLeft && s.elapsed >= s.duration) s.elapsed = std::fmod(s.elapsed, s.duration);
            }
            finished = s.elapsed >= s.duration;
        }
    }
    if (finished) {
        ApplyFinal(s);
        s.killed = true;
        dirty_ = true;
        // The slot is not reused before the end of this pass, so calling in place is safe.
        TweenCallback done = std::move(s.onComplete);
        if (s.onUpdate) s.onUpdate();
        if (done) done();
        return;
    }
    Apply(s, s.elapsed / s.duration);
    if (s.onUpdate) s.onUpdate();
}

// Reads the start value and works out the end from it. It runs when the delay is over, or from End
// when a tween is completed before it started, as a relative end cannot be known without the
// start.
void TweenSystem::Begin(TweenState& s) {
    if (s.prop == TweenProp::None || s.badEnd) return;
    if (s.kind == TweenKind::Value && IsRotation(s.prop) && s.rotateMode == RotateMode::Shortest) {
        s.qFrom = s.prop == TweenProp::Rotation ? s.transform->rotation() : s.transform->localRotation();
        Quat end = QuatFromEuler(Vec3(s.end));
        // Multiplying on the right applies the offset about the object's own axes at the start
        // orientation.
        s.qTo = s.relative ? glm::normalize(s.qFrom * end) : end;
        return;
    }
    // Punches and shakes turn away from this quaternion and return to it exactly, with no round
    // trip through Euler angles.
    if (IsRotation(s.prop))
        s.qFrom = s.prop == TweenProp::Rotation ? s.transform->rotation() : s.transform->localRotation();
    s.from = Read(s);
    s.to = s.relative ? s.from + s.end : s.end;
    if (s.kind == TweenKind::Shake) MakeShakePoints(s);
}

// Single-axis properties travel in x, whatever the axis, and Write takes them from x again.
Vec4 TweenSystem::Read(const TweenState& s) const {
    Transform* t = s.transform;
    switch (s.prop) {
        case TweenProp::Custom:
            return s.get ? s.get() : Vec4(0);
        case TweenProp::Position:
            return Vec4(t->position(), 0);
        case TweenProp::LocalPosition:
            return Vec4(t->localPosition(), 0);
        case TweenProp::PositionAxis:
            return Vec4(t->position()[s.axis], 0, 0, 0);
        case TweenProp::LocalPositionAxis:
            return Vec4(t->localPosition()[s.axis], 0, 0, 0);
        case TweenProp::Rotation:
            return Vec4(t->eulerAngles(), 0);
        case TweenProp::LocalRotation:
            return Vec4(t->localEulerAngles(), 0);
        case TweenProp::Scale:
            return Vec4(t->localScale(), 0);
        case TweenProp::ScaleAxis:
            return Vec4(t->localScale()[s.axis], 0, 0, 0);
        case TweenProp::None:
            break;
    }
    return Vec4(0);
}

void TweenSystem::Write(TweenState& s, const Vec4& v, const Quat* q) {
    Transform* t = s.transform;
    switch (s.prop) {
        case TweenProp::Custom:
            if (s.set) s.set(v);
            break;
        case TweenProp::Position:
            t->SetPosition(Vec3(v));
            break;
        case TweenProp::LocalPosition:
            t->SetLocalPosition(Vec3(v));
            break;
        case TweenProp::PositionAxis: {
            // The position is read afresh on every write, so separate tweens on x and y, or other
            // code moving the object, do not overwrite each other's axes.
            Vec3 p = t->position();
            p[s.axis] = v.x;
            t->SetPosition(p);
            break;
        }
        case TweenProp::LocalPositionAxis: {
            Vec3 p = t->localPosition();
            p[s.axis] = v.x;
            t->SetLocalPosition(p);
            break;
        }
        case TweenProp::Rotation:
            if (q)
                t->SetRotation(*q);
            else
                t->SetEulerAngles(Vec3(v));
            break;
        case TweenProp::LocalRotation:
            if (q)
                t->SetLocalRotation(*q);
            else
                t->SetLocalEulerAngles(Vec3(v));
            break;
        case TweenProp::Scale:
            t->SetLocalScale(Vec3(v));
            break;
        case TweenProp::ScaleAxis: {
            Vec3 sc = t->localScale();
            sc[s.axis] = v.x;
            t->SetLocalScale(sc);
            break;
        }
        case TweenProp::None:
            break;
    }
}

void TweenSystem::Apply(TweenState& s, float progress) {
    if (s.prop == TweenProp::None || s.badEnd) return;
    if (s.kind == TweenKind::Value) {
        // Odd Yoyo loops run the curve in reverse: progress 0.25 is eased as 0.75, so the way back
        // mirrors the way out instead of easing afresh.
        bool backward = s.loopType == LoopType::Yoyo && (s.loop % 2) == 1;
        float e = EaseValue(s.ease, backward ? 1.0f - progress : progress, s.easeParam);
        if (IsRotation(s.prop) && s.rotateMode == RotateMode::Shortest) {
            Quat q = glm::slerp(s.qFrom, s.qTo, e);
            Write(s, Vec4(0), &q);
        } else {
            Write(s, s.from + (s.to - s.from) * e, nullptr);
        }
        return;
    }
    float e = EaseValue(s.ease, progress, s.easeParam);
    Vec3 offset = s.kind == TweenKind::Punch ? PunchOffset(s.strength, e, s.vibrato, s.elasticity)
                                             : ShakeOffset(s.shakePoints, e);
    if (IsRotation(s.prop)) {
        // A world rotation takes the offset on the left, about world axes; a local one takes it on
        // the right, about the object's own axes.
        Quat q = s.prop == TweenProp::Rotation ? glm::normalize(QuatFromEuler(offset) * s.qFrom)
                                               : glm::normalize(s.qFrom * QuatFromEuler(offset));
        Write(s, Vec4(0), &q);
    } else {
        Write(s, s.from + Vec4(offset, 0), nullptr);
    }
}

void TweenSystem::ApplyFinal(TweenState& s) {
    if (s.prop == TweenProp::None || s.badEnd) return;
    if (s.kind != TweenKind::Value) {
        // Punches and shakes come back to where they began.
        if (IsRotation(s.prop))
            Write(s, Vec4(0), &s.qFrom);
        else
            Write(s, s.from, nullptr);
        return;
    }
    // An endless tween ends at its current loop, others at their last planned one. Yoyo with 2
    // loops therefore finishes on loop 1, which is backward, and lands on the start value.
    int last = s.loops < 0 ? s.loop : s.loops - 1;
    if (s.loopType == LoopType::Incremental && last > s.loop) {
        int ahead = last - s.loop;
        // The step must be taken before from and to move. Completing a 0 to 10 tween with 3 loops
        // during loop 0 goes 2 ahead, to 20 and 30, and ends on 30.
        Vec4 delta = s.to - s.from;
        s.from += delta * static_cast<float>(ahead);
        s.to += delta * static_cast<float>(ahead);
        Quat dq = s.qTo * glm::inverse(s.qFrom);
        for (int k = 0; k < ahead && k < 10000; ++k) {
            s.qFrom = s.qTo;
            s.qTo = glm::normalize(dq * s.qTo);
        }
    }
    s.loop = last;
    Apply(s, 1.0f);
}

void TweenSystem::End(uint32_t slot, bool complete) {
    if (slot >= slots_.size()) return;
    TweenState& s = slots_[slot];
    if (!s.inUse || s.killed) return;
    // Marked before any setter or callback runs, so a nested Kill of the same tween returns early
    // and cannot complete it twice.
    s.killed = true;
    dirty_ = true;
    if (complete && TargetAlive(s)) {
        if (!s.started) {
            Begin(s);
            s.started = true;
        }
        ApplyFinal(s);
        TweenCallback done = std::move(s.onComplete);
        if (done) {
            // Holding stepping_ up keeps a Kill made inside the callback from freeing slots, this
            // one included, until the callback has returned.
            ++stepping_;
            done();
            --stepping_;
        }
    }
    Compact();
}

int TweenSystem::Kill(Handle target, bool complete) {
    if (target.generation == 0) return 0;
    int n = 0;
    ++stepping_;
    // The count is taken up front, so tweens started by completion callbacks survive this call.
    // Tweens ended by such a callback rather than by this loop are not counted in the result.
    size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = active_[i];
        const TweenState& s = slots_[slot];
        if (s.inUse && !s.killed && s.hasTarget && s.target == target) {
            End(slot, complete);
            ++n;
        }
    }
    --stepping_;
    Compact();
    return n;
}

int TweenSystem::KillAll(bool complete) {
    int n = 0;
    ++stepping_;
    size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t slot = active_[i];
        if (slots_[slot].inUse && !slots_[slot].killed) {
            End(slot, complete);
            ++n;
        }
    }
    --stepping_;
    Compact();
    return n;
}

bool TweenSystem::IsTweening(Handle target) const {
    if (target.generation == 0) return false;
    for (uint32_t slot : active_) {
        const TweenState& s = slots_[slot];
        if (s.inUse && !s.killed && s.hasTarget && s.target == target) return true;
    }
    return false;
}

int TweenSystem::Count() const {
    int n = 0;
    for (uint32_t slot : active_)
        if (slots_[slot].inUse && !slots_[slot].killed) ++n;
    return n;
}

void TweenSystem::Free(uint32_t slot) {
    TweenState& s = slots_[slot];
    s.inUse = false;
    s.killed = false;
    // The new generation makes old handles stale. Zero is skipped on wrap-around because a default
    // Tween handle carries it.
    s.generation = s.generation + 1 == 0 ? 1 : s.generation + 1;
    // Clearing the functions releases whatever they captured now, not when the slot is next used.
    // The shake points stay, for Create to reuse their memory.
    s.get = nullptr;
    s.set = nullptr;
    s.onComplete = nullptr;
    s.onUpdate = nullptr;
    s.transform = nullptr;
    free_.push_back(slot);
}

void TweenSystem::Compact() {
    // Nested calls do nothing and leave dirty_ set, so the outermost pass does the cleaning once
    // its own loop is over.
    if (stepping_ > 0 || !dirty_) return;
    dirty_ = false;
    size_t w = 0;
    for (size_t r = 0; r < active_.size(); ++r) {
        uint32_t slot = active_[r];
        if (slots_[slot].killed) {
            Free(slot);
            continue;
        }
        // Survivors slide down in order: with slot 7 killed, 4, 7, 2 becomes 4, 2. The write index
        // never passes the read index, so no unread entry is lost.
        active_[w++] = slot;
    }
    active_.resize(w);
}

}  // namespace lumo
