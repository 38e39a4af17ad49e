/*
 * Drives the game frame by frame and owns what outlasts a single scene: clock, preferences,
 * subsystems and the lists of components to call. A frame runs pending starts, fixed steps,
 * updates and late updates, and only then carries out destroys and a scene change, so pointers
 * taken during the hooks stay good until the frame's end. Calls to destroy() therefore just queue
 * an entry for applyDestroys. The flags on each component, which Component::setEnabled changes
 * too, decide which hooks it still gets. An exception from a component's start, frame or destroy
 * hook is reported and the run goes on.
 */
#include "engine/scene/Engine.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <typeindex>

#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/StaticHandles.h"

// Index of this file:
// [SECTION] Making and ending an engine
// [SECTION] The frame
// [SECTION] Lookups, copies and destroys

namespace tl {

// Engines alive in the process; the destructor that brings it to 0 resets the game's statics.
std::atomic<int> Engine::s_liveEngines{0};

// [SECTION] Making and ending an engine

std::size_t detail::nextTypeSlot() {
    // Shared by all callers, so each call gets a number of its own, from 0 up; atomic, so two
    // threads cannot draw the same one.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

Engine::Engine(EngineConfig config)
    : m_random(config.seed),
      m_clock(config.clock ? std::move(config.clock) : std::make_unique<SystemClock>()) {
    // An empty data directory decides first: openStoreAhead then has no effect.
    if (config.dataDir.empty())
        m_prefs = std::make_unique<Prefs>(Prefs::InMemory{}, m_log);
    else if (config.openStoreAhead)
        m_prefs = std::make_unique<Prefs>(Prefs::OpenAhead{}, config.dataDir, m_log);
    else
        m_prefs = std::make_unique<Prefs>(config.dataDir, m_log);
    m_scenes = std::make_unique<SceneManager>(*this);
    ++s_liveEngines;
}

Engine::~Engine() {
    // Scenes go first, while the subsystems are still there for whatever the components call on
    // their way out.
    m_scenes->unloadAll();
    // After the unloading, so that components handed to keepAfterScene during it are released as
    // well.
    m_keptAfterScene.clear();
    // In the order they were made; a system being destroyed no longer finds itself.
    for (auto& [slot, system] : m_systems) {
        m_systemBySlot[slot] = nullptr;
        system.reset();
    }
    m_systems.clear();
    // The game's statics outlive its objects; with the last engine's scenes gone they start
    // again, so a later engine of the process does not see this one's values.
    if (--s_liveEngines == 0) StaticHandles::resetAll();
}

// Components throw only through bugs; one faulty component must not end the run.
void Engine::reportException(std::string_view where, const Component* thrower) {
    // The exception is not passed in, so this must be called from within a catch block.
    m_exceptions.reportCurrent(m_log, where, thrower);
}

// [SECTION] The frame

template <class Fn> void Engine::forEachHooked(unsigned hookBit, Fn&& fn) {
    // Components added during the pass wait for the next one; destroyed ones stay allocated
    // until the end of the frame, so the pointers stay valid.
    // One list for every scene, so moving an object to the survivors' scene mid-frame neither
    // skips nor repeats anybody.
    const std::vector<Component*>& hooked = m_hooked[hookIndex(hookBit)];
    // The loop goes by index up to this count, since a hook that adds components may make the list
    // reallocate.
    const std::size_t count = hooked.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = hooked[i];
        // Tested when its turn comes: a component that an earlier one disabled in this pass is
        // skipped, and so is one whose start() has yet to run.
        if (c->m_started && c->m_enabledCalled && !c->m_destroyed) fn(*c);
    }
}

void Engine::runPendingStarts() {
    // start() may enable further components; they start in this same pass.
    for (std::size_t i = 0; i < m_pendingStarts.size(); ++i) {
        Component* c = m_pendingStarts[i].get();
        // Entries can be out of date: the component may be gone, already started through a second
        // entry, or disabled again. One disabled before its start is dropped here, and setEnabled
        // queues it anew.
        if (!c || c->m_started || !c->m_enabledCalled || c->m_destroyed) continue;
        // Set before the call, so a start() that throws is not tried again, and one that toggles
        // its component does not queue it once more.
        c->m_started = true;
        try {
            c->start();
        } catch (...) {
            reportException("start of " + typeNameOf(*c), c);
        }
    }
    m_pendingStarts.clear();
}

void Engine::runHook(void (Component::*hook)(), unsigned hookBit, const char* phase) {
    // The try is inside the loop: a throwing component loses only the rest of its own hook this
    // time, the others still run, and it is called again in the next pass.
    forEachHooked(hookBit, [&](Component& c) {
        try {
            (c.*hook)();
        } catch (...) {
            reportException(std::string(phase) + " of " + typeNameOf(c), &c);
        }
    });
}

template <class Fn> void Engine::forEachSystem(Fn&& fn) {
    // By index: a hook may create the first of another subsystem, which grows the list.
    for (std::size_t i = 0; i < m_systems.size(); ++i)
        fn(*m_systems[i].second);
}

void Engine::step(double realSeconds) {
    // Read once for the whole frame: if a hook calls enableProfile, profiling begins with the next
    // frame, and endFrame never runs without its beginFrame.
    FrameProfile* profile = m_profile.get();
    if (profile) profile->beginFrame(m_scenes->active().name());
    m_time.beginFrame(realSeconds);
    // By the wall clock: a headless run's frames pass game time far faster, and another
    // program's writes come in real time.
    m_prefs->beginFrame(
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count());
    forEachSystem([&](EngineSystem& s) { s.beginFrame(realSeconds); });
    {
        ProfileScope phase(profile, FramePhase::Start);
        runPendingStarts();
    }

    // Runs as often as m_time grants, which may be several times in a frame or not at all.
    // Components queued before this frame have had their start() by now.
    while (m_time.takeFixedStep()) {
        m_time.m_inFixedStep = true;
        {
            ProfileScope phase(profile, FramePhase::FixedUpdate);
            runHook(&Component::fixedUpdate, kHookFixedUpdate, "fixedUpdate");
        }
        {
            ProfileScope phase(profile, FramePhase::Physics);
            forEachSystem([&](EngineSystem& s) { s.fixedStep(Time::kFixedDeltaTime); });
        }
        m_time.m_inFixedStep = false;
    }

    {
        ProfileScope phase(profile, FramePhase::Update);
        forEachSystem([&](EngineSystem& s) { s.beforeUpdate(); });
        runHook(&Component::update, kHookUpdate, "update");
        // Delayed calls and routines come between the two hooks: they see what every update() did,
        // and lateUpdate() sees what they did.
        m_scheduler.runInvokes();
        m_scheduler.runRoutines();
        forEachSystem([&](EngineSystem& s) { s.afterUpdate(); });
    }
    {
        ProfileScope phase(profile, FramePhase::LateUpdate);
        runHook(&Component::lateUpdate, kHookLateUpdate, "lateUpdate");
    }
    forEachSystem([&](EngineSystem& s) { s.endOfFrame(); });

    // Destroys come after the last hook of the frame, and the scene change after them, so no
    // component hook above runs with half its scene replaced.
    applyDestroys();
    m_scenes->applyPendingLoad();
    if (profile) profile->endFrame();
}

// [SECTION] Lookups, copies and destroys

void Engine::watchMoves(GameObject& object) {
    // Parents are marked too, since moving one moves the object. The climb stops at the first one
    // already marked, relying on everything above it being marked as well.
    for (GameObject* o = &object; o && !o->transform().m_watched; o = o->parent())
        o->transform().m_watched = true;
}

std::vector<Ref<GameObject>> Engine::takeMovedObjects() {
    std::vector<Ref<GameObject>> moved;
    // The swap leaves the list empty for the next moves, and clearing m_moveNoted lets an object
    // be noted again. Objects that died meanwhile stay in the result as empty refs, so callers
    // must check each one.
    moved.swap(m_movedObjects);
    for (const Ref<GameObject>& r : moved)
        if (GameObject* o = r.get()) o->transform().m_moveNoted = false;
    return moved;
}

void Engine::enableProfile() {
    if (!m_profile) m_profile = std::make_unique<FrameProfile>();
}

GameObject* Engine::find(std::string_view name) {
    // An object of the active scene hides one of the same name among the survivors.
    if (GameObject* o = m_scenes->active().find(name)) return o;
    return m_scenes->persistent().find(name);
}

GameObject* Engine::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    forEachActiveObject([&](GameObject& o) {
        // The walk goes on to its end, but only the first match is kept.
        if (!found && o.tag() == tag) found = &o;
    });
    return found;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    forEachActiveObject([&](GameObject& o) {
        if (o.tag() == tag) out.push_back(&o);
    });
    return out;
}

