/*
 * Keeps the build list and swaps the active scene. loadScene only records an index;
 * applyPendingLoad later passes it to load, which ends the old scene, runs the builder, wakes the
 * new objects and then tells the listeners. A load replaces the active scene but not the
 * persistent one.
 */
#include "engine/scene/SceneManager.h"

#include <exception>

#include "engine/scene/Engine.h"

namespace tl {

SceneManager::SceneManager(Engine& engine)
    : m_engine(engine), m_persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)),
      m_active(std::make_unique<Scene>(engine, "", -1)) {}

SceneManager::~SceneManager() = default;

void SceneManager::addScene(std::string name, SceneBuilder builder) {
    m_buildList.push_back(Entry{std::move(name), std::move(builder)});
}

int SceneManager::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i].name == name) return static_cast<int>(i);
    return -1;
}

bool SceneManager::loadScene(std::string_view name) {
    const int index = indexOf(name);
    if (index < 0) {
        m_engine.log().error("Scene '" + std::string(name) + "' is not in the build list");
        return false;
    }
    m_pending = index;
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        m_engine.log().error("Scene build index " + std::to_string(buildIndex) +
                             " is not in the build list");
        return false;
    }
    m_pending = buildIndex;
    return true;
}

// True means the load was carried out, not that the builder succeeded: lastBuildError tells that.
// A request already pending is overwritten.
bool SceneManager::loadSceneNow(std::string_view name) {
    if (!loadScene(name)) return false;
    applyPendingLoad();
    return true;
}

void SceneManager::applyPendingLoad() {
    if (!m_pending) return;
    const int index = *m_pending;
    // Cleared before load, so a request made by the builder, an awake or a listener stays pending
    // for the next call instead of being wiped.
    m_pending.reset();
    load(index);
}

void SceneManager::unload(std::unique_ptr<Scene>& scene) {
    // rootObjects returns its own list, so the loop does not depend on the scene's containers
    // while objects are being destroyed.
    for (GameObject* root : scene->rootObjects())
        m_engine.destroyNow(*root);
    m_engine.compactAll();
    scene.reset();
    m_engine.structureChanged();
}

void SceneManager::load(int index) {
    FrameProfile* profile = m_engine.profile();
    ProfileScope phase(profile, FramePhase::Load);
    const auto started = FrameProfile::Clock::now();
    unload(m_active);
    const Entry& entry = m_buildList[static_cast<std::size_t>(index)];
    m_active = std::make_unique<Scene>(m_engine, entry.name, index);
    Scene& scene = *m_active;
    scene.m_building = true;
    m_lastBuildError.clear();
    // A std::exception from the builder does not stop the load: the objects made so far stay and
    // are woken below, and the listeners still run.
    try {
        entry.builder(scene);
    } catch (const std::exception& e) {
        m_lastBuildError = e.what();
        m_engine.log().error("Building scene " + entry.name + " failed: " + e.what());
    }
    scene.m_building = false;
    // Every object of the scene exists before any awake runs. Wake root by root, parents
    // first; an awake may move its object to the survivors' scene, hence the Refs.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : scene.rootObjects())
        roots.emplace_back(root);
    for (auto& root : roots)
        if (GameObject* o = root.get()) o->refreshActivation();
    m_engine.log().info("Scene loaded: " + entry.name);
    // The time covers unloading, building and waking, but not the listeners.
    if (profile)
        profile->recordLoad(entry.name, std::chrono::duration<double, std::milli>(
                                            FrameProfile::Clock::now() - started)
                                            .count());
    for (auto& listener : m_loadedListeners)
        listener(scene);
}

void SceneManager::compactScenes() {
    // unloadAll leaves m_active null while it unloads the persistent scene, hence the check.
    for (Scene* s : {m_active.get(), m_persistent.get()})
        if (s) s->compact();
}

void SceneManager::unloadAll() {
    unload(m_active);
    unload(m_persistent);
    m_active = std::make_unique<Scene>(m_engine, "", -1);
    m_persistent = std::make_unique<Scene>(m_engine, "DontDestroyOnLoad", -1);
}

} // namespace tl
