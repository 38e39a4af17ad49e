#pragma once
// Route pieces in a tiny level: trigger volumes along the +Z axis and a "locomotive" (a
// kinematic box named "EngineCollider" with the locomotive's handlers) moved by the test.
#include <string>

#include "../LevelFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/track/CheckCollisions.h"
#include "game/track/EngineCollision.h"

namespace testing_support {

class TrackScene {
  public:
    explicit TrackScene(TinyLevelOptions o = {}) : level(std::move(o)) {
        loco = level.engine.scenes().active().createObject("EngineCollider");
        loco->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
            b.size = {3.0f, 3.8f, 12.0f};
        });
        loco->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setIsKinematic(true); });
        loco->addComponent<game::EngineCollision>();
        loco->addComponent<game::CheckCollisions>();
        place(-100.0f);
        level.frames(2);
    }

    /// A trigger from z = `from` to `to`, 8 m wide.
    tl::GameObject* trigger(const std::string& name, float from, float to,
                            tl::GameObject* parent = nullptr) {
        tl::GameObject* o = level.engine.scenes().active().createObject(name, parent);
        o->transform().setPosition({0.0f, 0.0f, (from + to) / 2.0f});
        o->addComponent<tl::BoxCollider>([&](tl::BoxCollider& b) {
            b.isTrigger = true;
            b.size = {8.0f, 6.0f, to - from};
        });
        return o;
    }

    void place(float z) { loco->transform().setPosition({0.0f, 0.0f, z}); }
    /// Moves the locomotive's centre to `z` in 1 m steps, one physics step (and frame) each.
    void driveTo(float z) {
        float at = loco->transform().position().z;
        while (std::abs(z - at) > 0.01f) {
            at += std::clamp(z - at, -1.0f, 1.0f);
            place(at);
            level.frames(2);
        }
        level.frames(2);
    }

    TinyLevel level;
    tl::GameObject* loco = nullptr;
};

} // namespace testing_support
