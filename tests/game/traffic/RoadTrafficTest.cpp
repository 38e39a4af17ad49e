// Path cars, their triggers, movers, pacing and standing people and bystander groups.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/traffic/AICarTrigger.h"
#include "game/traffic/AIUsingMoveTo.h"
#include "game/traffic/Carpatrol.h"
#include "game/traffic/Civilian.h"
#include "game/traffic/DummyAICar.h"
#include "game/traffic/Patrol.h"
#include "game/traffic/Patrol1.h"
#include "game/traffic/characterEnableScript.h"

namespace {

using testing_support::World;

tl::GameObject* point(World& w, const std::string& name, glm::vec3 at,
                      tl::GameObject* parent = nullptr) {
    tl::GameObject* o = w.object(name, parent);
    o->transform().setPosition(at);
    return o;
}

// Makes a car with an L-shaped path, 10 m along x and then 10 m along z, to be driven in 2 s. The
// car is created at (50, 0, 50), off the path, so finding it at the origin proves that it was
// placed on P0.
tl::GameObject* pathCar(World& w, const std::string& name, bool autoStart) {
    tl::GameObject* path = w.object(name + "Path");
    point(w, "P0", {0, 0, 0}, path);
    point(w, "P1", {10, 0, 0}, path);
    point(w, "P2", {10, 0, 10}, path);
    tl::GameObject* car = point(w, name, {50, 0, 50});
    car->addComponent<game::DummyAICar>([&](game::DummyAICar& c) {
        c.PathGroup = path;
        c.time = 2.0f;
        c.Auto = autoStart;
    });
    return car;
}

// Calls the trigger directly with a new collider each time, so no physics step is needed and only
// the name distinguishes one entry from another.
void enterTrigger(World& w, game::AICarTrigger& trigger, const std::string& name) {
    tl::GameObject* o = w.object(name);
    auto* c = o->addComponent<tl::BoxCollider>();
    trigger.onTriggerEnter(*c);
}

TEST(DummyAICar, WaitsAtItsFirstWaypointUnlessAutoThenDrivesThePathInItsTime) {
    World w;
    tl::GameObject* idle = pathCar(w, "Idle", false);
    tl::GameObject* moving = pathCar(w, "Moving", true);
    w.frames(1);
    EXPECT_EQ(idle->transform().position(), glm::vec3(0, 0, 0));
    w.run(1.0);
    EXPECT_GT(glm::length(moving->transform().position()), 1.0f);
    // Brings the total just past the 2 s driving time, so the car must have arrived and stopped.
    w.run(1.1);
    EXPECT_NEAR(glm::length(moving->transform().position() - glm::vec3(10, 0, 10)), 0.0f, 1e-3f);
    // The last leg runs along +z, so a car facing its direction of travel ends with forward.z near
    // 1.
    EXPECT_GT(moving->transform().forward().z, 0.9f) << "faces along the path";
    EXPECT_EQ(idle->transform().position(), glm::vec3(0, 0, 0));
}

TEST(AICarTrigger, TheLocomotiveActivatesItsCarsAndRestartsTheirPaths) {
    World w;
    tl::GameObject* car = pathCar(w, "Car", false);
    tl::GameObject* plain = w.object("Van");
    plain->setActive(false);
    auto* trigger =
        w.object("CarTrigger")->addComponent<game::AICarTrigger>([&](game::AICarTrigger& t) {
            t.Cars = {car, plain};
        });
    w.frames(1);

    enterTrigger(w, *trigger, "Coach1Collider");
    w.run(1.0);
    EXPECT_EQ(car->transform().position(), glm::vec3(0, 0, 0)) << "only the locomotive starts cars";
    EXPECT_FALSE(plain->activeSelf());

    enterTrigger(w, *trigger, "EngineCollider");
    // Stops at 1.5 s of the 2 s path, while the car is still on its way. The next entry therefore
    // interrupts a drive instead of following a finished one.
    w.run(1.5);
    EXPECT_TRUE(plain->activeSelf()) << "an entry without a path car is only activated";
    const glm::vec3 under = car->transform().position();
    EXPECT_GT(glm::length(under), 5.0f);

    enterTrigger(w, *trigger, "EngineCollider");
    // No frame has run since the entry, so the jump back to P0 has to happen within the trigger
    // call itself.
    EXPECT_EQ(car->transform().position(), glm::vec3(0, 0, 0)) << "back to the first waypoint";
    w.run(1.5);
    // The same 1.5 s after a restart must lead to the same place. A car that carried on from its
    // old progress would be at the end of the path instead.
    EXPECT_NEAR(glm::length(car->transform().position() - under), 0.0f, 0.5f)
        << "and off again from the start";
}

TEST(Carpatrol, DrivesLevelToItsTargetAndStays) {
    World w;
    // The target is 9 m higher than the car, but only x and z count: the level distance is 10 m,
    // covered in 2 s at speed 5. Halfway the car is at (3, 1, 4), and its own height of 1 is kept.
    tl::GameObject* target = point(w, "Pos2", {6, 10, 8});
    tl::GameObject* car = point(w, "Car", {0, 1, 0});
    car->addComponent<game::Carpatrol>([&](game::Carpatrol& c) {
        c.Pos2 = target;
        c.Speed = 5.0f;
    });
    w.run(1.0);
    EXPECT_NEAR(glm::length(car->transform().position() - glm::vec3(3, 1, 4)), 0.0f, 0.1f);
    w.run(2.0);
    // Exact equality: the car must land on the target without overshooting or circling it.
    EXPECT_EQ(car->transform().position(), glm::vec3(6, 1, 8));
}

TEST(AIUsingMoveTo, FollowsAMovingTarget) {
    World w;
    tl::GameObject* target = point(w, "Target", {100, 0, 0});
    tl::GameObject* walker = point(w, "Walker", {0, 0, 0});
    // Speed is left at its default, which the next check puts at about 20 m/s. After the target
    // moves, the remaining 30 m take 1.5 s, so 3 s are ample.
    walker->addComponent<game::AIUsingMoveTo>([&](game::AIUsingMoveTo& m) { m.Target = target; });
    w.run(1.0);
    EXPECT_NEAR(walker->transform().position().x, 20.0f, 0.5f);
    target->transform().setPosition({20, 0, 30});
    w.run(3.0);
    EXPECT_EQ(walker->transform().position(), glm::vec3(20, 0, 30));
}

// Gives a person the least animation set-up the scripts need. Only the Transit trigger leads to
// Special; CurAnim takes part in no transition, so the integer and the state are separate
// evidence.
tl::Animator* figureAnimator(tl::GameObject* person) {
    return person->addComponent<tl::Animator>([](tl::Animator& a) {
        tl::AnimatorControllerDef def;
        def.parameters = {{"CurAnim", tl::AnimParamType::Int},
                          {"Transit", tl::AnimParamType::Trigger}};
        def.states = {{"Idle", 1.0f, true}, {"Special", 1.0f, true}};
        def.transitions = {{"", "Special", {{"Transit"}}, {}, false}};
        a.setController(def);
    });
}

TEST(Patrol, PlaysItsSpecialAnimationHalfASecondAfterStartingOnlyWhenItHasOne) {
    for (const int special : {0, 4}) {
        World w;
        tl::GameObject* person = point(w, "Person", {0, 0, 0});
        tl::Animator* anim = figureAnimator(person);
        // Patrol1 is configured through a Patrol reference, so the delay is tested on the derived
        // type with the base's fields.
        person->addComponent<game::Patrol1>([&](game::Patrol& p) {
            p.Pos1 = point(w, "A", {0, 0, 0});
            p.Pos2 = point(w, "B", {0, 0, 40});
            p.splDelay = special;
        });
        // The checks at 0.45 s and 0.55 s bracket the half second. With a value of 0 nothing may
        // change at either moment.
        w.run(0.45);
        EXPECT_EQ(anim->getInteger("CurAnim"), 0);
        w.run(0.1);
        EXPECT_EQ(anim->getInteger("CurAnim"), special);
        EXPECT_EQ(anim->currentStateName() == "Special", special > 0);
    }
}

TEST(Patrol, PacesBetweenItsPointsAndSwitchesEveryFrameWhenTheyAreClose) {
    World w;
    tl::GameObject* person = point(w, "Person", {0, 0, 0});
    auto* p = person->addComponent<game::Patrol>([&](game::Patrol& pa) {
        pa.Pos1 = point(w, "A", {0, 0, 0});
        pa.Pos2 = point(w, "B", {0, 0, 20});
        pa.Speed = 10.0f;
    });
    float farthest = 0.0f, nearestAfter = 100.0f;
    for (int i = 0; i < 240; ++i) {
        w.frames(1);
        const float z = person->transform().position().z;
        farthest = std::max(farthest, z);
        // Counted only once the person has passed 16 m; otherwise the starting position at z = 0
        // would satisfy the check before any walk back.
        if (farthest > 16.0f) nearestAfter = std::min(nearestAfter, z);
    }
    EXPECT_NEAR(farthest, 17.0f, 0.2f) << "turns back 3 m before the end";
    EXPECT_LT(nearestAfter, 3.5f) << "and walks back to the other end";

    World close;
    tl::GameObject* fidget = point(close, "Fidget", {0, 0, 0});
    auto* f = fidget->addComponent<game::Patrol>([&](game::Patrol& pa) {
        pa.Pos1 = point(close, "A", {0, 0, 0});
        // With the points 2 m apart, the person is always within the 3 m turning distance of the
        // current target. Every frame counts as an arrival, and the target's z alternates between
        // 2 and 0.
        pa.Pos2 = point(close, "B", {0, 0, 2});
    });
    close.frames(1);
    std::vector<float> targets;
    for (int i = 0; i < 4; ++i) {
        close.frames(1);
        targets.push_back(f->Target.z);
    }
    EXPECT_EQ(targets, (std::vector<float>{2, 0, 2, 0}));
    (void)p;
}

TEST(Civilian, SetsItsIdleAnimationWhenItStarts) {
    World w;
    tl::GameObject* person = w.object("Person");
    tl::Animator* anim = figureAnimator(person);
    // The parameter reads 0 until something sets it, so 3 can only come from this field.
    person->addComponent<game::Civilian>([](game::Civilian& c) { c.initAnim = 3; });
    w.frames(1);
    EXPECT_EQ(anim->getInteger("CurAnim"), 3);
}

TEST(characterEnableScript, EachPairShowsOneFigureAndBothTurnUpOverRuns) {
    int secondShown = 0;
    const int runs = 40;
    for (int seed = 1; seed <= runs; ++seed) {
        tl::EngineConfig config;
        // Every run gets its own seed. A shared one would repeat the same choice 40 times, while
        // fixed numbers keep the result the same on each execution.
        config.seed = static_cast<std::uint64_t>(seed);
        World w(std::move(config));
        std::vector<tl::GameObject*> figures;
        for (int i = 0; i < 6; ++i)
            figures.push_back(w.object("Figure" + std::to_string(i)));
        w.object("Group")->addComponent<game::characterEnableScript>(
            [&](game::characterEnableScript& c) {
                c.char1One = figures[0];
                c.char1two = figures[1];
                c.char2One = figures[2];
                c.char2two = figures[3];
                c.char3One = figures[4];
                c.char3Two = figures[5];
            });
        // No frame has run yet, so the choice must already be made when the component is added.
        for (int pair = 0; pair < 3; ++pair) {
            EXPECT_NE(figures[2 * pair]->activeSelf(), figures[2 * pair + 1]->activeSelf());
            secondShown += figures[2 * pair + 1]->activeSelf();
        }
    }
    // 40 runs of 3 pairs make 120 choices, about 60 of them for the second figure if the odds are
    // even. The limits of 30 and 90 leave wide room but catch a choice that nearly always falls
    // the same way.
    EXPECT_GT(secondShown, 30);
    EXPECT_LT(secondShown, 90);
}

} // namespace
