#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/coroutine_task.h"

namespace lumo {

using CoroutineId = uint64_t;

// Timed calls by name and routines, both owned by a component. Runs once a frame after Update.
class Scheduler {
  public:
    ~Scheduler();

    void Invoke(const Object* owner, const std::string& name, float delay, std::function<void()> fn,
                float repeatRate = -1.0f);
    void CancelInvoke(const Object* owner, const std::string& name);
    void CancelAllInvokes(const Object* owner);
    bool IsInvoking(const Object* owner, const std::string& name) const;

    CoroutineId Start(const Object* owner, Coroutine co);
    void Stop(CoroutineId id);
    void StopAll(const Object* owner);
    bool IsRunning(CoroutineId id) const;
    size_t RunningCount() const;

    void Tick();

  private:
    struct TimedCall {
        Handle owner;
        std::string name;
        float at;
        float repeat;
        // Shared so a repeating call can be run without copying its closure every time.
        std::shared_ptr<std::function<void()>> fn;
        bool cancelled = false;
    };
    struct Routine {
        CoroutineId id;
        Handle owner;
        std::vector<Coroutine::Handle> stack;
        bool stopped = false;
    };
    // Runs a routine until it waits; returns false when it has finished.
    bool Step(size_t index);
    static bool Ready(Coroutine::promise_type& p);
    static void DestroyRoutine(Routine& r);

    std::vector<TimedCall> calls_;
    std::vector<Routine> routines_;
    CoroutineId nextId_ = 1;
    int ticking_ = 0;
};

}  // namespace lumo
