// Speed zones, XP checkpoints, signals, level crossings and horn zones, met by a locomotive
// driven through real trigger volumes.
#include <gtest/gtest.h>

#include "TrackTestScene.h"
#include "engine/ui/Text.h"
#include "game/track/CustomEnabler.h"
#include "game/track/FineTrigger.h"
#include "game/track/HornZone.h"
#include "game/track/HornZoneEnebler.h"
#include "game/track/HornZoneMainTrigger.h"
#include "game/track/Signal.h"
#include "game/track/SpeedZone.h"

// Index of this file:
// [SECTION] Speed zones
// [SECTION] Signals
// [SECTION] Horn zones and crashes

using testing_support::TinyLevelOptions;
using testing_support::TrackScene;

namespace {

// Builds a trigger 4 m long centred on `at`, so a limit posted at 30 covers z 28 to 32. The
// locomotive's box reaches 6 m either side of its centre, which means it first touches that zone
// with its centre near z 22. The board, when asked for, is made as a child of the zone; without it
// the component is given a null Board.
tl::GameObject* speedZone(TrackScene& t, int limit, float at, bool withBoard) {
    tl::GameObject* zone = t.trigger("SpeedZone", at - 2.0f, at + 2.0f);
    zone->setTag("SpeedZone");
    tl::GameObject* board =
        withBoard ? t.level.engine.scenes().active().createObject("Board", zone) : nullptr;
    zone->addComponent<game::SpeedZone>([&](game::SpeedZone& z) {
        z.Limit = limit;
        z.Board = board;
    });
    return zone;
}

// Reads the HUD text straight from the controller, so a test compares the exact wording the player
// would see.
std::string shownMessage(TrackScene& t) {
    return t.level.controller().msgText->text();
}

} // namespace

// [SECTION] Speed zones

TEST(SpeedZones, CheckpointJudgesTheSpeedAgainstTheLimitPlusOne) {
    // One run per row: the scene name selects the size of the reward, speed is what the checkpoint
    // reads, and xp is the expected reward, with 0 standing for a fine.
    struct Case {
        const char* scene;
        float speed;
        int xp;
    };
    // The limit is 60 in each row. 61 still earns the reward and 62 is fined, which pins the
    // tolerance at exactly one. Level10 pays 5 and Level11 pays 10, so these two rows mark where
    // the larger reward begins.
    const Case cases[] = {
        {"Level1", 61.0f, 5},   {"Level1", 62.0f, 0},  {"Level10", 60.0f, 5},
        {"Level11", 61.0f, 10}, {"Level11", 62.0f, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.scene) + " at " + std::to_string(k.speed));
        // A new scene per row is needed because passing the zone and the checkpoint switches both
        // off, and because the XP must start from zero.
        TrackScene t(TinyLevelOptions{.sceneName = k.scene});
        tl::GameObject* zone = speedZone(t, 60, 0.0f, true);
        // At z 40 to 44 the checkpoint lies well past the zone's end at z 2, so the limit is
        // already set when the speed is judged.
        tl::GameObject* check = t.trigger("XP", 40.0f, 44.0f);
        check->setTag("XPTrigger");
        t.level.controller().updateXP(3); // a fine of 8 takes it to 0, not below
        // driveTo moves the box by setting its position, so CurSpeed is just the number the
        // checkpoint reads and has no effect on how far the box travels.
        t.level.train().CurSpeed = k.speed;
        t.driveTo(60.0f);
        EXPECT_EQ(t.level.controller().curSpeedLimit, 60);
        // Starting from 3, a reward of 5 gives 8 and a reward of 10 gives 13. A fined run expects
        // 3 - 3 = 0, because the total stops at zero instead of going negative.
        EXPECT_EQ(t.level.controller().TotalXP, 3 + (k.xp == 0 ? -3 : k.xp));
        EXPECT_FALSE(zone->activeSelf());
        EXPECT_FALSE(check->activeSelf());
        // Running back through the passed zone and checkpoint does nothing more.
        t.level.train().CurSpeed = 20.0f;
        // The return run is at 20, well under the limit, so a checkpoint that fired again would
        // add a reward and change this total.
        const int xp = t.level.controller().TotalXP;
        t.driveTo(-30.0f);
        EXPECT_EQ(t.level.controller().TotalXP, xp);
        EXPECT_EQ(t.level.controller().curSpeedLimit, 60);
    }
}

