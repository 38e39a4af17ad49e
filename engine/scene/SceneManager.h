#pragma once
/// The build list and scene loading. A load asked for during a frame happens at its end.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

class Engine;
class Scene;
class GameObject;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    /// Appends a scene to the build list; its position is its build index.
    void addScene(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(m_buildList.size()); }
    /// Build index of a scene name, or -1.
    int indexOf(std::string_view name) const;
    const std::string& nameAt(int index) const {
        return m_buildList.at(static_cast<std::size_t>(index)).name;
    }

    /// Asks for a load at the end of this frame; the last request of a frame wins.
    /// An unknown name or index writes an error line and changes nothing.
    bool loadScene(std::string_view name);
    bool loadScene(int buildIndex);
    /// Loads at once (start-up, tests); never call from inside a frame.
    bool loadSceneNow(std::string_view name);
    bool loadPending() const { return m_pending.has_value(); }
    /// Why the last scene could not be built whole (its builder threw); empty when it was.
    const std::string& lastBuildError() const { return m_lastBuildError; }

    /// The loaded scene (an empty one before any load).
    Scene& active() { return *m_active; }
    /// The scene of objects that survive scene loads.
    Scene& persistent() { return *m_persistent; }
    /// Called after each load, with the new scene.
    void onSceneLoaded(std::function<void(Scene&)> listener) {
        m_loadedListeners.push_back(std::move(listener));
    }

    /// Carries out a pending load (the engine calls this at the end of the frame).
    void applyPendingLoad();
    /// Ends every scene (engine shutdown).
    void unloadAll();
    /// Frees what destroys left behind in the scenes there are.
    void compactScenes();

  private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    void load(int buildIndex);
    void unload(std::unique_ptr<Scene>& scene);

    Engine& m_engine;
    std::vector<Entry> m_buildList;
    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_active;
    std::optional<int> m_pending;
    std::string m_lastBuildError;
    std::vector<std::function<void(Scene&)>> m_loadedListeners;
};

} // namespace tl
