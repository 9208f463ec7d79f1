/*
 * Runs delayed calls and coroutines on behalf of owner objects, driven by Time::time and
 * Time::frameCount. A co_await records its condition in the coroutine's promise; Tick runs the due
 * calls, then passes over the routines, where Step checks that condition through Ready and resumes
 * the innermost coroutine. Cancelling and stopping only set flags, because callbacks may reach the
 * lists while Tick walks them. Tick erases flagged entries after each walk.
 */
#include "platform/scene/scheduler.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/time.h"

namespace lumo {

// The frame is kept besides the time so that even a wait of 0 seconds lasts until a later frame. A
// NaN or infinite duration counts as 0. At time 5, a wait of 2 gives resumeAt 7.
void WaitSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Coroutine::WaitKind::Seconds;
    p.resumeAt = Time::time + (IsFinite(seconds) ? seconds : 0.0f);
    p.frame = Time::frameCount;
}
void WaitNextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = Coroutine::WaitKind::Frame;
    h.promise().frame = Time::frameCount;
}
// Unlike the two waits above, this one can end in the frame it began in, since Ready tests only
// the predicate.
void WaitUntilPred::await_suspend(Coroutine::Handle h) noexcept {
    h.promise().wait = Coroutine::WaitKind::Until;
    h.promise().until = std::move(pred);
    h.promise().frame = Time::frameCount;
}

Scheduler::~Scheduler() {
    for (auto& r : routines_) DestroyRoutine(r);
}

// A null owner or an empty function is ignored. A delay of 0 still does not run fn here; it waits
// for Tick. Only a repeatRate above 0 repeats, so the default of -1 means one call.
void Scheduler::Invoke(const Object* owner, const std::string& name, float delay, std::function<void()> fn,
                       float repeatRate) {
    if (!owner || !fn) return;
    if (!IsFinite(delay) || delay < 0) delay = 0;
    calls_.push_back({owner->GetHandle(), name, Time::time + delay, repeatRate,
                      std::make_shared<std::function<void()>>(std::move(fn))});
}

// Several calls may share an owner and a name, so the search does not stop at the first match.
void Scheduler::CancelInvoke(const Object* owner, const std::string& name) {
    if (!owner) return;
    for (auto& c : calls_)
        if (c.owner == owner->GetHandle() && c.name == name) c.cancelled = true;
}
void Scheduler::CancelAllInvokes(const Object* owner) {
    if (!owner) return;
    for (auto& c : calls_)
        if (c.owner == owner->GetHandle()) c.cancelled = true;
}
bool Scheduler::IsInvoking(const Object* owner, const std::string& name) const {
    if (!owner) return false;
    for (auto& c : calls_)
        if (!c.cancelled && c.owner == owner->GetHandle() && c.name == name) return true;
    return false;
}

// Goes from the innermost child outwards, so a child's frame is gone before that of the parent
// awaiting it. Clearing the stack makes a second call do nothing.
void Scheduler::DestroyRoutine(Routine& r) {
    for (auto it = r.stack.rbegin(); it != r.stack.rend(); ++it)
        if (*it) it->destroy();
    r.stack.clear();
}

// Returns 0 for a null owner or an invalid coroutine; real ids start at 1. A routine that ends
// before its first wait still gets an id, but its entry is already stopped. That entry stays until
// Tick erases it, as erasing here would shift the indices an outer Step or Tick is using.
CoroutineId Scheduler::Start(const Object* owner, Coroutine co) {
    if (!owner || !co.Valid()) return 0;
    CoroutineId id = nextId_++;
    routines_.push_back({id, owner->GetHandle(), {co.Release()}});
    // Like the engine the game was designed on: a routine runs up to its first wait at once.
    size_t index = routines_.size() - 1;
    if (!Step(index)) {
        DestroyRoutine(routines_[index]);
        routines_[index].stopped = true;
    }
    return id;
}

