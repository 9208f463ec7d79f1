#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/scene.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_state.h"

namespace lumo {

// Every tween of one scene (`scene.System<TweenSystem>()`), advanced once a frame in the tween
// phase. Slots are reused, so a steady stream of frames allocates nothing.
class TweenSystem : public SceneSystem, public Object {
  public:
    explicit TweenSystem(Scene& scene);
    ~TweenSystem() override;

    void OnTweens(float dt) override;
    // Advances every tween: scaled ones by dt, unscaled ones by unscaledDt.
    void Advance(float dt, float unscaledDt);

    // A fresh tween in a free slot; the caller fills it in through the returned state.
    Tween Create(TweenState*& state);
    TweenState* Resolve(uint32_t slot, uint32_t generation);

    int Kill(Handle target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(Handle target) const;
    // Running tweens (not yet ended).
    int Count() const;

    // The system a tween of target belongs to: the target's own scene for scene objects, otherwise
    // the current scene. Null when there is no scene.
    static TweenSystem* For(const Object* target, bool create);

    // Ends one tween (jumping to its end first when complete).
    void End(uint32_t slot, bool complete);

  private:
    void Step(uint32_t slot, float dt);
    void Begin(TweenState& s);
    void Apply(TweenState& s, float progress);
    void ApplyFinal(TweenState& s);
    Vec4 Read(const TweenState& s) const;
    void Write(TweenState& s, const Vec4& v, const Quat* q);
    void Free(uint32_t slot);
    void Compact();
    bool TargetAlive(const TweenState& s) const;

    std::deque<TweenState> slots_;  // a deque, so callbacks that start tweens never move a running one
    std::vector<uint32_t> active_;  // slots in start order
    std::vector<uint32_t> free_;
    int stepping_ = 0;
    bool dirty_ = false;
};

}  // namespace lumo
