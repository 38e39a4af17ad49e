/*
 * Owns the objects of a scene and keeps a name index in step with them. createObject numbers and
 * indexes each object, find reads the index, and compact later frees what was marked dead. The
 * index lists are sorted by sequence number, so an object's name and number may change only while
 * it is out of the index.
 */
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
    if (parent && &parent->scene() != this)
        return parent->scene().createObject(std::move(name), parent);
    m_objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = m_objects.back().get();
    // Numbered before indexName, which sorts by this number.
    o->m_sequence = m_nextSequence++;
    indexName(*o);
    m_engine.hierarchyChanged();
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
    const auto it = m_byName.find(std::string(name));
    if (it == m_byName.end()) return nullptr;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

void Scene::indexName(GameObject& o) {
    std::vector<GameObject*>& named = m_byName[o.m_name];
    // A newly created object has the highest number and goes last, but an older one may land in
    // the middle: number 7 joining 2, 5, 9 goes before 9.
    const auto at = std::upper_bound(
        named.begin(), named.end(), o.m_sequence,
        [](std::uint64_t seq, const GameObject* other) { return seq < other->m_sequence; });
    named.insert(at, &o);
}

void Scene::unindexName(GameObject& o) {
    const auto it = m_byName.find(o.m_name);
    if (it == m_byName.end()) return;
    // The list is in creation order: found by its sequence number, not by a scan, so renaming
    // or removing one of many objects of a name (a level's trees) costs little.
    std::vector<GameObject*>& named = it->second;
    const auto at = std::lower_bound(
        named.begin(), named.end(), o.m_sequence,
        [](const GameObject* other, std::uint64_t seq) { return other->m_sequence < seq; });
    if (at != named.end() && *at == &o)
        named.erase(at);
    else
        std::erase(named, &o);
    if (named.empty()) m_byName.erase(it);
}

void Scene::compact() {
    for (auto& o : m_objects)
        std::erase_if(o->m_components, [&](std::unique_ptr<Component>& c) {
            if (!c->m_destroyed) return false;
            // A component that outlives its scene is handed to the engine first; the emptied
            // pointer is then erased like the others.
            if (c->outlivesItsScene()) m_engine.keepAfterScene(std::move(c));
            return true;
        });
    // Each name's list loses its dead objects in one pass.
    std::vector<const std::string*> names;
    // These point into the dead objects' own strings, so the index must be cleaned before
    // m_objects lets the objects go. A name listed twice does no harm: its second turn finds
    // nothing left to remove.
    for (auto& o : m_objects)
        if (o->m_dead) names.push_back(&o->m_name);
    for (const std::string* name : names) {
        const auto it = m_byName.find(*name);
        if (it == m_byName.end()) continue;
        std::erase_if(it->second, [](const GameObject* o) { return o->m_dead; });
        if (it->second.empty()) m_byName.erase(it);
    }
    std::erase_if(m_objects, [](const std::unique_ptr<GameObject>& o) { return o->m_dead; });
}

void Scene::moveTo(GameObject& root, Scene& other) {
    std::vector<GameObject*> subtree;
    // Collected before anything moves, parents ahead of children, so the new numbers keep that
    // order. Passing true takes inactive objects along.
    root.visit(true, [&](const GameObject& o) {
        subtree.push_back(const_cast<GameObject*>(&o));
        return true;
    });
    for (GameObject* o : subtree) {
        auto it = std::find_if(m_objects.begin(), m_objects.end(),
                               [&](const std::unique_ptr<GameObject>& p) { return p.get() == o; });
        if (it == m_objects.end()) continue;
        // Must come before the new number is given, as the binary search looks for the old one.
        unindexName(*o);
        other.m_objects.push_back(std::move(*it));
        m_objects.erase(it);
        o->m_scene = &other;
        o->m_sequence = other.m_nextSequence++;
        other.indexName(*o);
    }
    m_engine.structureChanged();
}

} // namespace tl
