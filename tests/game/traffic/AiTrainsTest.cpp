// AI-train triggers, wheels, dummy trains and the axis mover.
#include <gtest/gtest.h>

#include "../../engine/rail/RailFixture.h"
#include "engine/prefs/Prefs.h"
#include "game/core/PrefKeys.h"
#include "game/traffic/ActivateAiTrain.h"
#include "game/traffic/AiTrainMove.h"
#include "game/traffic/AiTrainTrigger.h"
#include "game/traffic/DummyAITrainMove.h"
#include "game/traffic/DummyTrainDestroyer.h"
#include "game/traffic/MoAiTrain2.h"
#include "game/traffic/MoveAiTrain.h"
#include "game/traffic/repeatTrain.h"

namespace {

using testing_support::Journal;
using Type = game::AiTrainTrigger::TriggerType;

// A signal stand-in that writes the messages it gets.
class SignalProbe : public tl::Behaviour<SignalProbe> {
  public:
    // Not owned. TriggerScene points it at its own journal while adding the component; Stop and Go
    // use it unchecked, so it must be set before a message arrives.
    Journal* journal = nullptr;
    static void describe(tl::Methods<SignalProbe>& m) {
        m.add("Stop", &SignalProbe::Stop);
        m.add("Go", &SignalProbe::Go);
    }
    void Stop() { journal->push_back("Stop"); }
    void Go() { journal->push_back("Go"); }
};

// Wires one trigger of the chosen type to a train, a second train and a signal. Tests feed it
// colliders through enter() and read the outcome from trainGone(), the train's active flag,
// mover->CanMove and the journal.
struct TriggerScene : testing_support::PhysicsScene {
    Journal journal;
    tl::GameObject* train = nullptr;
    // Turns false once the train is destroyed, which a raw pointer cannot show. After that, the
    // train pointer must not be used.
    tl::Ref<tl::GameObject> trainRef;
    game::DummyAITrainMove* mover = nullptr;
    tl::GameObject* second = nullptr;
    tl::GameObject* signal = nullptr;
    game::AiTrainTrigger* trigger = nullptr;

    explicit TriggerScene(Type type) {
        train = object("AiTrain");
        // Any child that answers "StartTrain" shows that the broadcast reached the train's parts.
        mover = object("Body", train)->addComponent<game::DummyAITrainMove>();
        // Hidden before the trigger exists, so activeSelf() turning true later shows that the
        // trigger activated the train.
        train->setActive(false);
        trainRef = train;
        second = object("SecondTrain");
        signal = object("Signal");
        signal->addComponent<SignalProbe>([&](SignalProbe& p) { p.journal = &journal; });
        trigger = box("Trigger", {0, 0, 0}, {4, 4, 4}, true)
                      ->addComponent<game::AiTrainTrigger>([&](game::AiTrainTrigger& t) {
                          t.type = type;
                          t.Train = train;
                          t.Signal = signal;
                          t.SecAITrain = second;
                      });
        frames(1);
    }
    void enter(const std::string& name) {
        // The body stands at x = 50, far outside the 4-unit trigger box at the origin. Physics
        // therefore reports no overlap of its own, and the direct call below is the only entry; a
        // second one would double the journal lines.
        tl::GameObject* o = box(name, {50, 0, 0}, {1, 1, 1});
        trigger->onTriggerEnter(*o->getComponent<tl::Collider>());
        // A frame passes before the caller looks, so that a removal has been carried out by then.
        frames(1);
    }
    bool trainGone() { return !trainRef; }
};

TEST(AiTrainTrigger, EachTypeReactsOnlyToItsOwnCollider) {
    struct Case {
        Type type;
        const char* entering;
        // The expected state of the first train after the entry; an empty signal means that
        // neither Stop nor Go may be sent.
        bool shown, started, removed;
        const char* signal;
    };
    // Each type has one row that reacts and two that do not. AIFront, for example, removes the
    // train at a Destroyer but must leave an Activator and a CrossTrigger idle.
    const Case cases[] = {
        {Type::Activator, "EngineCollider", true, true, false, "Stop"},
        {Type::Activator, "AIFront", false, false, false, ""},
        {Type::Activator, "Coach1Collider", false, false, false, ""},
        {Type::Destroyer, "AIFront", false, false, true, ""},
        {Type::Destroyer, "AIBack", false, false, false, ""},
        {Type::Destroyer, "EngineCollider", false, false, false, ""},
        {Type::CrossTrigger, "AIBack", false, false, false, "Go"},
        {Type::CrossTrigger, "AIFront", false, false, false, ""},
        {Type::CrossTrigger, "EngineCollider", false, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entering) + " into type " +
                     std::to_string(static_cast<int>(c.type)));
        TriggerScene s(c.type);
        s.enter(c.entering);
        EXPECT_EQ(s.trainGone(), c.removed);
        // Where the train is removed, s.train points at a destroyed object, so its state is read
        // only in the rows that keep it.
        if (!c.removed) {
            EXPECT_EQ(s.train->activeSelf(), c.shown);
            EXPECT_EQ(s.mover->CanMove, c.started);
        }
        // For an empty string the first character is the terminating zero, and the journal must be
        // empty. Otherwise it must hold exactly one entry, so a message sent twice fails as well.
        EXPECT_EQ(s.journal, c.signal[0] ? Journal{c.signal} : Journal{});
    }
}

