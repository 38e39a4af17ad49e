/*
 * Keeps a component's enabled state in step with its onEnable and onDisable hooks, and passes its
 * delayed calls and routines on to the engine's scheduler. Names of methods become ids first, and
 * the scheduler and the method table work with those. Nearly everything here reaches the engine
 * through the owning object, so the component must be attached; setEnabled also works before that.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Routine.h"

namespace tl {

// Needs an object: m_object is null before the component is added and after
// Engine::keepAfterScene.
Transform& Component::transform() const {
    return m_object->transform();
}
Engine& Component::engine() const {
    return m_object->engine();
}

// The object is asked last, so a disabled or destroyed component answers without touching
// m_object.
bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroyed && m_object->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // A component still being configured has no object; only its flag changes.
    if (m_object) engine().hierarchyChanged();
    if (!m_awoken || m_destroyed) return; // awake has not run yet: activation handles it
    if (enabled) {
        if (m_object->activeInHierarchy() && !m_enabledCalled) {
            // Set before the hook, so an onEnable that disables its own component gets the
            // matching onDisable.
            m_enabledCalled = true;
            onEnable();
            // Toggling before the first start may queue it more than once; runPendingStarts skips
            // the repeats.
            if (!m_started) engine().queueStart(*this);
        }
    } else if (m_enabledCalled) {
        m_enabledCalled = false;
        onDisable();
    }
    engine().hierarchyChanged(); // again, after what the hooks changed
}

const MethodTable& Component::methods() const {
    static const MethodTable empty;
    return empty;
}

bool Component::callMethod(std::string_view name, const MessageArg& arg) {
    auto id = findMethodName(name);
    return id && methods().call(*id, *this, arg);
}

void Component::invoke(std::string_view method, float delaySeconds) {
    engine().scheduler().invoke(*this, internMethodName(method), delaySeconds);
}

void Component::invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    engine().scheduler().invoke(*this, internMethodName(method), delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(std::string_view method) {
    // Scheduling gives a name its id first, so a name without one has no calls to cancel.
    if (auto id = findMethodName(method)) engine().scheduler().cancelInvoke(*this, *id);
}

void Component::cancelInvoke() {
    engine().scheduler().cancelInvoke(*this);
}

bool Component::isInvoking(std::string_view method) const {
    auto id = findMethodName(method);
    return id && engine().scheduler().isInvoking(*this, *id);
}

std::uint64_t Component::startRoutine(Routine routine) {
    // Only the object's activity counts here: a disabled component on an active object may start
    // routines.
    if (m_destroyed || !m_object->activeInHierarchy()) {
        engine().log().error("Routine not started: the object " + m_object->name() +
                             " is inactive");
        return 0;
    }
    return engine().scheduler().startRoutine(*this, std::move(routine));
}

void Component::stopRoutine(std::uint64_t id) {
    engine().scheduler().stopRoutine(id);
}
void Component::stopAllRoutines() {
    engine().scheduler().stopRoutines(*this);
}

} // namespace tl
