#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"

namespace tl {

GameObject::GameObject(Scene& scene, std::string name) : m_scene(&scene), m_name(std::move(name)) {}

void GameObject::setName(std::string name) {
    m_scene->unindexName(*this);
    m_name = std::move(name);
    m_scene->indexName(*this);
}
GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return m_scene->engine();
}

bool GameObject::activeInHierarchy() const {
    if (m_dead) return false; // a destroyed object's descendants are destroyed with it
    // Kept until the hierarchy changes (activation, parents, destruction): asked many times a
    // frame, by every hook and lookup.
    const std::uint64_t version = engine().hierarchyVersion();
    if (m_activeKnownAt == version) return m_activeKnown;
    bool active = true;
    for (const GameObject* o = this; o && active; o = o->m_parent)
        active = o->m_activeSelf && !o->m_dead;
    m_activeKnown = active;
    m_activeKnownAt = version;
    return active;
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o;
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    engine().hierarchyChanged();
    if (!m_scene->isBuilding()) refreshActivation();
    // Again once every hook has run: something worked out inside one is already out of date.
    engine().hierarchyChanged();
}

void GameObject::refreshActivation() {
    if (m_dead) return;
    const bool active = activeInHierarchy();
    Engine& eng = engine();
    // Index loops: a hook may add components or children, which get their own wake-up.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (c.m_destroyed) continue;
        if (active) {
            if (!c.m_awoken) {
                c.m_awoken = true;
                c.awake();
            }
            if (c.m_enabled && !c.m_enabledCalled && activeInHierarchy()) {
                c.m_enabledCalled = true;
                c.onEnable();
                if (!c.m_started) eng.queueStart(c);
            }
        } else {
            if (c.m_enabledCalled) {
                c.m_enabledCalled = false;
                c.onDisable();
            }
            eng.scheduler().stopRoutines(c);
        }
    }
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->refreshActivation();
}

Component* GameObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->methods(); // builds the type's table, so its names are known before any message is sent
    c->m_object = this;
    c->m_frameHooks = static_cast<unsigned char>(c->frameHooks());
    m_components.push_back(std::move(component));
    // The frame loop's lists hold only components with their per-frame hook (most have none).
    for (unsigned hook : {kHookFixedUpdate, kHookUpdate, kHookLateUpdate})
        if (c->m_frameHooks & hook) engine().m_hooked[Engine::hookIndex(hook)].push_back(c);
    engine().structureChanged();
    if (!m_scene->isBuilding() && activeInHierarchy()) {
        c->m_awoken = true;
        c->awake();
        if (c->m_enabled && !c->m_destroyed && activeInHierarchy()) {
            c->m_enabledCalled = true;
            c->onEnable();
            engine().queueStart(*c);
        }
    }
    return c;
}

void GameObject::dispatch(MethodId id, const MessageArg& arg) {
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& c = *m_components[i];
        if (!c.m_destroyed) c.methods().call(id, c, arg);
    }
}

void GameObject::broadcastTo(MethodId id, const MessageArg& arg) {
    if (!activeInHierarchy()) return;
    dispatch(id, arg);
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->broadcastTo(id, arg);
}

void GameObject::sendMessage(std::string_view method, const MessageArg& arg) {
    auto id = findMethodName(method);
    if (id && activeInHierarchy()) dispatch(*id, arg);
}

void GameObject::broadcastMessage(std::string_view method, const MessageArg& arg) {
    if (auto id = findMethodName(method)) broadcastTo(*id, arg);
}

void GameObject::sendMessageUpwards(std::string_view method, const MessageArg& arg) {
    auto id = findMethodName(method);
    if (!id) return;
    for (GameObject* o = this; o; o = o->m_parent)
        if (o->activeInHierarchy()) o->dispatch(*id, arg);
}

} // namespace tl
