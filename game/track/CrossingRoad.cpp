/*
 * Keeps a list of the player's train colliders over the road, filled by trigger entries and
 * emptied by exits. The exit that leaves the list empty sends "TrainCleared" to the parent object;
 * counting through occupied() drops stale parts but sends nothing.
 */
#include "game/track/CrossingRoad.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/GameObject.h"
#include "game/level/EngineCollider.h"

namespace game {

void CrossingRoad::forgetGone() {
    std::erase_if(m_inside, [](const tl::Ref<tl::Collider>& part) {
        const tl::Collider* c = part.get();
        return !c || !c->gameObject().activeInHierarchy();
    });
}

int CrossingRoad::occupied() {
    forgetGone();
    return static_cast<int>(m_inside.size());
}

void CrossingRoad::onTriggerEnter(tl::Collider& other) {
    if (!isPlayerTrainCollider(other)) return;
    if (std::none_of(m_inside.begin(), m_inside.end(),
                     [&](const tl::Ref<tl::Collider>& part) { return part.get() == &other; }))
        m_inside.emplace_back(&other);
}

void CrossingRoad::onTriggerExit(tl::Collider& other) {
    const auto before = m_inside.size();
    std::erase_if(m_inside,
                  [&](const tl::Ref<tl::Collider>& part) { return part.get() == &other; });
    // Without this test, some other collider leaving an empty road would send the message.
    if (m_inside.size() == before) return; // not a part that was over the road
    // A part destroyed or switched off while over the road would otherwise keep the list from
    // emptying.
    forgetGone();
    if (!m_inside.empty()) return;
    if (tl::GameObject* crossing = gameObject().parent()) crossing->sendMessage("TrainCleared");
}

void CrossingRoad::remapReferences(const tl::CloneMap& map) {
    for (auto& part : m_inside)
        map.remap(part);
}

} // namespace game