namespace {
// Copies below a root that is still inactive, so nothing in the copy wakes half-made.
GameObject* copyTree(const GameObject& source, Scene& scene, GameObject* parent, CloneMap& map,
                     std::vector<Component*>& copies) {
    GameObject* copy = scene.createObject(source.name(), parent);
    // Done while the copy has no components. Under no parent or an active one the copy is switched
    // off; everything below then has an inactive parent and can take its source's own flag without
    // waking.
    if (!parent || parent->activeInHierarchy())
        copy->setActive(false);
    else
        copy->setActive(source.activeSelf());
    copy->setTag(source.tag());
    copy->setLayer(source.layer());
    copy->transform().setLocalPosition(source.transform().localPosition());
    copy->transform().setLocalRotation(source.transform().localRotation());
    copy->transform().setLocalScale(source.transform().localScale());
    map.add(&source, copy);
    for (const auto& c : source.components()) {
        // Left out of the map too, so a field pointing at it is not redirected.
        if (c->destroyQueued()) continue;
        Component* cc = copy->addComponent(c->clone());
        map.add(c.get(), cc);
        copies.push_back(cc);
    }
    for (const GameObject* child : source.children())
        if (!child->destroyQueued()) copyTree(*child, scene, copy, map, copies);
    return copy;
}
} // namespace

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
    Scene& scene = parent ? parent->scene() : m_scenes->active();
    CloneMap map;
    std::vector<Component*> copies;
    GameObject* copy = copyTree(original, scene, parent, map, copies);
    // Only after the whole tree is copied, since a field may point at an object that was copied
    // later than its owner.
    for (Component* c : copies)
        c->remapReferences(map);
    // The local values copied so far are relative to the original's parent, which the copy lacks,
    // so the world values replace them: an original at x = 2 under a plain parent at x = 10 gives
    // a copy at x = 12. With a parent given, the local values stay.
    if (!parent) {
        copy->transform().setPosition(original.transform().position());
        copy->transform().setRotation(original.transform().rotation());
        copy->transform().setLocalScale(original.transform().lossyScale());
    }
    // Last, so that the copy wakes as a whole, with its references and place settled. A copy of an
    // inactive object stays inactive.
    copy->setActive(original.activeSelf());
    return copy;
}

