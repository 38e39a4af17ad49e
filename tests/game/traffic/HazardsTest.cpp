// Barricades and ground contact on a tiny level.
#include <gtest/gtest.h>

#include <algorithm>

#include "../LevelFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/traffic/Barricade.h"
#include "game/traffic/GroundLevelFail.h"

namespace {

// Adds hazards and moving bodies to a tiny level that is already running. block() makes a fixed
// box and projectile() a body that flies or falls into it; tests then read the controller state,
// the scene name and the log.
struct HazardLevel : testing_support::TinyLevel {
    HazardLevel() { frames(2); }
    tl::Scene& active() { return engine.scenes().active(); }
    // Without a rigidbody the box stays put. It is 4 m wide, so its faces lie 2 m either side of
    // `at`, which the distances in the tests depend on.
    tl::GameObject* block(const std::string& name, glm::vec3 at, bool trigger = false) {
        tl::GameObject* o = active().createObject(name);
        o->transform().setPosition(at);
        o->addComponent<tl::BoxCollider>([&](tl::BoxCollider& b) {
            b.size = {4, 4, 4};
            b.isTrigger = trigger;
        });
        return o;
    }
    // A free body whose collider object has the given name, flying at `velocity`.
    tl::GameObject* projectile(const std::string& colliderName, glm::vec3 at, glm::vec3 velocity,
                               bool gravity = false) {
        tl::GameObject* body = active().createObject("Body");
        body->transform().setPosition(at);
        auto* rb =
            body->addComponent<tl::Rigidbody>([&](tl::Rigidbody& r) { r.setUseGravity(gravity); });
        // The rigidbody is on the parent and the box on this named child. A hazard must therefore
        // take the name from the collider's object, as the parent is called "Body" for every
        // projectile.
        tl::GameObject* c = active().createObject(colliderName, body);
        c->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) { b.size = {1, 1, 1}; });
        rb->setVelocity(velocity);
        return body;
    }
    long logCount(const std::string& line) {
        const auto& lines = engine.log().lines();
        // Compares the whole text, so a longer line that merely contains it is not counted.
        return std::count_if(lines.begin(), lines.end(),
                             [&](const auto& l) { return l.text == line; });
    }
};

TEST(Barricade, OnlyTheLocomotiveSetsItOff) {
    HazardLevel level;
    level.block("Barricade", {0, 0, 10})->addComponent<game::Barricade>();
    // The coach's front starts at z = 0.5 and the barricade's face is at z = 8, so contact comes
    // after 7.5 m, or about 0.4 s. It really does hit, and only its name spares the level.
    level.projectile("Coach1Collider", {0, 0, 0}, {0, 0, 20});
    level.frames(60);
    EXPECT_EQ(level.controller().State, game::Gamestate::Active);
    EXPECT_FLOAT_EQ(level.engine.time().timeScale(), 1.0f);
}

TEST(Barricade, FailsTheLevelOnceAndShowsTheFailScreenOneGameSecondLater) {
    HazardLevel level;
    level.block("Barricade", {0, 0, 10})->addComponent<game::Barricade>();
    level.block("Barricade2", {0, 0, 16})->addComponent<game::Barricade>();
    tl::GameObject* loco = level.projectile("EngineCollider", {0, 0, 0}, {0, 0, 30});
    int frames = 0;
    // The limit of 120 frames turns a missed crash into a failed assertion below instead of an
    // endless loop.
    while (level.controller().State != game::Gamestate::LevelFailed && frames < 120) {
        level.frames(1);
        ++frames;
    }
    ASSERT_EQ(level.controller().State, game::Gamestate::LevelFailed);
    EXPECT_EQ(level.controller().failTyepe, game::FailType::Crashed);
    EXPECT_EQ(level.logCount("CrashedEngineCollider"), 1);
    EXPECT_FLOAT_EQ(level.engine.time().timeScale(), 0.2f);

    // Taken in game time, which now runs at a fifth of real time; the one-second delay is measured
    // on this clock.
    const double crashedAt = level.engine.time().time();
    // The locomotive goes on into the next barricade.
    loco->transform().setPosition({0, 0, 12.6f});
    // From z = 12.6 the box clears the first barricade, which ends at 12, and has 0.9 m to go to
    // the second, which begins at 14. At 30 m/s it hits almost at once.
    loco->getComponent<tl::Rigidbody>()->setVelocity({0, 0, 30});
    level.run(4.7); // 0.94 s of game time at 0.2
    EXPECT_EQ(level.scene(), "Level1");
    EXPECT_EQ(level.logCount("CrashedEngineCollider"), 1) << "the second barricade does nothing";
    // Goes on frame by frame to catch the moment of the scene change; the 2 s bound ends the loop
    // if it never comes.
    while (level.scene() == "Level1" && level.engine.time().time() - crashedAt < 2.0)
        level.frames(1);
    EXPECT_EQ(level.scene(), "LevelFail");
    EXPECT_NEAR(level.engine.time().time() - crashedAt, 1.0, 0.02);
}

