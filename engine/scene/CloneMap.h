#pragma once
/// The original-to-copy table of one GameObject copy, for components whose fields point into
/// the copied hierarchy (see Component::remapReferences).
#include <unordered_map>

#include "engine/base/Ref.h"

namespace tl {

class GameObject;
class Component;

class CloneMap {
  public:
    void add(const GameObject* original, GameObject* copy) { m_objects[original] = copy; }
    void add(const Component* original, Component* copy) { m_components[original] = copy; }

    /// The copy of an object or component inside the copied hierarchy, else the original.
    GameObject* map(GameObject* original) const {
        auto it = m_objects.find(original);
        return it == m_objects.end() ? original : it->second;
    }
    template <class T> T* map(T* original) const {
        auto it = m_components.find(original);
        return it == m_components.end() ? original : static_cast<T*>(it->second);
    }
    template <class T> void remap(Ref<T>& ref) const { ref = Ref<T>(map(ref.get())); }

  private:
    std::unordered_map<const GameObject*, GameObject*> m_objects;
    std::unordered_map<const Component*, Component*> m_components;
};

} // namespace tl
