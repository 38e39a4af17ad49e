#pragma once
/// GameObjects: named, tagged, layered nodes of a scene's hierarchy that carry components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace tl {

class Scene;
class Engine;

class GameObject : public Anchored {
  public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return m_name; }
    /// Its place in its scene's creation order: never shared with another object of the scene,
    /// never reused (unlike an address, so it may key or fingerprint what decides the game).
    std::uint64_t sequence() const { return m_sequence; }
    void setName(std::string name);
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    /// Physics layer, 0..31.
    int layer() const { return m_layer; }
    /// A change is seen by what watches the object's moves (the physics re-reads it).
    void setLayer(int layer) {
        if (layer == m_layer) return;
        m_layer = layer;
        m_transform.moved();
    }

    bool activeSelf() const { return m_activeSelf; }
    /// Active itself and all its parents.
    bool activeInHierarchy() const;
    /// Activation follows the hierarchy: components of this object and its descendants that
    /// become active get awake/onEnable, those that stop being active get onDisable.
    void setActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    GameObject* parent() const { return m_parent; }
    const std::vector<GameObject*>& children() const { return m_children; }
    GameObject* root();

    Scene& scene() const { return *m_scene; }
    Engine& engine() const;
    /// Destroy() was called and the end of the frame has not yet come.
    bool destroyQueued() const { return m_destroyQueued; }

    /// Adds a component. `configure` runs before awake, as scene data would.
    template <class T, class Configure> T* addComponent(Configure&& configure) {
        auto owned = std::make_unique<T>();
        T* component = owned.get();
        configure(*component);
        attach(std::move(owned));
        return component;
    }
    template <class T> T* addComponent() {
        return addComponent<T>([](T&) {});
    }
    /// Adds an already-made component (copies use this).
    Component* addComponent(std::unique_ptr<Component> component) {
        return attach(std::move(component));
    }

    template <class T> T* getComponent() const {
        for (const auto& c : m_components)
            if (!c->m_destroyQueued)
                if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        forEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }
    /// getComponents without the list: `fn(T&)` for each, in order.
    template <class T, class Fn> void forEachComponent(Fn&& fn) const {
        for (const auto& c : m_components)
            if (!c->m_destroyQueued)
                if (auto* t = componentAs<T>(c.get())) fn(*t);
    }
    /// Depth-first, this object first; inactive objects only with includeInactive.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        visit(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.getComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        visit(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getComponents<T>())
                out.push_back(t);
            return true;
        });
        return out;
    }
    /// This object first, then its parents.
    template <class T> T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    /// Calls the named method on every component of this object (nothing on an inactive one).
    void sendMessage(std::string_view method, const MessageArg& arg = {});
    /// The same on this object and every active descendant.
    void broadcastMessage(std::string_view method, const MessageArg& arg = {});
    /// The same on this object and its parents.
    void sendMessageUpwards(std::string_view method, const MessageArg& arg = {});

  private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;
    friend class Component;

    Component* attach(std::unique_ptr<Component> component);
    template <class Fn> bool visit(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        if (!fn(*this)) return false;
        for (const GameObject* c : m_children)
            if (!c->visit(includeInactive, fn)) return false;
        return true;
    }
    void dispatch(MethodId id, const MessageArg& arg);
    void broadcastTo(MethodId id, const MessageArg& arg);
    /// Brings components in line with activeInHierarchy for this object and its descendants.
    void refreshActivation();

    Scene* m_scene;
    std::uint64_t m_sequence = 0; // place in the scene's creation order
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_destroyQueued = false;
    bool m_dead = false; // destruction carried out; freed when the scene compacts
    // activeInHierarchy as worked out at a hierarchy version of the engine.
    mutable bool m_activeKnown = false;
    mutable std::uint64_t m_activeKnownAt = ~std::uint64_t{0};
    Transform m_transform{*this};
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
};

} // namespace tl