// Passing a zone deactivates its object, and that would hide its children as well. The board
// therefore has to be detached from the zone, which the test sees as a null parent and an object
// still active in the hierarchy.
TEST(SpeedZones, TheBoardStaysInTheSceneAndABareZoneStillSetsTheLimit) {
    TrackScene t;
    tl::GameObject* withBoard = speedZone(t, 80, 0.0f, true);
    tl::GameObject* board = withBoard->getComponent<game::SpeedZone>()->Board.get();
    // This zone covers z 28 to 32. With the locomotive's centre at 10 its front is only at 16, so
    // the first pair of checks sees the limit of 80 before this one replaces it with 40.
    tl::GameObject* bare = speedZone(t, 40, 30.0f, false);
    t.driveTo(10.0f);
    EXPECT_EQ(t.level.controller().curSpeedLimit, 80);
    EXPECT_EQ(board->parent(), nullptr);
    EXPECT_TRUE(board->activeInHierarchy());
    t.driveTo(45.0f);
    EXPECT_EQ(t.level.controller().curSpeedLimit, 40);
    EXPECT_FALSE(bare->activeSelf());
}

// One object is in both lists, and its final state reveals the order: disabling first and enabling
// second leaves it active, while the opposite order would leave it inactive.
TEST(SpeedZones, CustomEnablerDisablesFirstAndActsOnEveryEntry) {
    TrackScene t;
    auto& scene = t.level.engine.scenes().active();
    tl::GameObject* both = scene.createObject("Both");
    tl::GameObject* off = scene.createObject("Off");
    tl::GameObject* on = scene.createObject("On");
    on->setActive(false);
    t.trigger("Swap", 0.0f, 4.0f)->addComponent<game::CustomEnabler>([&](game::CustomEnabler& c) {
        c.objsToDisable = {both, off};
        c.objsToEnable = {both, on};
    });
    t.driveTo(20.0f);
    EXPECT_TRUE(both->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    EXPECT_TRUE(on->activeSelf());
    // Switching the object back on by hand gives the second entry something to undo. The
    // locomotive stands at z 20 with its rear at 14, clear of the trigger, so driving back counts
    // as a new entry.
    off->setActive(true);
    t.driveTo(-20.0f);
    EXPECT_FALSE(off->activeSelf());
}

// [SECTION] Signals

namespace {

// Raw pointers to the pieces of one signal, for the tests to inspect. The scene owns the objects,
// so these are valid only while the TrackScene lives.
struct SignalParts {
    game::Signal* signal = nullptr;
    tl::GameObject* red = nullptr;
    tl::GameObject* green = nullptr;
    tl::GameObject* fine = nullptr;
    tl::GameObject* arm = nullptr;
};

// Builds a signal post with its lamps, arm and fine trigger as children, then hands them to the
// Signal component. The parts are created first because the component's initialiser refers to
// them.
SignalParts signalAt(TrackScene& t, float at) {
    auto& scene = t.level.engine.scenes().active();
    SignalParts p;
    tl::GameObject* post = scene.createObject("Signal1");
    p.red = scene.createObject("RedLight", post);
    p.green = scene.createObject("GreenLight", post);
    p.arm = scene.createObject("Gate", post);
    // 90 degrees about z is the arm's clear position; Stop turns it towards 0 and Go brings it
    // back here.
    p.arm->transform().setEulerAngles({0, 0, 90});
    p.fine = t.trigger("FineTrigger", at, at + 4.0f, post);
    p.fine->addComponent<game::FineTrigger>();
    // The fine trigger starts inactive, as for a green signal. Stop activates it and Go
    // deactivates it again.
    p.fine->setActive(false);
    p.signal = post->addComponent<game::Signal>([&](game::Signal& s) {
        s.RedLight = p.red;
        s.GreenLight = p.green;
        s.FineTrigger = p.fine;
        s.Gate = p.arm;
    });
    return p;
}

} // namespace

// Follows the total through four crossings: 160 stays 160 on green, the first red crossing makes
// it 60, and two more red crossings leave it at 60.
TEST(Signals, ARedSignalFinesOncePerLevelAndAGreenOneNever) {
    TrackScene t;
    SignalParts p = signalAt(t, 0.0f);
    t.level.frames(1);
    EXPECT_FALSE(p.red->activeSelf()); // put out when the signal starts
    t.level.controller().updateXP(160);
    t.driveTo(30.0f); // green: the fine trigger is off
    EXPECT_EQ(t.level.controller().TotalXP, 160);

    // Stop is sent by name to the post, the way a message reaches it without a pointer to the
    // component. The lamps and the fine trigger are checked with no frame in between, so the
    // switch must happen within the call.
    t.level.engine.find("Signal1")->sendMessage("Stop");
    EXPECT_TRUE(p.red->activeSelf());
    EXPECT_FALSE(p.green->activeSelf());
    EXPECT_TRUE(p.fine->activeSelf());
    t.driveTo(-30.0f);
    EXPECT_EQ(t.level.controller().TotalXP, 60);
    // The comparison is exact, including the quotation mark in front of the amount.
    EXPECT_EQ(shownMessage(t), "Signal Crossed \"-100XP");
    EXPECT_EQ(t.level.controller().msgText->color(), glm::vec4(1, 0, 0, 1));
    // Back again while still red, and red once more later: the fine trigger is spent.
    t.driveTo(30.0f);
    t.level.engine.find("Signal1")->sendMessage("Go");
    t.level.engine.find("Signal1")->sendMessage("Stop");
    t.driveTo(-30.0f);
    EXPECT_EQ(t.level.controller().TotalXP, 60);
    // The fine is limited to one by removing the FineTrigger component, not by switching its
    // object off. The object may go on following Stop and Go, as the next check shows, without
    // costing XP again.
    EXPECT_EQ(p.fine->getComponent<game::FineTrigger>(), nullptr);
    EXPECT_TRUE(p.fine->activeSelf());
}

TEST(Signals, AFineAtSixtyXpLeavesZeroAndOnlyTheLocomotiveIsFined) {
    TrackScene t;
    SignalParts p = signalAt(t, 0.0f);
    t.level.frames(1);
    p.signal->Stop();
    // Anything else crossing the trigger is ignored.
    tl::GameObject* car = t.level.engine.scenes().active().createObject("Car");
    // The car is 4 m long and centred at z 2, so it fills the trigger's z 0 to 4. It has a
    // kinematic body like the locomotive's but none of the locomotive's handler components.
    car->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) { b.size = {2, 2, 4}; });
    car->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setIsKinematic(true); });
    car->transform().setPosition({0, 0, 2});
    t.level.frames(4);
    t.level.controller().updateXP(60);
    EXPECT_EQ(t.level.controller().TotalXP, 60);
    t.driveTo(30.0f);
    // 60 - 100 is held at zero. This also proves that the car did not use up the single fine: had
    // it done so, FineTrigger would be gone and the total would still be 60.
    EXPECT_EQ(t.level.controller().TotalXP, 0);
}