// Two entries must give two Stop messages, so an activator may not remember that it has fired. In
// the destroyer scene nothing has started the train, which is still hidden when AIFront enters and
// must go all the same.
TEST(AiTrainTrigger, AnActivatorFiresEveryTimeAndADestroyerRemovesAnUnstartedTrain) {
    TriggerScene a(Type::Activator);
    a.enter("EngineCollider");
    a.enter("EngineCollider");
    EXPECT_EQ(a.journal, (Journal{"Stop", "Stop"}));

    TriggerScene d(Type::Destroyer);
    d.enter("AIFront");
    EXPECT_TRUE(d.trainGone());
}

TEST(AiTrainTrigger, AMissingOrHiddenSignalStillStartsTheTrain) {
    TriggerScene unset(Type::Activator);
    unset.trigger->Signal = nullptr;
    unset.enter("EngineCollider");
    EXPECT_TRUE(unset.mover->CanMove);
    EXPECT_TRUE(unset.journal.empty());

    TriggerScene hidden(Type::CrossTrigger);
    hidden.signal->setActive(false);
    // The fixture gives the second train no mover, so one is added here to record that StartTrain
    // arrived.
    hidden.second->addComponent<game::DummyAITrainMove>();
    hidden.enter("AIBack");
    EXPECT_TRUE(hidden.journal.empty());
    EXPECT_TRUE(hidden.second->getComponent<game::DummyAITrainMove>()->CanMove)
        << "the second train starts";
}

TEST(AiTrainTrigger, ACrossTriggerSwitchesTheCollidersOfTheFirstTwoExtraTracksOnly) {
    TriggerScene s(Type::CrossTrigger);
    auto track = [&](const std::string& name, bool enabled) {
        tl::GameObject* t = s.object(name);
        // The collider sits on a child, so the switch has to reach below the listed track object.
        // At y = -10 the rail stays clear of the trigger box, which spans -2 to 2.
        tl::GameObject* rail = s.box(name + "Rail", {0, -10, 0}, {1, 1, 1}, false, t);
        rail->getComponent<tl::Collider>()->setEnabled(enabled);
        return t;
    };
    // The first two tracks start in the opposite of their expected final state, so each check
    // needs a real switch. The third starts enabled and would reveal a trigger that disables
    // everything after the first entry.
    tl::GameObject* on = track("On", false);
    tl::GameObject* off = track("Off", true);
    tl::GameObject* third = track("Third", true);
    auto enabled = [](tl::GameObject* t) {
        return t->children().front()->getComponent<tl::Collider>()->enabled();
    };

    // An empty list has no first or second entry, so the trigger must cope without reading either.
    s.trigger->ExtraTracks = {};
    s.enter("AIBack");
    EXPECT_FALSE(enabled(on)) << "no tracks named: nothing switches";
    EXPECT_TRUE(enabled(off));

    s.trigger->ExtraTracks = {on, off, third};
    s.enter("AIBack");
    EXPECT_TRUE(enabled(on));
    EXPECT_FALSE(enabled(off));
    EXPECT_TRUE(enabled(third));
}

