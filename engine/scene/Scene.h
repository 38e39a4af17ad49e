#pragma once
/// A scene: the objects of one loaded level or screen, owned here and ended with it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tl {

class Engine;
class GameObject;
class Component;

class Scene {
  public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return m_name; }
    /// Position in the build list; -1 for the scene of objects that survive loads.
    int buildIndex() const { return m_buildIndex; }
    Engine& engine() const { return m_engine; }

    /// A new active object; a child of `parent` when given (the parent must be in this scene).
    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    /// All objects, in creation order (destroyed ones leave at the end of the frame).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return m_objects; }
    std::vector<GameObject*> rootObjects() const;
    /// The first active object of that name.
    GameObject* find(std::string_view name) const;

    /// True while the scene's builder runs: components added then wake up together afterwards.
    bool isBuilding() const { return m_building; }

  private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Engine;
    friend class Transform;

    /// Frees objects and components whose destruction has been carried out. The engine's
    /// frame-loop list must have dropped them first.
    void compact();
    /// Moves a root object and its descendants into another scene.
    void moveTo(GameObject& root, Scene& other);
    /// The name index kept for find(): each list in creation order.
    void indexName(GameObject& o);
    void unindexName(GameObject& o);

    Engine& m_engine;
    std::string m_name;
    int m_buildIndex;
    bool m_building = false;
    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::unordered_map<std::string, std::vector<GameObject*>> m_byName;
    std::uint64_t m_nextSequence = 0; // orders objects as m_objects does
};

} // namespace tl