GameObject* Engine::instantiate(const GameObject& original, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    GameObject* copy = instantiate(original, parent);
    // World space even when a parent is given; the scale stays as the other overload left it.
    copy->transform().setPosition(position);
    copy->transform().setRotation(rotation);
    return copy;
}

void Engine::destroy(GameObject* object, float delaySeconds) {
    if (!object || object->m_dead) return;
    // Only an immediate destroy marks the object now. A delayed one leaves it unmarked, so until
    // its time comes it counts as an ordinary object and is copied by instantiate.
    if (delaySeconds <= 0.0f) {
        object->m_destroyQueued = true;
        hierarchyChanged();
    }
    // Asking twice makes two entries; the later one finds the object dead or gone and does
    // nothing.
    m_destroys.push_back(
        DelayedDestroy{Ref<GameObject>(object), {}, m_time.time() + std::max(0.0f, delaySeconds)});
}

void Engine::destroy(Component* component, float delaySeconds) {
    if (!component || component->m_destroyed) return;
    if (delaySeconds <= 0.0f) {
        component->m_destroyQueued = true;
        hierarchyChanged();
    }
    m_destroys.push_back(DelayedDestroy{
        {}, Ref<Component>(component), m_time.time() + std::max(0.0f, delaySeconds)});
}

void Engine::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole tree moves, so the object's ancestors and siblings survive as well.
    GameObject* root = object->root();
    Scene& persistent = m_scenes->persistent();
    if (&root->scene() != &persistent) root->scene().moveTo(*root, persistent);
}

