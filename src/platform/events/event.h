#pragma once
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
        listeners_.push_back(std::make_unique<Listener>(
            Listener{owner ? owner->GetHandle() : Handle{}, owner != nullptr, 0, std::move(fn)}));
    }
    void Remove(const Object* owner) {
        if (!owner) return;
        Handle h = owner->GetHandle();
        for (auto& l : listeners_)
            if (l->owned && l->owner == h && !l->removedAt) l->removedAt = Mark();
        Compact();
    }
    void RemoveAll() {
        for (auto& l : listeners_)
            if (!l->removedAt) l->removedAt = Mark();
        Compact();
    }

    void Invoke(Args... args) {
        uint64_t start = ++serial_;
        size_t count = listeners_.size();
        ++depth_;
        for (size_t i = 0; i < count; ++i) {
            // Each listener lives in its own allocation, so it stays put while its callback adds
            // listeners and the list grows.
            Listener& l = *listeners_[i];
            if (l.removedAt && l.removedAt < start) continue;
            if (l.owned && !HandleTable::Alive(l.owner)) {
                if (!l.removedAt) l.removedAt = Mark();
                continue;
            }
            l.fn(args...);
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    size_t Count() const {
        size_t n = 0;
        for (auto& l : listeners_)
            if (!l->removedAt && (!l->owned || HandleTable::Alive(l->owner))) ++n;
        return n;
    }

private:
    struct Listener {
        Handle owner;
        bool owned;
        uint64_t removedAt;
        Callback fn;
    };
    uint64_t Mark() {
        dirty_ = true;
        return serial_ == 0 ? 1 : serial_;
    }
    void Compact() {
        if (depth_ > 0 || !dirty_) return;
        dirty_ = false;
        size_t w = 0;
        for (size_t r = 0; r < listeners_.size(); ++r) {
            if (listeners_[r]->removedAt) continue;
            if (w != r) listeners_[w] = std::move(listeners_[r]);
            ++w;
        }
        if (w != listeners_.size()) listeners_.resize(w);
    }
    std::vector<std::unique_ptr<Listener>> listeners_;
    uint64_t serial_ = 0;
    int depth_ = 0;
    bool dirty_ = false;  // some listener is marked removed
};

}  // namespace lumo