TEST(Signals, StopThenGoWithinFiveSecondsSwitchesLampsAtOnceAndTurnsTheArmBack) {
    TrackScene t;
    SignalParts p = signalAt(t, 0.0f);
    t.level.frames(1);
    p.signal->Stop();
    t.level.run(0.3);
    // After 0.3 s the arm has left 90 but has not arrived at 0, so Go is called in the middle of
    // the swing.
    const float reached = p.arm->transform().eulerAngles().z;
    EXPECT_LT(reached, 80.0f);
    EXPECT_GT(reached, 0.5f);
    p.signal->Go();
    // No frame runs between Go and these checks: the lamps and the fine trigger change at once,
    // and only the arm takes time.
    EXPECT_FALSE(p.red->activeSelf());
    EXPECT_TRUE(p.green->activeSelf());
    EXPECT_FALSE(p.fine->activeSelf());
    t.level.frames(2);
    const float after = p.arm->transform().eulerAngles().z;
    EXPECT_GT(after, reached); // on its way back up from where it had got to
    // Long enough for the swing to finish. A downward swing still running beside the upward one
    // would keep the arm from settling at 90.
    t.level.run(5.1);
    EXPECT_NEAR(p.arm->transform().eulerAngles().z, 90.0f, 0.5f);
}

// [SECTION] Horn zones and crashes

namespace {

// The pieces of a level crossing that the tests inspect; the scene owns them.
struct Crossing {
    tl::GameObject* gate1 = nullptr;
    tl::GameObject* gate2 = nullptr;
    tl::GameObject* zone = nullptr;
};

// Barrier trigger at z 0..4, horn zone from 10 to 40.
Crossing crossing(TrackScene& t) {
    auto& scene = t.level.engine.scenes().active();
    Crossing c;
    tl::GameObject* root = scene.createObject("LevelCrossing");
    c.gate1 = scene.createObject("Gate1", root);
    c.gate2 = scene.createObject("Gate2", root);
    // The 30 degrees about y give the arms an angle that closing must not disturb.
    for (tl::GameObject* g : {c.gate1, c.gate2})
        g->transform().setEulerAngles({0, 30, 90});
    root->addComponent<game::HornZone>([&](game::HornZone& h) {
        h.Gate1 = c.gate1;
        h.Gate2 = c.gate2;
    });
    // Both triggers are children of the object holding HornZone. A locomotive coming from z -100
    // meets the barrier first and the horn zone second.
    t.trigger("BarrierTrigger", 0.0f, 4.0f, root)->addComponent<game::HornZoneEnebler>();
    c.zone = t.trigger("HornZoneMain", 10.0f, 40.0f, root);
    c.zone->addComponent<game::HornZoneMainTrigger>();
    return c;
}

} // namespace

