#pragma once
#include <cstdint>
#include <vector>

namespace lumo {

// Generational handles. Every engine object takes a slot; destroying it bumps the slot's
// generation, so every Ref to it reads as none from then on, and a reused slot is never confused
// with the old object.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const Handle&) const = default;
};

class HandleTable {
  public:
    static Handle Acquire(void* object);
    static void Release(Handle h);
    // Hot: every Ref read and every listener of every raise comes through here.
    static void* Resolve(Handle h) {
        if (h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        // A generation of 0 is never stored, so the empty handle never matches.
        return s.generation == h.generation ? s.object : nullptr;
    }
    static bool Alive(Handle h) { return Resolve(h) != nullptr; }

  private:
    struct Slot {
        void* object = nullptr;
        uint32_t generation = 1;
    };
    // Plain static members rather than function-local statics: no initialisation guard on the hot
    // path. Both start empty (constant-initialised); slot 0 is claimed on first use and never
    // handed out, so a zero handle never names a live object.
    static inline std::vector<Slot> slots_;
    static inline std::vector<uint32_t> freeList_;
};

// Base of everything a Ref can point at.
class Object {
  public:
    Object() : handle_(HandleTable::Acquire(this)) {}
    virtual ~Object() { HandleTable::Release(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Handle GetHandle() const { return handle_; }

  private:
    Handle handle_;
};

// A weak reference that reads as none once the object is gone.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), handle_(p ? static_cast<const Object*>(p)->GetHandle() : Handle{}) {}
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return HandleTable::Alive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    Handle GetHandle() const { return handle_; }
    void Reset() { *this = Ref(); }

  private:
    T* ptr_ = nullptr;
    Handle handle_{};
};

template <typename T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace lumo
