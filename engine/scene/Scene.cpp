#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tl {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : m_engine(engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() = default;

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    // Children live in their parent's scene.
    if (parent && &parent->scene() != this) return parent->scene().createObject(std::move(name), parent);
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = m_objects.back().get();
    if (parent) {
        o->m_parent = parent;
        parent->m_children.push_back(o);
    }
    return o;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : m_objects)
        if (!o->m_parent && !o->m_dead) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& o : m_objects)
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

void Scene::compact() {
    for (auto& o : m_objects)
        std::erase_if(o->m_components, [&](std::unique_ptr<Component>& c) {
            if (!c->m_destroyed) return false;
            if (c->outlivesItsScene()) m_engine.keepAfterScene(std::move(c));
            return true;
        });
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) { return o->m_dead; });
}

void Scene::moveTo(GameObject& root, Scene& other) {
    std::vector<GameObject*> subtree;
    root.visit(true, [&](const GameObject& o) {
        subtree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    for (GameObject* o : subtree) {
        auto it = std::find_if(m_objects.begin(), m_objects.end(),
                               [&](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (it == m_objects.end()) continue;
        other.m_objects.push_back(std::move(*it));
        m_objects.erase(it);
        o->m_scene = &other;
    }
    m_engine.structureChanged();
}

} // namespace tl
