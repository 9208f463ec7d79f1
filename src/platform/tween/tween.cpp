/*
 * Creates tweens and adjusts them through small Tween handles. The factories end up in Make, which
 * asks TweenSystem for a new TweenState and fills the common fields; each factory then adds what
 * its kind needs, such as an axis, a strength or accessor functions. A handle holds a system
 * reference, a slot and a generation, and looks its state up again through State on every call.
 * When that lookup fails, the setters do nothing and still return the handle, so call chains need
 * no checks. Nothing here advances a tween; it only describes one or asks the system to end it.
 */
#include "platform/tween/tween.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_state.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace lumo {
namespace {

// Ensures that a stored duration is finite and not negative. Zero is accepted without a warning,
// and Call relies on that.
float SafeDuration(float d) {
    if (std::isfinite(d) && d >= 0.0f) return d;
    LogWarn("tween: duration %f is not usable; the tween ends at once", double(d));
    return 0.0f;
}

// Looks at all four components, so the factories fill the ones they do not need with 0.
bool FiniteVec(const Vec4& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// The result is 0, 1 or 2, so the callers' casts to uint8_t lose nothing.
int SafeAxis(int axis) {
    if (axis >= 0 && axis <= 2) return axis;
    LogWarn("tween: axis %d is not 0, 1 or 2; using x", axis);
    return 0;
}

// The common start of the tweens made here. s comes back null when there is no system, together
// with an empty handle, so callers must test s before adding their own fields.
Tween Make(const Object* target, TweenProp prop, TweenKind kind, const Vec4& end, float duration,
           TweenState*& s) {
    s = nullptr;
    TweenSystem* sys = TweenSystem::For(target, true);
    if (!sys) {
        LogWarn("tween: no scene to run in");
        return Tween();
    }
    Tween h = sys->Create(s);
    s->prop = prop;
    s->kind = kind;
    // Kept apart from the handle, because with a null target the handle is left unset and could
    // not tell "made without a target" from "target gone".
    s->hasTarget = target != nullptr;
    if (target) s->target = target->GetHandle();
    s->end = end;
    s->duration = SafeDuration(duration);
    // The tween is still created and its handle returned, so the caller can chain setters and
    // callbacks as usual; badEnd marks the end value as not to be used.
    if (!FiniteVec(end)) {
        LogWarn("tween: end value is not finite; the tween ends without changing anything");
        s->badEnd = true;
    }
    return h;
}

// Registers the tween under the transform's game object, the same key that Kill and IsTweening use
// when given a Transform. The transform itself is kept only as a plain pointer.
Tween MakeTransform(Transform& t, TweenProp prop, TweenKind kind, const Vec4& end, float duration,
                    TweenState*& s) {
    GameObject* go = t.gameObject();
    Tween h = Make(go, prop, kind, end, duration, s);
    if (s) s->transform = &t;
    if (s && !go) s->prop = TweenProp::None;  // a transform without an object: nothing to own it
    return h;
}

// The punch is passed as the end value as well as the strength, so the finite check in Make covers
// it too.
Tween MakePunch(Transform& t, TweenProp prop, const Vec3& punch, float duration, int vibrato,
                float elasticity) {
    TweenState* s;
    Tween h = MakeTransform(t, prop, TweenKind::Punch, Vec4(punch, 0), duration, s);
    if (s) {
        s->strength = punch;
        s->vibrato = vibrato;
        // An elasticity of 1.5 is stored as 1 and -0.2 as 0; vibrato is stored as given.
        s->elasticity = Clamp(elasticity, 0.0f, 1.0f);
    }
    return h;
}

// Follows MakePunch: strength doubles as the end value to get the finite check. vibrato and
// randomness are passed on without limits.
Tween MakeShake(Transform& t, TweenProp prop, float duration, const Vec3& strength, int vibrato,
                float randomness, bool fadeOut) {
    TweenState* s;
    Tween h = MakeTransform(t, prop, TweenKind::Shake, Vec4(strength, 0), duration, s);
    if (s) {
        s->strength = strength;
        s->vibrato = vibrato;
        s->randomness = randomness;
        s->fadeOut = fadeOut;
    }
    return h;
}

}  // namespace

Tween::Tween(TweenSystem* system, uint32_t slot, uint32_t generation)
    : system_(system), slot_(slot), generation_(generation) {}

// The one way from a handle to its state. It gives null when the system reference is empty or when
// Resolve finds no tween for this slot and generation. The pointer is looked up on each call and
// not kept in the handle.
TweenState* Tween::State() const {
    TweenSystem* sys = system_.Get();
    return sys ? sys->Resolve(slot_, generation_) : nullptr;
}

// Sets the time still to wait, so a second call replaces the first instead of adding to it. A
// negative or non-finite value becomes 0, also over a delay set earlier.
Tween& Tween::SetDelay(float seconds) {
    if (TweenState* s = State()) {
        if (!std::isfinite(seconds) || seconds < 0.0f) {
            LogWarn("tween: delay %f ignored", double(seconds));
            seconds = 0.0f;
        }
        s->delayLeft = seconds;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float param) {
    if (TweenState* s = State()) {
        s->ease = ease;
        // Stored unchecked, since EaseValue replaces zero, negative and non-finite values by the
        // curve's default.
        s->easeParam = param;
    }
    return *this;
}

Tween& Tween::SetEase(std::string_view name) {
    Ease e = EaseFromName(name, kDefaultEase);
    // Only an unknown name gives an answer that depends on the fallback.
    if (!name.empty() && EaseFromName(name, Ease::Linear) != EaseFromName(name, Ease::InQuad))
        LogWarn("tween: unknown ease \"%.*s\"; using %s", int(name.size()), name.data(),
                EaseName(kDefaultEase));
    return SetEase(e);
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* s = State()) {
        // Any negative count is stored as -1 and 0 as 1, so the stored value is -1 or at least 1:
        // -5 becomes -1, 3 stays 3.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenState* s = State()) {
        if (s->started) LogWarn("tween: SetRelative after the tween started has no effect");
        s->relative = relative;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenState* s = State()) s->unscaled = unscaled;
    return *this;
}

// Each tween holds one completion callback, so a second call replaces the first. When the handle
// has no state, fn is dropped without being called; code that must run should not depend on it
// alone.
Tween& Tween::OnComplete(TweenCallback fn) {
    if (TweenState* s = State()) s->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(TweenCallback fn) {
    if (TweenState* s = State()) s->onUpdate = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    // End takes only the slot, not the generation. Without this check an old handle could end a
    // newer tween that has taken over the slot, or go through an empty system reference.
    if (!State()) return;
    system_->End(slot_, complete);
}

bool Tween::IsActive() const {
    return State() != nullptr;
}

Tween Tween::Move(Transform& t, const Vec3& end, float duration) {
    // Nothing to add to the state here, but Make still needs somewhere to put the pointer.
    TweenState* s;
    return MakeTransform(t, TweenProp::Position, TweenKind::Value, Vec4(end, 0), duration, s);
}

Tween Tween::LocalMove(Transform& t, const Vec3& end, float duration) {
    TweenState* s;
    return MakeTransform(t, TweenProp::LocalPosition, TweenKind::Value, Vec4(end, 0), duration, s);
}

// The end value always sits in x, and axis says which component it is for: axis 1 with end 5
// stores (5, 0, 0, 0) and axis 1. LocalMoveAxis and ScaleAxis use the same layout.
Tween Tween::MoveAxis(Transform& t, int axis, float end, float duration) {
    TweenState* s;
    Tween h = MakeTransform(t, TweenProp::PositionAxis, TweenKind::Value, Vec4(end, 0, 0, 0), duration, s);
    if (s) s->axis = static_cast<uint8_t>(SafeAxis(axis));
    return h;
}

Tween Tween::LocalMoveAxis(Transform& t, int axis, float end, float duration) {
    TweenState* s;
    Tween h =
        MakeTransform(t, TweenProp::LocalPositionAxis, TweenKind::Value, Vec4(end, 0, 0, 0), duration, s);
    if (s) s->axis = static_cast<uint8_t>(SafeAxis(axis));
    return h;
}

Tween Tween::Rotate(Transform& t, const Vec3& eulerEnd, float duration, RotateMode mode) {
    TweenState* s;
    Tween h = MakeTransform(t, TweenProp::Rotation, TweenKind::Value, Vec4(eulerEnd, 0), duration, s);
    // The mode is written after creation, as Make knows only the fields that all tweens share.
    if (s) s->rotateMode = mode;
    return h;
}

Tween Tween::LocalRotate(Transform& t, const Vec3& eulerEnd, float duration, RotateMode mode) {
    TweenState* s;
    Tween h = MakeTransform(t, TweenProp::LocalRotation, TweenKind::Value, Vec4(eulerEnd, 0), duration, s);
    if (s) s->rotateMode = mode;
    return h;
}

Tween Tween::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vec3(end), duration);
}

