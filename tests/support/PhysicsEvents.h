#pragma once
// Records of the trigger and collision events a run's physics delivers, for tests that show two
// ways of running the same level meet the very same events, in the same steps and order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace testing_support {

/// Appends every event from now on to `events` as "frame kind phase a b". Clear the observer
/// (`setEventObserver(nullptr)`) before `events` goes.
inline void recordPhysicsEvents(tl::Engine& engine, std::vector<std::string>& events) {
    engine.system<tl::PhysicsWorld>().setEventObserver([&](const tl::PhysicsEventNote& e) {
        static const char* phases[] = {"Enter", "Stay", "Exit"};
        events.push_back(std::to_string(engine.time().frameCount()) +
                         (e.trigger ? " trigger " : " collision ") +
                         phases[static_cast<int>(e.phase)] + " " + e.a->gameObject().name() + " " +
                         e.b->gameObject().name());
    });
}

/// The two records hold the same events; the first that differs is named.
inline void expectSameEvents(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
        ASSERT_EQ(a[i], b[i]) << "event " << i << " differs";
    EXPECT_EQ(a.size(), b.size());
}

} // namespace testing_support
