#pragma once
/// The engine: owns time, scenes, delayed calls and routines, the log, clock, random numbers,
/// the settings store and the subsystems, and runs one frame at a time.
///
/// One frame (step):
///   1. time advances by the frame's real seconds, scaled by the time scale
///   2. start() for components enabled since the last frame
///   3. each fixed step that fits the game time: fixedUpdate(), then systems' fixedStep
///      (physics and its trigger/collision events)
///   4. systems' beforeUpdate (input), then update()
///   5. delayed calls that came due, then routines whose wait is over
///   6. systems' afterUpdate (tweens), then lateUpdate(), then systems' endOfFrame (drawing)
///   7. destroys asked for during the frame, then a pending scene load
#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/FrameProfile.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/ThrownExceptions.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace tl {

class Prefs;

namespace detail {
/// A small number of its own for each type asked about, the same in every engine of the
/// process: the index of the type's place in an engine's tables (systems, type lookups), so
/// finding it costs no type-name comparison.
std::size_t nextTypeSlot();
template <class T> std::size_t typeSlot() {
    static const std::size_t slot = nextTypeSlot();
    return slot;
}
} // namespace detail

struct EngineConfig {
    /// Where settings.db lives; empty keeps the settings in memory only.
    std::filesystem::path dataDir;
    /// Opens settings.db on a worker while the engine's owner goes on (Prefs::OpenAhead): the
    /// store's first use waits for it. Its log lines come at that use, not while the engine is
    /// made.
    bool openStoreAhead = false;
    std::uint64_t seed = 1;
    /// The clock; a SystemClock when null.
    std::unique_ptr<Clock> clock;
};

class Engine {
  public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Log& log() { return m_log; }
    Time& time() { return m_time; }
    Random& random() { return m_random; }
    Clock& clock() { return *m_clock; }
    void setClock(std::unique_ptr<Clock> clock) { m_clock = std::move(clock); }
    Prefs& prefs() { return *m_prefs; }
    SceneManager& scenes() { return *m_scenes; }
    Scheduler& scheduler() { return m_scheduler; }
    /// What components threw since the engine was made (each also an error line in the log).
    ThrownExceptions& exceptions() { return m_exceptions; }
    /// Only inside a catch block: logs and counts the exception `thrower` threw in `where`.
    void reportException(std::string_view where, const Component* thrower);

    /// Runs one frame that lasted `realSeconds`.
    void step(double realSeconds);
    /// Starts keeping where each frame's time goes (see FrameProfile); from then on profile()
    /// is not null. Systems mark their own phases with ProfileScope.
    void enableProfile();
    /// The frame profile, or null when profiling is off (the default).
    FrameProfile* profile() { return m_profile.get(); }
    /// Whether the game asked to quit.
    bool quitRequested() const { return m_quitRequested; }
    void quit() { m_quitRequested = true; }