TEST(AiTrainMove, WheelsStayFrozenUntilStartTrainThenTurnTheTrainEveryFrame) {
    testing_support::RailScene world;
    tl::RailPiece* track = world.straight("Track", 0.0f, 400.0f);
    testing_support::TrainParts t = world.train("Ai", *track, 20.0f);
    std::vector<game::AiTrainMove*> wheels;
    for (tl::Rigidbody* w : t.wheels)
        wheels.push_back(w->gameObject().addComponent<game::AiTrainMove>(
            [](game::AiTrainMove& m) { m.SpeedOfTrain = 40; }));
    world.frames(60);
    EXPECT_FLOAT_EQ(t.train->distance(), 20.0f) << "frozen wheels hold the train";
    // The limit is checked before StartTrain is sent, so it must hold for frozen wheels too.
    EXPECT_FLOAT_EQ(t.wheels[0]->maxAngularVelocity(), 100.0f);

    t.root->broadcastMessage("StartTrain");
    world.frames(60);
    // Splits the run into two equal spans of 60 frames. A train that jumped to a fixed speed would
    // gain the same distance in both; only one still accelerating gains more in the second.
    const float afterOne = t.train->distance();
    world.frames(60);
    EXPECT_GT(afterOne, 20.5f);
    EXPECT_GT(t.train->distance() - afterOne, afterOne - 20.0f)
        << "a constant torque keeps it gathering speed";
    EXPECT_TRUE(wheels[0]->CanMove);
}

TEST(AiTrainMove, AWheelSetMovingInTheSceneIsNeverFrozen) {
    testing_support::RailScene world;
    tl::RailPiece* track = world.straight("Track", 0.0f, 400.0f);
    testing_support::TrainParts t = world.train("Ai", *track, 20.0f);
    for (tl::Rigidbody* w : t.wheels)
        w->gameObject().addComponent<game::AiTrainMove>([](game::AiTrainMove& m) {
            m.SpeedOfTrain = 40;
            // Set while the component is being added, and no StartTrain follows, so any movement
            // comes from this flag alone.
            m.CanMove = true;
        });
    world.frames(60);
    EXPECT_GT(t.train->distance(), 20.5f);
}

TEST(DummyTrains, SlideBackwardsAreSentBackByTheLoopTriggerAndRemovedAtTheirDestroyer) {
    testing_support::PhysicsScene world;
    tl::GameObject* dummy = world.object("Dummy");
    dummy->transform().setPosition({0, 0, 0});
    dummy->transform().setEulerAngles({0, -90, 0}); // forward along -x: backwards is +x
    // A kinematic body ignores gravity and forces, so the positions read below come from the
    // scripts alone.
    dummy->addComponent<tl::Rigidbody>([](tl::Rigidbody& r) { r.setIsKinematic(true); });
    auto* move = dummy->addComponent<game::DummyAITrainMove>(
        [](game::DummyAITrainMove& m) { m.Speed = 6.0f; });
    // This box reaches 1 m ahead of the dummy and the loop trigger begins at x = 19, so they meet
    // when the dummy is near x = 18. That is why it must stay below 20.
    world.box("AIFront", {0, 1, 0}, {2, 2, 2}, false, dummy);
    dummy->addComponent<game::DummyTrainDestroyer>(
        [&](game::DummyTrainDestroyer& d) { d.Train = dummy; });
    world.box("Loop", {20, 1, 0}, {2, 4, 4}, true)
        ->addComponent<game::repeatTrain>([&](game::repeatTrain& r) {
            r.dummyTrain = dummy;
            r.XPos = 0.0f;
        });

    world.frames(30);
    EXPECT_FLOAT_EQ(dummy->transform().position().x, 0.0f) << "idle until started";
    dummy->broadcastMessage("StartTrain");
    world.steps(50); // 1 s at 6 m/s
    EXPECT_NEAR(dummy->transform().position().x, 6.0f, 0.2f);
    EXPECT_TRUE(move->CanMove);
    float farthest = 0.0f;
    // 300 steps are 6 s, or 36 m at this speed. Without the loop trigger the dummy would pass x =
    // 40.
    for (int i = 0; i < 300; ++i) {
        world.steps(1);
        farthest = std::max(farthest, dummy->transform().position().x);
    }
    EXPECT_LT(farthest, 20.0f) << "the loop trigger sends it back before it passes";
    // Being sent back may change x only; z has to stay on the line of travel.
    EXPECT_NEAR(dummy->transform().position().z, 0.0f, 1e-4f);

    // Both zones are laid over the dummy's current position and have the same size, so only their
    // names differ. In three steps it moves about 0.36 m and stays inside.
    world.box("NotTheDestroyer", dummy->transform().position(), {6, 6, 6}, true);
    world.steps(3);
    // Looked up by name each time, because the dummy pointer is no longer valid after the removal.
    ASSERT_NE(world.engine.find("Dummy"), nullptr);
    world.box("DummyDestroyer", dummy->transform().position(), {6, 6, 6}, true);
    world.steps(3);
    EXPECT_EQ(world.engine.find("Dummy"), nullptr);
}