void Engine::applyDestroys() {
    if (m_destroys.empty()) return;
    const double now = m_time.time();
    // Due entries move to a list of their own first, because the hooks run below may call
    // destroy() and grow m_destroys. What they add waits for the next call.
    std::vector<DelayedDestroy> due;
    std::erase_if(m_destroys, [&](DelayedDestroy& d) {
        // The small margin absorbs rounding. Without a delay, an entry made at 5 s is due at 5 s
        // and goes in the same frame; with a delay of 0.5 it goes in the first frame that reaches
        // 5.5 s.
        if (d.due > now + 1e-9) return false;
        due.push_back(d);
        return true;
    });
    if (due.empty()) return;
    for (auto& d : due) {
        // A ref is empty when an earlier entry already took its target along.
        if (GameObject* o = d.object.get())
            destroyNow(*o);
        else if (Component* c = d.component.get())
            destroyComponentNow(*c);
    }
    compactAll();
}

void Engine::keepAfterScene(std::unique_ptr<Component> component) {
    component->m_object = nullptr;
    const Component& kept = *component;
    const std::type_index type(typeid(kept));
    // Compares the exact dynamic type, so a derived type does not replace its base. Removing
    // before adding leaves at most one of each type.
    std::erase_if(m_keptAfterScene, [&](const std::unique_ptr<Component>& c) {
        const Component& other = *c;
        return std::type_index(typeid(other)) == type;
    });
    m_keptAfterScene.push_back(std::move(component));
}

void Engine::compactAll() {
    // These are plain pointers, so they must go before the scenes drop the components they point
    // to.
    for (std::vector<Component*>& hooked : m_hooked)
        std::erase_if(hooked, [](const Component* c) { return c->m_destroyed; });
    m_scenes->compactScenes();
    structureChanged();
}

void Engine::destroyComponentNow(Component& c) {
    if (c.m_destroyed) return;
    if (c.m_enabledCalled) {
        // Cleared before the hook, so an onDisable that calls setEnabled(false) does not run a
        // second time.
        c.m_enabledCalled = false;
        try {
            c.onDisable();
        } catch (...) {
            reportException("onDisable", &c);
        }
    }
    // After onDisable, so that whatever this hook scheduled is cancelled too.
    m_scheduler.stopRoutines(c);
    m_scheduler.cancelInvoke(c);
    // A component that never woke gets no onDestroy.
    if (c.m_awoken) {
        try {
            c.onDestroy();
        } catch (...) {
            reportException("onDestroy", &c);
        }
    }
    c.m_destroyed = true;
    c.endLife();
}

void Engine::destroyNow(GameObject& object) {
    if (object.m_dead) return;
    std::vector<GameObject*> subtree;
    // The subtree is listed before any hook runs, so hooks that change the hierarchy do not
    // disturb the loops below.
    object.visit(true, [&](const GameObject& o) {
        subtree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    // A pass of its own: every onDisable in the subtree runs before this function destroys the
    // first component, so these hooks still find their neighbours intact.
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->m_components.size(); ++i) {
            Component& c = *o->m_components[i];
            if (c.m_enabledCalled) {
                c.m_enabledCalled = false;
                try {
                    c.onDisable();
                } catch (...) {
                    reportException("onDisable", &c);
                }
            }
        }
    // onDisable is not repeated here, since the pass above cleared m_enabledCalled.
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->m_components.size(); ++i)
            destroyComponentNow(*o->m_components[i]);
    // Only the top object is unlinked; the links inside the subtree stay as they are.
    if (GameObject* parent = object.m_parent) std::erase(parent->m_children, &object);
    object.m_parent = nullptr;
    object.transform().forgetWorld();
    for (GameObject* o : subtree) {
        // Marked dead only now, after all the hooks, so that during them the objects still count
        // as living.
        o->m_dead = true;
        o->endLife();
    }
}

} // namespace tl