    // Lookups over the loaded scene and the surviving objects; active objects only.
    GameObject* find(std::string_view name);
    GameObject* findWithTag(std::string_view tag);
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
    template <class T> T* findObjectOfType() {
        for (GameObject* o : objectsWith<T>())
            if (T* t = o->getComponent<T>(); t && o->activeInHierarchy()) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType() {
        std::vector<T*> out;
        for (GameObject* o : objectsWith<T>())
            if (o->activeInHierarchy()) o->forEachComponent<T>([&](T& t) { out.push_back(&t); });
        return out;
    }

    /// Copies an object with its children and components into the loaded scene (or under
    /// `parent`), keeping the original's world placement. A copy of an inactive object stays
    /// inactive and runs nothing until activated.
    GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* instantiate(const GameObject& original, const glm::vec3& position,
                            const glm::quat& rotation, GameObject* parent = nullptr);

    /// Destroys at the end of the frame (or after `delaySeconds` of game time).
    void destroy(GameObject* object, float delaySeconds = 0.0f);
    void destroy(Component* component, float delaySeconds = 0.0f);
    /// Keeps a root object (and its children) alive across scene loads.
    void dontDestroyOnLoad(GameObject* object);

    /// The subsystem of type T, created on first use as T(Engine&).
    template <class T> T& system() {
        const std::size_t slot = detail::typeSlot<T>();
        if (slot < m_systemBySlot.size() && m_systemBySlot[slot])
            return static_cast<T&>(*m_systemBySlot[slot]);
        // The constructor may ask for other systems, which then come first in the list.
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        m_systems.emplace_back(slot, std::move(owned));
        if (slot >= m_systemBySlot.size()) m_systemBySlot.resize(slot + 1, nullptr);
        m_systemBySlot[slot] = &ref;
        return ref;
    }
    template <class T> T* findSystem() {
        const std::size_t slot = detail::typeSlot<T>();
        return slot < m_systemBySlot.size() ? static_cast<T*>(m_systemBySlot[slot]) : nullptr;
    }

    /// Watches `object` and its parents: from now on a change of one of their Transforms
    /// (placement, parent) or of the object's layer puts the changed object on the list that
    /// takeMovedObjects() hands out, once until the list is taken. Watching is never undone
    /// and follows the object to new parents. For the physics, which re-reads only what moved.
    void watchMoves(GameObject& object);
    /// The watched objects changed since the last call, each once, in the order they changed
    /// (destroyed ones read null).
    std::vector<Ref<GameObject>> takeMovedObjects();

    /// Goes up whenever the arrangement of objects may have changed: objects made, freed,
    /// re-parented, reordered among their siblings, activated or deactivated; components
    /// added, enabled, disabled or queued for destruction; a scene loaded. What is worked out
    /// from the hierarchy (the interface's drawing order and layout) is kept until it moves.
    std::uint64_t hierarchyVersion() const { return m_hierarchyVersion; }
    /// Marks such a change (the scene objects call it; so do components whose order or
    /// grouping matters to others, such as a canvas's sort order).
    void hierarchyChanged() { ++m_hierarchyVersion; }

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Scene;
    friend class Transform;

    /// The objects of the loaded scene and the survivors (in that order, each in creation order)
    /// that hold a T, active or not. Kept per type until a component is added or objects and
    /// components are freed, so the frame's many lookups do not walk every object.
    template <class T> const std::vector<GameObject*>& objectsWith() {
        const std::size_t slot = detail::typeSlot<T>();
        if (slot >= m_typeLookups.size()) m_typeLookups.resize(slot + 1);
        TypeLookup& lookup = m_typeLookups[slot];
        if (lookup.version != m_structureVersion) {
            lookup.objects.clear();
            for (Scene* scene : {&m_scenes->active(), &m_scenes->persistent()})
                for (const auto& o : scene->objects())
                    if (o->getComponent<T>()) lookup.objects.push_back(o.get());
            lookup.version = m_structureVersion;
        }
        return lookup.objects;
    }
    /// Components were added, or objects or components freed, or objects changed scene.
    void structureChanged() {
        ++m_structureVersion;
        hierarchyChanged();
    }

    template <class Fn> void forEachActiveObject(Fn&& fn) {
        for (Scene* scene : {&m_scenes->active(), &m_scenes->persistent()})
            for (const auto& o : scene->objects())
                if (o->activeInHierarchy()) fn(*o);
    }
    /// `fn` for each running component with the per-frame hook `hookBit`, in the order added.
    template <class Fn> void forEachHooked(unsigned hookBit, Fn&& fn);
    template <class Fn> void forEachSystem(Fn&& fn);
    /// Calls one per-frame hook on every running component; a throw is logged, not passed on.
    void runHook(void (Component::*hook)(), unsigned hookBit, const char* phase);
    void runPendingStarts();
    void applyDestroys();
    /// Carries out the destruction of an object and its descendants now.
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& component);
    void queueStart(Component& c) { m_pendingStarts.push_back(Ref<Component>(&c)); }
    /// Drops destroyed components from the frame-loop list, then frees what the scenes hold.
    void compactAll();
    void keepAfterScene(std::unique_ptr<Component> component);

    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double due;
    };

    Log m_log;
    Time m_time;
    Random m_random;
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<Prefs> m_prefs;
    ThrownExceptions m_exceptions;
    Scheduler m_scheduler{m_time, m_log, m_exceptions};
    std::vector<std::pair<std::size_t, std::unique_ptr<EngineSystem>>> m_systems; // slot, system
    std::vector<EngineSystem*> m_systemBySlot; // by detail::typeSlot, null where none
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<FrameProfile> m_profile;
    // By per-frame hook (fixedUpdate, update, lateUpdate): the components with it, in the order
    // they were added.
    std::array<std::vector<Component*>, 3> m_hooked;
    static std::size_t hookIndex(unsigned hookBit) {
        return static_cast<std::size_t>(__builtin_ctz(hookBit));
    }
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<DelayedDestroy> m_destroys;
    std::vector<std::unique_ptr<Component>> m_keptAfterScene; // at most one per type
    bool m_quitRequested = false;
    struct TypeLookup {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<GameObject*> objects;
    };
    std::vector<TypeLookup> m_typeLookups; // by detail::typeSlot
    std::uint64_t m_structureVersion = 0;
    std::uint64_t m_hierarchyVersion = 0;
    std::vector<Ref<GameObject>> m_movedObjects; // watched objects changed since the last take
    static std::atomic<int> s_liveEngines;       // engines of the process not yet destroyed
};

} // namespace tl
