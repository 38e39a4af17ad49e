#include <gtest/gtest.h>

#include "EngineFixture.h"

using testing_support::Journal;
using testing_support::World;

namespace {

class Wheel : public tl::Behaviour<Wheel> {
  public:
    Journal* journal = nullptr;
    std::string label;
    static void describe(tl::Methods<Wheel>& m) {
        m.add("FreezTrain", &Wheel::FreezTrain);
        m.add("SetLimit", &Wheel::SetLimit);
    }
    void FreezTrain() { journal->push_back(label + ":freeze"); }
    void SetLimit(float limit) {
        journal->push_back(label + ":limit " + std::to_string(static_cast<int>(limit)));
    }
};

// A derived component keeps its base's methods and adds its own.
class DrivenWheel : public tl::Behaviour<DrivenWheel, Wheel> {
  public:
    static void describe(tl::Methods<DrivenWheel>& m) { m.add("Spin", &DrivenWheel::Spin); }
    void Spin() { journal->push_back(label + ":spin"); }
};

template <class T> T* wheel(tl::GameObject* o, Journal& j, std::string label) {
    return o->addComponent<T>([&](T& w) {
        w.journal = &j;
        w.label = std::move(label);
    });
}

} // namespace

TEST(Messages, SendReachesOnlyTheObjectBroadcastReachesActiveDescendants) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    tl::GameObject* train = w.object("Train");
    tl::GameObject* front = w.object("Front", train);
    tl::GameObject* back = w.object("Back", train);
    tl::GameObject* hidden = w.object("Hidden", back);
    wheel<Wheel>(train, j, "train");
    wheel<Wheel>(front, j, "front");
    wheel<Wheel>(back, j, "back");
    wheel<Wheel>(hidden, j, "hidden");
    hidden->setActive(false);

    train->sendMessage("FreezTrain");
    EXPECT_EQ(j, (Journal{"train:freeze"}));
    j.clear();
    train->broadcastMessage("FreezTrain");
    EXPECT_EQ(j, (Journal{"train:freeze", "front:freeze", "back:freeze"}));
    j.clear();
    train->broadcastMessage("SetLimit", 60);
    EXPECT_EQ(j.front(), "train:limit 60") << "an int argument reaches a float parameter";
}

TEST(Messages, UnknownNamesAndTypesWithoutTheMethodAreIgnored) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    tl::GameObject* o = w.object("O");
    wheel<Wheel>(o, j, "w");
    o->sendMessage("NoSuchMethodAnywhere");
    o->broadcastMessage("Spin"); // a name known to another type only
    EXPECT_TRUE(j.empty());
}

TEST(Messages, DerivedTypesInheritNamedMethods) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    tl::GameObject* o = w.object("O");
    wheel<DrivenWheel>(o, j, "d");
    o->sendMessage("FreezTrain");
    o->sendMessage("Spin");
    EXPECT_EQ(j, (Journal{"d:freeze", "d:spin"}));
}

TEST(Invoke, DelayedCallsRunOnceAtTheirTimeInGameTime) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    Wheel* c = wheel<Wheel>(w.object("O"), j, "w");
    c->invoke("FreezTrain", 0.5f);
    EXPECT_TRUE(c->isInvoking("FreezTrain"));
    w.run(0.45);
    EXPECT_TRUE(j.empty());
    w.run(0.1);
    EXPECT_EQ(j.size(), 1u);
    w.run(1.0);
    EXPECT_EQ(j.size(), 1u);
    EXPECT_FALSE(c->isInvoking("FreezTrain"));
}

TEST(Invoke, RepeatingCallsAndCancelling) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    Wheel* c = wheel<Wheel>(w.object("O"), j, "w");
    c->invokeRepeating("FreezTrain", 2.0f, 1.0f);
    w.run(1.9);
    EXPECT_EQ(j.size(), 0u);
    w.run(2.2); // calls at 2, 3 and 4
    EXPECT_EQ(j.size(), 3u);
    c->cancelInvoke("FreezTrain");
    w.run(3.0);
    EXPECT_EQ(j.size(), 3u);

    c->invoke("FreezTrain", 0.1f);
    c->invoke("Spin", 0.1f); // not a method of this type: nothing happens
    c->cancelInvoke();
    w.run(1.0);
    EXPECT_EQ(j.size(), 3u);
}

TEST(Invoke, TimeScaleHoldsAndStretchesDelayedCalls) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    Wheel* c = wheel<Wheel>(w.object("O"), j, "w");
    c->invoke("FreezTrain", 1.0f);
    w.engine.time().setTimeScale(0.0f);
    w.run(5.0);
    EXPECT_TRUE(j.empty());
    w.engine.time().setTimeScale(0.5f);
    w.run(1.9);
    EXPECT_TRUE(j.empty());
    w.run(0.2);
    EXPECT_EQ(j.size(), 1u);
}

TEST(Invoke, DestroyedComponentsPendingCallsAreDropped) {
    Journal j; // outlives the world: its components write to it while shutting down
    World w;
    tl::GameObject* o = w.object("O");
    Wheel* c = wheel<Wheel>(o, j, "w");
    c->invokeRepeating("FreezTrain", 0.1f, 0.1f);
    w.engine.destroy(o);
    w.run(1.0);
    EXPECT_TRUE(j.empty());
}
