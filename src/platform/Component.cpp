/*
 * Passes a component's enabling and coroutine requests on to the engine, reached through the
 * owning object, so none of it works in a constructor, where object_ is still null.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace engine {

Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is stored before this test, so a change made before Awake or under an inactive
    // object is kept without a call.
    if (!awoken_ || destroyed_ || !object_->activeInHierarchy()) return;
    if (on) engine().enable(*this);
    else engine().disable(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

// A refused start returns an empty handle; enabled_ is not consulted.
CoroutineHandle Component::StartCoroutine(Coroutine co, std::string name) {
    // An inactive object cannot run sequences.
    if (!object_->activeInHierarchy() || destroyed_) return {};
    return engine().coroutines().start(*this, std::move(co), std::move(name));
}

void Component::StopCoroutine(CoroutineHandle h) { engine().coroutines().stop(h); }
void Component::StopCoroutine(const std::string& name) { engine().coroutines().stop(*this, name); }
void Component::StopAllCoroutines() { engine().coroutines().stopAll(*this); }

}  // namespace engine