TEST(Barricade, DoesNothingOnceTheLevelHasFailed) {
    HazardLevel level;
    // Set by hand before the barricade exists. The locomotive still reaches it, so the silence
    // comes from the state and not from a miss.
    level.controller().State = game::Gamestate::LevelFailed;
    level.block("Barricade", {0, 0, 10})->addComponent<game::Barricade>();
    level.projectile("EngineCollider", {0, 0, 0}, {0, 0, 20});
    level.frames(60);
    EXPECT_EQ(level.logCount("CrashedEngineCollider"), 0);
    EXPECT_EQ(level.scene(), "Level1");
}

TEST(GroundLevelFail, TouchingTheGroundLoadsLevelFailedAndAnythingElseDoesNot) {
    // Both passes drop the same wagon on the same floor and differ only in the tag. It falls 2.5
    // m, about 0.7 s, so 1.5 s is enough for contact.
    for (const bool tagged : {false, true}) {
        HazardLevel level;
        tl::GameObject* floor = level.block("Floor", {0, -3, 0});
        if (tagged) floor->setTag("Ground");
        level.projectile("Wagon", {0, 2, 0}, {0, 0, 0}, true)
            ->addComponent<game::GroundLevelFail>();
        level.run(1.5);
        EXPECT_EQ(level.scene(), tagged ? "levelFailed" : "Level1");
        EXPECT_EQ(level.engine.prefs().getInt(game::keys::LevelFailCondition), tagged ? 2 : 0);
        EXPECT_EQ(level.logCount("LevelFail"), tagged ? 1 : 0);
    }
}

TEST(GroundLevelFail, AGroundTriggerCountsToo) {
    HazardLevel level;
    level.block("GroundZone", {0, -3, 0}, true)->setTag("Ground");
    level.projectile("Wagon", {0, 2, 0}, {0, 0, 0}, true)->addComponent<game::GroundLevelFail>();
    level.run(1.5);
    EXPECT_EQ(level.scene(), "levelFailed");
    // Unlike a solid ground contact, which logs the line once, the trigger route loads the scene
    // without logging.
    EXPECT_EQ(level.logCount("LevelFail"), 0);
}

TEST(GroundLevelFail, DuringTheBarricadeShotLoadsLevelFailedAndTheFailScreenNeverFollows) {
    HazardLevel level;
    level.block("Barricade", {0, 0, 10})->addComponent<game::Barricade>();
    level.block("Floor", {0, -8, 0})->setTag("Ground");
    level.projectile("EngineCollider", {0, 0, 0}, {0, 0, 30});
    while (level.controller().State != game::Gamestate::LevelFailed)
        level.frames(1);
    // The wagon's underside is 0.5 m above the floor's top at y = -6, a fall of about 0.32 s of
    // game time.
    level.projectile("Wagon", {0, -5, 0}, {0, 0, 0}, true)->addComponent<game::GroundLevelFail>();
    level.run(3.0); // 0.6 s of game time: the wagon lands before the fail screen is due
    EXPECT_EQ(level.scene(), "levelFailed");
    // Even if time still runs at 0.2, this adds 1 s of game time to the 0.6 s already passed, well
    // beyond the moment the fail screen was due.
    level.run(5.0);
    EXPECT_EQ(level.scene(), "levelFailed");
}

} // namespace
