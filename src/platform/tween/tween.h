#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace lumo {

class CanvasGroup;
class Image;
class Slider;
class Transform;
class TweenSystem;
struct TweenState;

// How a tween with more than one loop starts each next loop.
enum class LoopType {
    Restart,      // jump back to the start value
    Yoyo,         // play backwards, then forwards again
    Incremental,  // carry on from where the last loop ended
};

// How a rotation tween reaches its end angles.
enum class RotateMode {
    Shortest,  // the short way round to the end orientation (never more than 180 degrees)
    Euler,     // angle by angle, so 360 about an axis is a full spin
};

using TweenCallback = std::function<void()>;

// A handle to one running tween. Made by the factories below, configured by chaining
// (`Tween::Move(t, end, 0.3f).SetDelay(0.1f).SetEase(Ease::OutBack).OnComplete(fn)`), and safe to
// keep: once the tween has ended, every call on the handle does nothing.
//
// A tween reads its start value when it actually starts (after its delay), eases towards its end
// value over its duration in game time (Time::timeScale applies unless SetUpdate(true)), then calls
// OnComplete once and is gone. It belongs to a target object; when the target is destroyed the tween
// quietly dies with it, and Kill / Complete act on every tween of a target at once. Transform tweens
// belong to the transform's GameObject. Tweens advance once a frame after timed calls and routines.
class Tween {
  public:
    Tween() = default;

    Tween& SetDelay(float seconds);
    // param: overshoot for Back, period for Elastic, flash count for the Flash curves.
    Tween& SetEase(Ease ease, float param = 0.0f);
    // By name ("OutQuad"); an unknown name keeps the default ease and says so in the log.
    Tween& SetEase(std::string_view name);
    // loops = total number of plays; -1 repeats for ever. Punches and shakes always restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value instead of an absolute value.
    Tween& SetRelative(bool relative = true);
    // true: advance by real time, ignoring Time::timeScale (menus while the game is paused).
    Tween& SetUpdate(bool unscaled);
    Tween& OnComplete(TweenCallback fn);
    // Called after every step that changed the value.
    Tween& OnUpdate(TweenCallback fn);

    // Stops this tween where it is; with complete, jumps to the end and runs OnComplete first.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    bool IsActive() const;

    // --- Transforms (target: the transform's GameObject) ---
    static Tween Move(Transform& t, const Vec3& end, float duration);
    static Tween LocalMove(Transform& t, const Vec3& end, float duration);
    // One axis of the world or local position (0 x, 1 y, 2 z); the other axes stay free.
    static Tween MoveAxis(Transform& t, int axis, float end, float duration);
    static Tween LocalMoveAxis(Transform& t, int axis, float end, float duration);
    static Tween MoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, end, duration); }
    static Tween MoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, end, duration); }
    static Tween MoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, end, duration); }
    static Tween LocalMoveX(Transform& t, float end, float d) { return LocalMoveAxis(t, 0, end, d); }
    static Tween LocalMoveY(Transform& t, float end, float d) { return LocalMoveAxis(t, 1, end, d); }
    static Tween LocalMoveZ(Transform& t, float end, float d) { return LocalMoveAxis(t, 2, end, d); }
    // End orientation as Euler angles in degrees.
    static Tween Rotate(Transform& t, const Vec3& eulerEnd, float duration,
                        RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotate(Transform& t, const Vec3& eulerEnd, float duration,
                             RotateMode mode = RotateMode::Shortest);
    // Local scale, uniform or per axis.
    static Tween Scale(Transform& t, float end, float duration);
    static Tween Scale(Transform& t, const Vec3& end, float duration);
    static Tween ScaleAxis(Transform& t, int axis, float end, float duration);

    // Punches swing from the start value towards start + punch and back, vibrato times, each swing
    // smaller; elasticity (0..1) is how far the swings go past the start on the other side. They end
    // exactly on the start value. Rotation punches are in Euler degrees; position is local.
    static Tween PunchPosition(Transform& t, const Vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchRotation(Transform& t, const Vec3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    static Tween PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // Shakes jump between random offsets up to strength (per axis), vibrato per second, each next
    // direction roughly opposite the last within randomness degrees (0..180); with fadeOut the
    // offsets shrink towards the end. They end on the start value. Draws go through Rng::Game().
    static Tween ShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, const Vec3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true) {
        return ShakePosition(t, duration, Vec3(strength), vibrato, randomness, fadeOut);
    }

    // --- Any value through a getter and a setter (opacity, image fill, slider value, colours...) ---
    // target owns the tween for Kill / Complete and its death ends it; it may be null.
    static Tween Float(const Object* target, std::function<float()> get, std::function<void(float)> set,
                       float end, float duration);
    static Tween Vector2(const Object* target, std::function<Vec2()> get,
                         std::function<void(const Vec2&)> set, const Vec2& end, float duration);
    static Tween Vector3(const Object* target, std::function<Vec3()> get,
                         std::function<void(const Vec3&)> set, const Vec3& end, float duration);
    static Tween Vector4(const Object* target, std::function<Vec4()> get,
                         std::function<void(const Vec4&)> set, const Vec4& end, float duration);
    static Tween Punch(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                       const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static Tween Shake(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                       float duration, const Vec3& strength, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true);
    // --- Widgets (target: the widget itself, so Kill(&group) and its destruction end the tween) ---
    // The opacity of a whole subtree.
    static Tween Fade(CanvasGroup& group, float alpha, float duration);
    // The alpha of an image's tint, leaving its colour.
    static Tween Fade(Image& image, float alpha, float duration);
    static Tween Color(Image& image, const Vec4& color, float duration);
    static Tween FillAmount(Image& image, float amount, float duration);
    // Goes through SetValue, so the slider shows each step and its listeners hear each change.
    static Tween Value(Slider& slider, float value, float duration);

    // Runs fn after delay seconds of tween time, unless target dies or is killed first.
    static Tween Call(const Object* target, float delay, TweenCallback fn);

    // --- Per target ---
    // Stops every tween of target (with complete: each jumps to its end and runs OnComplete).
    // Returns how many there were.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(Transform& t, bool complete = false);
    static int Complete(const Object* target) { return Kill(target, true); }
    static int Complete(Transform& t) { return Kill(t, true); }
    static bool IsTweening(const Object* target);
    static bool IsTweening(Transform& t);
    // Every tween of the current scene.
    static int KillAll(bool complete = false);

  private:
    friend class TweenSystem;
    Tween(TweenSystem* system, uint32_t slot, uint32_t generation);
    TweenState* State() const;

    Ref<TweenSystem> system_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace lumo
