/*
 * Advances the registered animators and camera paths by the frame's delta time, all animators
 * before the first path. Entries are references that can turn null, and such entries are dropped
 * after each pass.
 */
#include "engine/anim/AnimationSystem.h"

#include <exception>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/CameraPathAnimator.h"
#include "engine/scene/Engine.h"

namespace tl {

template <class T> void AnimationSystem::advanceAll(std::vector<Ref<T>>& list, float seconds) {
    // Listeners may wake new animators meanwhile: they join from the next frame.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Fetched by index each time, since a listener's add() may reallocate the list.
        T* item = list[i].get();
        if (!item || item->destroyQueued() || !item->isActiveAndEnabled()) continue;
        try {
            item->advance(seconds);
        } catch (...) {
            m_engine.reportException("the animation of " + item->gameObject().name(), item);
        }
    }
    // Disabled or inactive items stay listed and resume later; only null references go.
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

void AnimationSystem::add(Animator& animator) {
    m_animators.emplace_back(&animator);
}
void AnimationSystem::add(CameraPathAnimator& path) {
    m_paths.emplace_back(&path);
}

void AnimationSystem::afterUpdate() {
    const float seconds = m_engine.time().deltaTime();
    advanceAll(m_animators, seconds);
    advanceAll(m_paths, seconds);
}

} // namespace tl
