#pragma once
/// Components: the behaviours attached to GameObjects, with the engine's lifecycle hooks.
///
/// Lifecycle of one component, in order:
///   awake()      once, when its object is first active in the hierarchy (at creation, or at the
///                first activation); for objects built with their scene, after the whole scene
///                has been built
///   onEnable()   after awake and each time it becomes enabled and active in the hierarchy
///   start()      once, at the beginning of the first frame in which it is enabled and active
///   fixedUpdate() each fixed physics step (0.02 s of game time), before the physics step
///   update()     each frame; lateUpdate() each frame after every component's update()
///   onDisable()  when it stops being enabled and active (deactivation, destroy, scene unload)
///   onDestroy()  once, when it is destroyed (at the end of the frame that asked for it)
/// Physics delivers trigger and collision events after each physics step.
#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/base/Ref.h"
#include "engine/scene/Messages.h"

namespace tl {

class Engine;
class GameObject;
class Transform;
class Routine;
class Collider;
struct Collision;
struct PointerEventData;
class CloneMap;

/// One concrete component type in the chain of types it extends, so that "is this component a
/// T" is a walk along pointers instead of a dynamic_cast (which compares type names). `exact`
/// is false when some type in the chain was not made with Behaviour; such types are tested
/// with dynamic_cast.
struct ComponentType {
    const ComponentType* base = nullptr;
    bool exact = true;
};

/// Bits naming the per-frame hooks a component type overrides (see Component::frameHooks).
enum FrameHook : unsigned {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

/// Bits naming the pointer hooks a component type overrides (see Component::pointerHooks).
enum PointerHook : unsigned {
    kHookPointerEnter = 1u << 0,
    kHookPointerExit = 1u << 1,
    kHookPointerDown = 1u << 2,
    kHookPointerUp = 1u << 3,
    kHookPointerClick = 1u << 4,
    kHookDrag = 1u << 5,
};

class Component : public Anchored {
  public:
    Component() = default;
    Component(const Component& other) : Anchored(other), m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& gameObject() const { return *m_object; }
    /// Whether it is on an object yet (a component being configured before it is added is not).
    bool hasObject() const { return m_object != nullptr; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return m_enabled; }
    /// Enabling or disabling calls onEnable / onDisable when the object is active.
    void setEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Destroy() was called for it (or it is already destroyed).
    bool destroyQueued() const { return m_destroyQueued || m_destroyed; }

    // Named methods of this component (see Messages.h).
    virtual const MethodTable& methods() const;
    /// The concrete type's node (see ComponentType); null for types not made with Behaviour.
    virtual const ComponentType* componentType() const { return nullptr; }
    /// Calls a named method on this component; false when it has none of that name.
    bool callMethod(std::string_view name, const MessageArg& arg = {});

    // Delayed calls by method name, in game time.
    void invoke(std::string_view method, float delaySeconds);
    void invokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

    /// Runs a routine owned by this component until its first wait; it stops when the component
    /// is destroyed or its object deactivated. Returns an id for stopRoutine (0 if it did not
    /// start).
    std::uint64_t startRoutine(Routine routine);
    void stopRoutine(std::uint64_t id);
    void stopAllRoutines();

    /// A component whose fields are read through a static handle after its scene has ended
    /// (a level's results, a table the next scene reads) answers true: when destroyed it is
    /// kept, detached from any object, until a newer one of the same type is kept in its place.
    /// It must not touch gameObject() once its scene has ended.
    virtual bool outlivesItsScene() const { return false; }

    /// A copy of this component with the same field values (see GameObject copies).
    virtual std::unique_ptr<Component> clone() const = 0;
    /// After a copy, fields that point into the copied hierarchy are pointed at the copies.
    virtual void remapReferences(const CloneMap&) {}

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Physics events (see engine/physics). `other` is the collider of the other object.
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void onCollisionStay(const Collision& collision) { (void)collision; }
    virtual void onCollisionExit(const Collision& collision) { (void)collision; }

    // Pointer events on interface elements (see engine/ui).
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    /// The PointerHook bits of the hooks this component's type overrides. The interface sends
    /// an event to the nearest object, from the element under the pointer up to the root, that
    /// has a component handling it, so a press on a button's label reaches the button.
    /// Behaviour<T> fills this in; a type deriving from Component directly overrides it.
    virtual unsigned pointerHooks() const { return 0; }
    /// The FrameHook bits of the per-frame hooks this component's type overrides; the frame
    /// loop calls only those. Behaviour<T> fills this in; any other type gets every hook.
    virtual unsigned frameHooks() const { return kHookFixedUpdate | kHookUpdate | kHookLateUpdate; }

  private:
    friend class GameObject;
    friend class Scene;
    friend class SceneManager;
    friend class Engine;

    GameObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledCalled = false; // onEnable ran and onDisable has not yet
    bool m_started = false;
    bool m_destroyed = false; // onDestroy ran
    bool m_destroyQueued = false;
    unsigned char m_frameHooks = 0; // frameHooks(), read when the component is attached
};

namespace detail {
// A hook counts as overridden when `&T::hook` no longer names Component's own member (or is
// not accessible, which only an override declared private or protected makes it).
template <class T> constexpr unsigned overriddenPointerHooks() {
    using Hook = void (Component::*)(const PointerEventData&);
    unsigned bits = 0;
    if constexpr (!requires {
                      { &T::onPointerEnter } -> std::same_as<Hook>;
                  })
        bits |= kHookPointerEnter;
    if constexpr (!requires {
                      { &T::onPointerExit } -> std::same_as<Hook>;
                  })
        bits |= kHookPointerExit;
    if constexpr (!requires {
                      { &T::onPointerDown } -> std::same_as<Hook>;
                  })
        bits |= kHookPointerDown;
    if constexpr (!requires {
                      { &T::onPointerUp } -> std::same_as<Hook>;
                  })
        bits |= kHookPointerUp;
    if constexpr (!requires {
                      { &T::onPointerClick } -> std::same_as<Hook>;
                  })
        bits |= kHookPointerClick;
    if constexpr (!requires {
                      { &T::onDrag } -> std::same_as<Hook>;
                  })
        bits |= kHookDrag;
    return bits;
}

template <class T> constexpr unsigned overriddenFrameHooks() {
    using Hook = void (Component::*)();
    unsigned bits = 0;
    if constexpr (!requires {
                      { &T::fixedUpdate } -> std::same_as<Hook>;
                  })
        bits |= kHookFixedUpdate;
    if constexpr (!requires {
                      { &T::update } -> std::same_as<Hook>;
                  })
        bits |= kHookUpdate;
    if constexpr (!requires {
                      { &T::lateUpdate } -> std::same_as<Hook>;
                  })
        bits |= kHookLateUpdate;
    return bits;
}
} // namespace detail

namespace detail {
// The node of a type extending Base: exact when every type down from Component has a node.
template <class Base> ComponentType typeNodeAbove() {
    if constexpr (std::is_same_v<Base, Component>)
        return ComponentType{nullptr, true};
    else if constexpr (requires { typename Base::BehaviourSelf; }) {
        const ComponentType* base = Base::staticComponentType();
        return ComponentType{base,
                             std::is_same_v<typename Base::BehaviourSelf, Base> && base->exact};
    } else {
        return ComponentType{nullptr, false};
    }
}
} // namespace detail

/// Base of a component type that is never made itself but extended by concrete ones and looked
/// up by its own name (`getComponent<Collider>()`, every `Graphic` of a canvas): it gets a
/// type node, so those lookups walk pointers like any other.
template <class Derived, class Base = Component> class AbstractBehaviour : public Base {
  public:
    /// The type this node was made for; a class deriving from Derived without its own
    /// Behaviour or AbstractBehaviour has a different one.
    using BehaviourSelf = Derived;
    const ComponentType* componentType() const override { return staticComponentType(); }
    static const ComponentType* staticComponentType() {
        static const ComponentType node = detail::typeNodeAbove<Base>();
        return &node;
    }

  protected:
    AbstractBehaviour() = default;
    AbstractBehaviour(const AbstractBehaviour& other) = default;
};

/// Base of concrete components: the type node as AbstractBehaviour gives it, copying and the
/// named-method table. A type that wants methods reachable by name declares
/// `static void describe(tl::Methods<T>& m)`. A component that extends another concrete one
/// names it as Base; it inherits the base's named methods.
template <class Derived, class Base = Component>
class Behaviour : public AbstractBehaviour<Derived, Base> {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) = default;

    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    const MethodTable& methods() const override { return staticMethods(); }
    unsigned pointerHooks() const override { return detail::overriddenPointerHooks<Derived>(); }
    unsigned frameHooks() const override { return detail::overriddenFrameHooks<Derived>(); }

    static const MethodTable& staticMethods() {
        static const MethodTable table = [] {
            MethodTable t;
            if constexpr (!std::is_same_v<Base, Component>) t = Base::staticMethods();
            if constexpr (requires(Methods<Derived> & m) { Derived::describe(m); }) {
                Methods<Derived> m(t);
                Derived::describe(m);
            }
            return t;
        }();
        return table;
    }
};

/// `c` as a T, or null. Types made with Behaviour are tested along their type chain.
template <class T> T* componentAs(Component* c) {
    if constexpr (requires { typename T::BehaviourSelf; }) {
        if constexpr (std::is_same_v<typename T::BehaviourSelf, T>) {
            const ComponentType* have = c->componentType();
            if (have && have->exact) {
                const ComponentType* want = T::staticComponentType();
                for (; have; have = have->base)
                    if (have == want) return static_cast<T*>(c);
                return nullptr;
            }
        }
    }
    return dynamic_cast<T*>(c);
}

} // namespace tl
