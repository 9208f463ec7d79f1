#pragma once
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/coroutine.h"

namespace lumo {

// The return type of a routine: `Coroutine Blink() { co_await Wait(0.5f); ... }`.
// Started with Component::StartCoroutine, which owns it from then on. A routine may await
// another routine, which then runs to its end first.
class Coroutine {
  public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    enum class WaitKind { None, Seconds, Frame, Until, Child };
    struct promise_type {
        WaitKind wait = WaitKind::None;
        float resumeAt = 0;   // game time for Seconds
        long long frame = 0;  // frame number the wait was started in
        std::function<bool()> until;
        Handle child;

        Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failed = true; }
        bool failed = false;
    };

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return bool(h_); }

    // Awaiting a routine inside a routine runs it to completion first.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = Release();
    }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntilPred {
    std::function<bool()> pred;
    // Always suspends, so a loop over a condition that holds is caught by the scheduler's guard
    // instead of spinning inside one resume; a condition that holds still goes on in the same frame.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Waits in game time (scaled); a wait of 0 or less still yields until the next frame.
inline WaitSeconds Wait(float seconds) {
    return {seconds};
}
inline WaitNextFrame NextFrame() {
    return {};
}
inline WaitUntilPred WaitUntil(std::function<bool()> pred) {
    return {std::move(pred)};
}

}  // namespace lumo