// The horn is on before the zone is touched and stays on until the locomotive has left. A total of
// exactly 250 rules out both a second reward and a fine of 100.
TEST(HornZones, TheHornHeldThroughTheZoneRewardsOnceAndNeverFines) {
    TrackScene t;
    Crossing c = crossing(t);
    t.level.controller().soundingHorn = true;
    t.driveTo(80.0f);
    EXPECT_EQ(t.level.controller().TotalXP, 250);
    EXPECT_EQ(shownMessage(t), "+250XP");
    EXPECT_FALSE(c.zone->activeSelf());
    // The barrier closed the arms to z 0, keeping their other angles.
    t.level.run(5.1);
    for (tl::GameObject* g : {c.gate1, c.gate2}) {
        EXPECT_NEAR(g->transform().eulerAngles().z, 0.0f, 0.5f);
        EXPECT_NEAR(g->transform().eulerAngles().y, 30.0f, 0.5f);
    }
}

// The verdict falls on leaving the zone, whichever end is used. Starting at 140 keeps the result
// above zero, so a second fine would show as 0 instead of 40.
TEST(HornZones, LeavingWithoutTheHornFinesOnceInEitherDirection) {
    struct Case {
        const char* how;
        bool hornBefore; // pressed and released before the zone
        float leaveTo;
    };
    for (const Case k : {Case{"through", false, 80.0f}, Case{"horn before the zone", true, 80.0f},
                         Case{"backing out", false, -40.0f}}) {
        SCOPED_TRACE(k.how);
        TrackScene t;
        Crossing c = crossing(t);
        t.level.controller().updateXP(140);
        if (k.hornBefore) {
            t.level.controller().soundingHorn = true;
            // At -50 the locomotive's front is at z -44, short of both triggers, so this press
            // must not count for the zone.
            t.driveTo(-50.0f);
            t.level.controller().soundingHorn = false;
        }
        t.driveTo(20.0f);
        EXPECT_EQ(t.level.controller().TotalXP, 140); // inside, nothing judged yet
        t.driveTo(k.leaveTo);
        EXPECT_EQ(t.level.controller().TotalXP, 40);
        EXPECT_EQ(shownMessage(t), "-100XP");
        EXPECT_FALSE(c.zone->activeSelf());
        // The locomotive goes in and out once more, from whichever side it left, to show that the
        // inactive zone no longer judges.
        t.driveTo(20.0f);
        t.driveTo(80.0f);
        EXPECT_EQ(t.level.controller().TotalXP, 40);
    }
}

// With the horn silent the fine is 100, and 40 - 100 is held at zero.
TEST(HornZones, AFineAtFortyXpLeavesZero) {
    TrackScene t;
    crossing(t);
    t.level.controller().updateXP(40);
    t.driveTo(80.0f);
    EXPECT_EQ(t.level.controller().TotalXP, 0);
}

TEST(Crashes, StrikingAnAiTrainCrashesAndLoadsTheFailSceneAGameSecondLater) {
    for (const char* tag : {"AIBody", "DummyAI"}) {
        SCOPED_TRACE(tag);
        TrackScene t;
        tl::GameObject* ai = t.level.engine.scenes().active().createObject("AITrainBody");
        ai->setTag(tag);
        ai->transform().setPosition({0.0f, 0.0f, 30.0f});
        ai->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) { b.size = {3.0f, 3.8f, 20.0f}; });
        // Without gravity and with its constraints frozen, the body stays where it was placed
        // until it is struck.
        ai->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) {
            r.setUseGravity(false);
            r.setConstraints(tl::RigidbodyConstraints::FreezeAll);
        });
        // The other body starts at z 20. With its centre at 16 the locomotive's front is at 22, an
        // overlap of 2 m.
        t.driveTo(16.0f);
        game::TrainController& level = t.level.controller();
        EXPECT_EQ(level.State, game::Gamestate::LevelFailed);
        EXPECT_EQ(level.failTyepe, game::FailType::Crashed);
        // For this tag the crash also lifts the constraints, so the struck body is free to be
        // thrown.
        if (std::string(tag) == "DummyAI") {
            EXPECT_EQ(ai->getComponent<tl::Rigidbody>()->constraints(),
                      tl::RigidbodyConstraints::None);
        }
        // The crash shot runs at half speed: a game second is two real ones.
        EXPECT_FLOAT_EQ(t.level.engine.time().timeScale(), 0.5f);
        // The few frames driveTo ran after contact also count towards the two real seconds. 1.8 s
        // more stays short of them, and the further 0.4 s goes past.
        t.level.run(1.8);
        EXPECT_EQ(t.level.scene(), "Level1");
        t.level.run(0.4);
        EXPECT_EQ(t.level.scene(), "LevelFail");
    }
}
