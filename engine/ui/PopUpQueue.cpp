/*
 * Keeps the open pop-ups in the order they were enabled and tells which one shows and which ones
 * wait. Enabling a pop-up appends it, disabling or destroying it takes it out, and both report a
 * hierarchy change so that lists built from the queue are made again. The queries skip references
 * that have gone null, so the first live entry is the shown one.
 */
#include "engine/ui/PopUpQueue.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace tl {

void PopUp::onEnable() {
    engine().system<PopUpQueue>().join(*this);
}

void PopUp::onDisable() {
    engine().system<PopUpQueue>().leave(*this);
}

void PopUp::onDestroy() {
    if (PopUpQueue* queue = engine().findSystem<PopUpQueue>()) queue->leave(*this);
}

PopUpQueue::PopUpQueue(Engine& engine) : m_engine(engine) {}

void PopUpQueue::join(PopUp& popUp) {
    std::erase_if(m_open, [](const Ref<PopUp>& p) { return !p; });
    // A pop-up that joins again while still listed keeps its earlier place.
    if (std::find(m_open.begin(), m_open.end(), &popUp) == m_open.end())
        m_open.emplace_back(&popUp);
    m_engine.hierarchyChanged(); // what is drawn and hit changes with the queue
}

void PopUpQueue::leave(PopUp& popUp) {
    std::erase_if(m_open, [&](const Ref<PopUp>& p) { return !p || p == &popUp; });
    m_engine.hierarchyChanged();
}

GameObject* PopUpQueue::shown() const {
    for (const Ref<PopUp>& p : m_open)
        if (p) return &p->gameObject();
    return nullptr;
}

std::vector<GameObject*> PopUpQueue::open() const {
    std::vector<GameObject*> objects;
    for (const Ref<PopUp>& p : m_open)
        if (p) objects.push_back(&p->gameObject());
    return objects;
}

bool PopUpQueue::anyWaiting() const {
    return std::count_if(m_open.begin(), m_open.end(),
                         [](const Ref<PopUp>& p) { return bool(p); }) > 1;
}

bool PopUpQueue::isWaiting(const GameObject& object) const {
    const GameObject* first = shown();
    if (!first || first == &object) return false;
    return std::any_of(m_open.begin(), m_open.end(),
                       [&](const Ref<PopUp>& p) { return p && &p->gameObject() == &object; });
}

bool PopUpQueue::hides(const GameObject& object) const {
    // The size also counts dead references, so two entries do not prove that one waits; the walk
    // up the parents decides.
    if (m_open.size() < 2) return false; // the common case: nothing waits
    for (const GameObject* o = &object; o; o = o->parent())
        if (isWaiting(*o)) return true;
    return false;
}

bool PopUpQueue::hiddenInQueue(Engine& engine, const GameObject& object) {
    const PopUpQueue* queue = engine.findSystem<PopUpQueue>();
    return queue && queue->hides(object);
}

} // namespace tl