// Both objects are active when created, so finding them inactive after one frame shows that each
// component hid the object it refers to.
TEST(HiddenAiTrains, AreDeactivatedWhenTheLevelStarts) {
    testing_support::World world;
    tl::GameObject* a = world.object("A");
    tl::GameObject* b = world.object("B");
    world.object("Hider")->addComponent<game::ActivateAiTrain>(
        [&](game::ActivateAiTrain& h) { h.Train = a; });
    world.object("Hider2")->addComponent<game::MoAiTrain2>(
        [&](game::MoAiTrain2& h) { h.ThisTrainObj = b; });
    world.frames(1);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST(MoveAiTrain, MovesAlongEachSetAxisByAtMostTwoAndAHalfPerFrame) {
    struct Case {
        bool xPlus, xMinus, zPlus, zMinus;
        float speed;
        double dt;
        glm::vec3 expected;
    };
    // A flag moves the object by speed times frame time, up to 2.5: 6 * 0.25 gives 1.5, while 100
    // * 0.25 would give 25 and is cut to 2.5. With two axes set, each gets its own full 2.5.
    const Case cases[] = {
        {true, false, false, false, 6.0f, 0.25, {1.5f, 0, 0}},
        {false, false, false, true, 6.0f, 0.25, {0, 0, -1.5f}},
        {true, false, true, false, 100.0f, 0.25, {2.5f, 0, 2.5f}}, // capped per flag
        {false, true, false, false, 1000.0f, 1.0, {-2.5f, 0, 0}},  // however long the frame
        {true, true, false, false, 6.0f, 0.25, {0, 0, 0}},         // +x then −x: no net move
    };
    for (const Case& c : cases) {
        testing_support::World world;
        tl::GameObject* o = world.object("Mover");
        auto* m = o->addComponent<game::MoveAiTrain>([&](game::MoveAiTrain& a) {
            a.MovingXPlus = c.xPlus;
            a.MovingXMinus = c.xMinus;
            a.MovingZPlus = c.zPlus;
            a.MovingZMinus = c.zMinus;
            a.Speed = c.speed;
        });
        world.frames(1, 0.0); // starts without moving
        world.frames(1, c.dt);
        const glm::vec3 p = o->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
        // The fallback of -1 distinguishes a stored 0 from a key that was never written.
        EXPECT_EQ(world.engine.prefs().getInt(game::keys::CanMoveAiTrain, -1), 0);
        world.engine.prefs().setInt(game::keys::CanMoveAiTrain, 1);
        world.frames(1, c.dt);
        // Compares exactly with the earlier position, since a held mover may not drift even
        // slightly.
        EXPECT_EQ(o->transform().position(), p) << "held while the key is not 0";
        (void)m;
    }
}

} // namespace
