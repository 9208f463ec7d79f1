/*
 * Forwards a component's requests to the object it sits on and to that object's scene. Enabling
 * and disabling go to Scene, which decides whether the hooks run; timed calls and routines go to
 * the scene's scheduler. The transform, scene and name accessors need an attached component, so a
 * constructor cannot use them: the link to the object is set only after construction.
 */
#include "platform/scene/component.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace lumo {

Transform& Component::transform() const {
    return gameObject_->transform();
}
Scene& Component::scene() const {
    return gameObject_->scene();
}
const std::string& Component::name() const {
    return gameObject_->name;
}

// Turns true just before OnEnable runs, so it is still false inside Awake, and turns false before
// OnDisable or as soon as the component is marked destroyed.
bool Component::isActiveAndEnabled() const {
    return enabledCalled_ && !destroyed_;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the call because Scene::Enable tests this flag.
    enabled_ = on;
    if (destroyed_ || !gameObject_) return;
    if (on)
        scene().Enable(this);
    else
        scene().Disable(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    if (destroyed_ || !gameObject_) {
        LogWarn("Invoke(\"%s\") on a destroyed component ignored", name.c_str());
        return;
    }
    scene().scheduler().Invoke(this, name, delay, std::move(fn));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
    if (destroyed_ || !gameObject_) {
        LogWarn("InvokeRepeating(\"%s\") on a destroyed component ignored", name.c_str());
        return;
    }
    // A rate of zero or less becomes 0.02, so a repeating call never gets an empty interval.
    scene().scheduler().Invoke(this, name, delay, std::move(fn), rate > 0 ? rate : 0.02f);
}
void Component::CancelInvoke(const std::string& name) {
    if (gameObject_) scene().scheduler().CancelInvoke(this, name);
}
void Component::CancelInvoke() {
    if (gameObject_) scene().scheduler().CancelAllInvokes(this);
}
bool Component::IsInvoking(const std::string& name) const {
    return gameObject_ && scene().scheduler().IsInvoking(this, name);
}

CoroutineId Component::StartCoroutine(Coroutine co) {
    if (destroyed_ || !gameObject_ || !isActiveAndEnabled()) {
        // A routine started here would never be stepped (disabling stops routines), so refuse it
        // loudly rather than let it wait for ever.
        LogWarn("StartCoroutine on an inactive or destroyed component (%s) ignored",
                gameObject_ ? gameObject_->name.c_str() : "?");
        // The refused routine's frame is destroyed together with co on return.
        return 0;
    }
    return scene().scheduler().Start(this, std::move(co));
}
void Component::StopCoroutine(CoroutineId id) {
    if (gameObject_) scene().scheduler().Stop(id);
}
void Component::StopAllCoroutines() {
    if (gameObject_) scene().scheduler().StopAll(this);
}

}  // namespace lumo
