/*
 * Learns of a closing by polling the shown object's active flag, so update() must keep running for
 * waiting helps to appear.
 */
#include "game/level/HelpQueue.h"

#include "engine/scene/GameObject.h"

namespace game {

bool HelpQueue::isUp() const {
    const tl::GameObject* o = m_shown.get();
    return o && o->activeSelf();
}

void HelpQueue::request(tl::GameObject& popUp, std::function<void()> open) {
    if (isUp() && m_shown.get() == &popUp) return;
    for (const Entry& e : m_waiting)
        if (e.popUp.get() == &popUp) return;
    // A newcomer also waits when nothing is up but others are queued, so it cannot overtake them.
    if (isUp() || !m_waiting.empty()) {
        m_waiting.push_back({tl::Ref<tl::GameObject>(&popUp), std::move(open)});
        return;
    }
    m_shown = &popUp;
    open();
}

void HelpQueue::update() {
    while (!isUp() && !m_waiting.empty()) {
        // Taken out before open() runs, since that call may itself request another help and change
        // the queue.
        Entry next = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!next.popUp) continue;
        m_shown = next.popUp;
        next.open();
    }
}

} // namespace game
