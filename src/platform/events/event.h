#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/ref.h"

namespace lumo {

// The hub primitive. Listeners are called in the order they were added; a raise calls the
// listeners present when it began (ones added meanwhile wait for the next raise, ones removed
// meanwhile still hear this one); a listener whose owner has been destroyed is skipped and dropped.
template <typename... Args>
class Event {
  public:
    using Callback = std::function<void(Args...)>;

    // owner may be null for listeners that live as long as the event.
    void Add(const Object* owner, Callback fn) {
        Listener l{owner ? owner->GetHandle() : Handle{}, owner != nullptr, 0, std::move(fn)};
        // While a raise runs, the list it walks must not move under the callback being called, so a
        // listener added then waits in its own allocation until the outermost raise is over.
        if (depth_ > 0)
            lateListeners_.push_back(std::make_unique<Listener>(std::move(l)));
        else
            listeners_.push_back(std::move(l));
    }
    void Remove(const Object* owner) {
        if (!owner) return;
        Handle h = owner->GetHandle();
        ForEach([&](Listener& l) {
            if (l.owned && l.owner == h && !l.removedAt) l.removedAt = Mark();
        });
        Compact();
    }
    void RemoveAll() {
        ForEach([&](Listener& l) {
            if (!l.removedAt) l.removedAt = Mark();
        });
        Compact();
    }

    void Invoke(Args... args) {
        uint64_t start = ++serial_;
        // Counted now: listeners added by the callbacks below are not part of this raise.
        size_t count = listeners_.size();
        size_t lateCount = lateListeners_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i) Call(listeners_[i], start, args...);
        for (size_t i = 0; i < lateCount; ++i) Call(*lateListeners_[i], start, args...);
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t n = 0;
        auto live = [](const Listener& l) {
            return !l.removedAt && (!l.owned || HandleTable::Alive(l.owner));
        };
        for (const Listener& l : listeners_) n += live(l);
        for (const auto& l : lateListeners_) n += live(*l);
        return n;
    }

  private:
    struct Listener {
        Handle owner;
        bool owned;
        uint64_t removedAt;
        Callback fn;
    };
    void Call(Listener& l, uint64_t start, Args&... args) {
        if (l.removedAt && l.removedAt < start) return;
        if (l.owned && !HandleTable::Alive(l.owner)) {
            if (!l.removedAt) l.removedAt = Mark();
            return;
        }
        l.fn(args...);
    }
    template <typename Fn>
    void ForEach(Fn fn) {
        for (Listener& l : listeners_) fn(l);
        for (auto& l : lateListeners_) fn(*l);
    }
    uint64_t Mark() {
        dirty_ = true;
        return serial_ == 0 ? 1 : serial_;
    }
    // Only between raises: drops removed listeners and moves late ones into the main list.
    void Compact() {
        if (depth_ > 0) return;
        if (!lateListeners_.empty()) {
            for (auto& l : lateListeners_) listeners_.push_back(std::move(*l));
            lateListeners_.clear();
        }
        if (!dirty_) return;
        dirty_ = false;
        size_t w = 0;
        for (size_t r = 0; r < listeners_.size(); ++r) {
            if (listeners_[r].removedAt) continue;
            if (w != r) listeners_[w] = std::move(listeners_[r]);
            ++w;
        }
        listeners_.erase(listeners_.begin() + std::ptrdiff_t(w), listeners_.end());
    }
    std::vector<Listener> listeners_;
    std::vector<std::unique_ptr<Listener>> lateListeners_;
    uint64_t serial_ = 0;
    int depth_ = 0;
    bool dirty_ = false;  // some listener is marked removed
};

}  // namespace lumo