// A routine may stop itself while it is executing, so its frame must survive this call. It runs on
// to its next suspension and is not resumed after that.
void Scheduler::Stop(CoroutineId id) {
    for (auto& r : routines_)
        if (r.id == id) r.stopped = true;
}
void Scheduler::StopAll(const Object* owner) {
    if (!owner) return;
    for (auto& r : routines_)
        if (r.owner == owner->GetHandle()) r.stopped = true;
}
bool Scheduler::IsRunning(CoroutineId id) const {
    for (auto& r : routines_)
        if (r.id == id) return !r.stopped && !r.stack.empty();
    return false;
}
size_t Scheduler::RunningCount() const {
    size_t n = 0;
    for (auto& r : routines_)
        if (!r.stopped && !r.stack.empty()) ++n;
    return n;
}

bool Scheduler::Ready(Coroutine::promise_type& p) {
    switch (p.wait) {
        case Coroutine::WaitKind::None:
            return true;
        case Coroutine::WaitKind::Seconds:
            return Time::frameCount > p.frame && Time::time >= p.resumeAt;
        case Coroutine::WaitKind::Frame:
            return Time::frameCount > p.frame;
        // An empty predicate counts as true. Step may ask twice in a row when the condition holds,
        // so a predicate should not depend on how often it is called.
        case Coroutine::WaitKind::Until:
            return !p.until || p.until();
        case Coroutine::WaitKind::Child:
            return false;
    }
    return true;
}

bool Scheduler::Step(size_t index) {
    // Guard against a routine that never waits spinning forever inside one frame.
    for (int guard = 0; guard < 10000; ++guard) {
        Routine& r = routines_[index];
        if (r.stopped || r.stack.empty()) return false;
        if (!HandleTable::Alive(r.owner)) return false;
        Coroutine::Handle top = r.stack.back();
        auto& p = top.promise();
        // When P awaits C, the exchange moves C onto the stack and leaves p.child empty. Once C
        // ends and is popped, P is still marked Child but has no child left, which is how this
        // block knows that P can go on.
        if (p.wait == Coroutine::WaitKind::Child) {
            if (p.child) {
                r.stack.push_back(std::exchange(p.child, {}));
                continue;
            }
            p.wait = Coroutine::WaitKind::None;  // the child finished
        }
        if (!Ready(p)) return true;
        // Cleared before resuming, because the coroutine records its next wait during resume and a
        // later reset would erase it.
        p.wait = Coroutine::WaitKind::None;
        p.until = nullptr;
        top.resume();
        Routine& r2 = routines_[index];  // resume may start routines and move the vector
        if (top.done()) {
            if (top.promise().failed) LogError("a routine stopped on an exception");
            top.destroy();
            r2.stack.pop_back();
            if (r2.stack.empty()) return false;
            continue;  // the parent goes on in the same frame
        }
        if (top.promise().wait == Coroutine::WaitKind::Child) continue;
        // A condition that already holds goes on in this frame; the guard still counts it.
        if (top.promise().wait == Coroutine::WaitKind::Until && Ready(top.promise())) continue;
        return true;
    }
    LogWarn("a routine did not wait in 10000 steps; stopping it");
    return false;
}

void Scheduler::Tick() {
    ++ticking_;
    // Timed calls that are due, in the order they were made; calls added meanwhile wait a tick.
    size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || calls_[i].at > Time::time) continue;
        if (!HandleTable::Alive(calls_[i].owner)) {
            calls_[i].cancelled = true;
            continue;
        }
        // Held here: the call may add timed calls (moving calls_) or cancel itself.
        std::shared_ptr<std::function<void()>> fn = calls_[i].fn;
        // Settled before the call, so IsInvoking is already false inside a one-shot's own
        // function. The period is added to the due time, not to the current time, so lateness does
        // not build up: due at 1.0 with period 0.5 and run at 1.7, the call is next due at 1.5 and
        // runs again on the next tick.
        if (calls_[i].repeat > 0)
            calls_[i].at += calls_[i].repeat;
        else
            calls_[i].cancelled = true;
        (*fn)();
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const TimedCall& c) { return c.cancelled; }),
                 calls_.end());

    // Counted after the timed calls, so routines they started are visited too; the frame check in
    // Ready keeps their time and frame waits from ending in this same frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].stopped) continue;
        if (!Step(i)) routines_[i].stopped = true;
    }
    // Frames are destroyed only after the pass, when none of its routines is still executing.
    for (auto& r : routines_)
        if (r.stopped) DestroyRoutine(r);
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const Routine& r) { return r.stopped; }),
        routines_.end());
    --ticking_;
}

}  // namespace lumo