Tween Tween::Scale(Transform& t, const Vec3& end, float duration) {
    TweenState* s;
    return MakeTransform(t, TweenProp::Scale, TweenKind::Value, Vec4(end, 0), duration, s);
}

Tween Tween::ScaleAxis(Transform& t, int axis, float end, float duration) {
    TweenState* s;
    Tween h = MakeTransform(t, TweenProp::ScaleAxis, TweenKind::Value, Vec4(end, 0, 0, 0), duration, s);
    if (s) s->axis = static_cast<uint8_t>(SafeAxis(axis));
    return h;
}

// Punches and shakes of a transform use the local position and rotation, unlike Move and Rotate,
// which address the world ones.
Tween Tween::PunchPosition(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return MakePunch(t, TweenProp::LocalPosition, punch, duration, vibrato, elasticity);
}
Tween Tween::PunchRotation(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return MakePunch(t, TweenProp::LocalRotation, punch, duration, vibrato, elasticity);
}
Tween Tween::PunchScale(Transform& t, const Vec3& punch, float duration, int vibrato, float elasticity) {
    return MakePunch(t, TweenProp::Scale, punch, duration, vibrato, elasticity);
}

// Duration comes before strength here, the reverse of the punch functions, so take care when
// changing a call from one to the other.
Tween Tween::ShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato, float randomness,
                           bool fadeOut) {
    return MakeShake(t, TweenProp::LocalPosition, duration, strength, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeRotation(Transform& t, float duration, const Vec3& strength, int vibrato, float randomness,
                           bool fadeOut) {
    return MakeShake(t, TweenProp::LocalRotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween Tween::ShakeScale(Transform& t, float duration, const Vec3& strength, int vibrato, float randomness,
                        bool fadeOut) {
    return MakeShake(t, TweenProp::Scale, duration, strength, vibrato, randomness, fadeOut);
}

// Wraps the typed accessors in functions on Vec4, so that one state type serves floats, vectors
// and colours. The float travels in x and the other components stay 0.
Tween Tween::Float(const Object* target, std::function<float()> get, std::function<void(float)> set,
                   float end, float duration) {
    TweenState* s;
    Tween h = Make(target, TweenProp::Custom, TweenKind::Value, Vec4(end, 0, 0, 0), duration, s);
    if (s) {
        // An empty function is left unset instead of wrapped. A wrapper would look usable to a
        // test for emptiness and then throw std::bad_function_call when run.
        if (get) s->get = [g = std::move(get)] { return Vec4(g(), 0, 0, 0); };
        if (set) s->set = [f = std::move(set)](const Vec4& v) { f(v.x); };
    }
    return h;
}

Tween Tween::Vector2(const Object* target, std::function<Vec2()> get, std::function<void(const Vec2&)> set,
                     const Vec2& end, float duration) {
    TweenState* s;
    Tween h = Make(target, TweenProp::Custom, TweenKind::Value, Vec4(end, 0, 0), duration, s);
    if (s) {
        if (get) s->get = [g = std::move(get)] { return Vec4(g(), 0, 0); };
        if (set) s->set = [f = std::move(set)](const Vec4& v) { f(Vec2(v)); };
    }
    return h;
}

Tween Tween::Vector3(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                     const Vec3& end, float duration) {
    TweenState* s;
    Tween h = Make(target, TweenProp::Custom, TweenKind::Value, Vec4(end, 0), duration, s);
    if (s) {
        if (get) s->get = [g = std::move(get)] { return Vec4(g(), 0); };
        if (set) s->set = [f = std::move(set)](const Vec4& v) { f(Vec3(v)); };
    }
    return h;
}

Tween Tween::Vector4(const Object* target, std::function<Vec4()> get, std::function<void(const Vec4&)> set,
                     const Vec4& end, float duration) {
    TweenState* s;
    Tween h = Make(target, TweenProp::Custom, TweenKind::Value, end, duration, s);
    if (s) {
        // Already in the state's own Vec4 form, so the functions move straight in, and an empty
        // one stays empty.
        s->get = std::move(get);
        s->set = std::move(set);
    }
    return h;
}

// The counterpart of MakePunch for values reached through accessors. It fills the same strength,
// vibrato and clamped elasticity, so a change to one should be made in both.
Tween Tween::Punch(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                   const Vec3& punch, float duration, int vibrato, float elasticity) {
    TweenState* s;
    Tween h = Make(target, TweenProp::Custom, TweenKind::Punch, Vec4(punch, 0), duration, s);
    if (s) {
        if (get) s->get = [g = std::move(get)] { return Vec4(g(), 0); };
        if (set) s->set = [f = std::move(set)](const Vec4& v) { f(Vec3(v)); };
        s->strength = punch;
        s->vibrato = vibrato;
        s->elasticity = Clamp(elasticity, 0.0f, 1.0f);
    }
    return h;
}

// Mirrors MakeShake in the same way, with the accessors wrapped as in Vector3.
Tween Tween::Shake(const Object* target, std::function<Vec3()> get, std::function<void(const Vec3&)> set,
                   float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
    TweenState* s;
    Tween h = Make(target, TweenProp::Custom, TweenKind::Shake, Vec4(strength, 0), duration, s);
    if (s) {
        if (get) s->get = [g = std::move(get)] { return Vec4(g(), 0); };
        if (set) s->set = [f = std::move(set)](const Vec4& v) { f(Vec3(v)); };
        s->strength = strength;
        s->vibrato = vibrato;
        s->randomness = randomness;
        s->fadeOut = fadeOut;
    }
    return h;
}

// The lambdas hold a plain pointer to the group and do not test it. Passing the same group as
// target gives the system a handle to the object they depend on; the other widget tweens below are
// built alike.
Tween Tween::Fade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return Float(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, alpha, duration);
}

// Touches only the alpha, so the rest of the colour can change meanwhile. Tween::Color writes all
// four components, so when both run on one image, the later write decides the alpha.
Tween Tween::Fade(Image& image, float alpha, float duration) {
    Image* i = &image;
    return Float(
        i, [i] { return i->color.a; }, [i](float a) { i->color.a = a; }, alpha, duration);
}

Tween Tween::Color(Image& image, const Vec4& color, float duration) {
    Image* i = &image;
    return Vector4(
        i, [i] { return i->color; }, [i](const Vec4& c) { i->color = c; }, color, duration);
}

Tween Tween::FillAmount(Image& image, float amount, float duration) {
    Image* i = &image;
    return Float(
        i, [i] { return i->fillAmount; }, [i](float f) { i->fillAmount = f; }, amount, duration);
}

Tween Tween::Value(Slider& slider, float value, float duration) {
    Slider* s = &slider;
    // Goes through SetValue and not a field, so whatever the slider does when its value is set
    // also happens on each step.
    return Float(
        s, [s] { return s->value(); }, [s](float v) { s->SetValue(v); }, value, duration);
}

// A delayed call is a tween with no property and no length, just a delay and a completion
// callback. If Make finds no system, fn is discarded and never runs. A bad delay becomes 0 through
// SetDelay.
Tween Tween::Call(const Object* target, float delay, TweenCallback fn) {
    TweenState* s;
    Tween h = Make(target, TweenProp::None, TweenKind::Value, Vec4(0), 0.0f, s);
    if (s) s->onComplete = std::move(fn);
    return h.SetDelay(delay);
}

int Tween::Kill(const Object* target, bool complete) {
    // Null must stop here: passed on to TweenSystem::For it would mean "no particular target",
    // which is how KillAll finds its system.
    if (!target) return 0;
    TweenSystem* sys = TweenSystem::For(target, false);
    return sys ? sys->Kill(target->GetHandle(), complete) : 0;
}

// Uses the game object, matching how MakeTransform registers tweens. For a transform without an
// object this gives null, so nothing is ended and the result is 0.
int Tween::Kill(Transform& t, bool complete) {
    return Kill(t.gameObject(), complete);
}

// False for a null target and when there is no system, so callers need not check for either first.
bool Tween::IsTweening(const Object* target) {
    if (!target) return false;
    TweenSystem* sys = TweenSystem::For(target, false);
    return sys && sys->IsTweening(target->GetHandle());
}

bool Tween::IsTweening(Transform& t) {
    return IsTweening(t.gameObject());
}

// Reaches only the one system that For returns without a target, and gives 0 when there is none.
int Tween::KillAll(bool complete) {
    TweenSystem* sys = TweenSystem::For(nullptr, false);
    return sys ? sys->KillAll(complete) : 0;
}

}  // namespace lumo
