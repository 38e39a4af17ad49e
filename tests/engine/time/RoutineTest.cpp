/*
 * Runs coroutines that belong to a component and checks when they wake, how one waits for another,
 * and when they end for good. The test component notes the clock after each wait, and the tests
 * run the world for a set time and compare those notes. Its fields are read while the coroutine
 * runs, so they are set before startRoutine.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/time/Routine.h"

using testing_support::World;

namespace {

// Marks the game time (or real time) at which each wait ended.
class Waiter : public tl::Behaviour<Waiter> {
  public:
    std::vector<double> marks;
    bool realtime = false;
    double seconds = 1.0;
    int repeats = 2;

    // Waits and marks on the same clock, chosen by realtime, so marks can be compared with
    // multiples of seconds.
    tl::Routine waits() {
        for (int i = 0; i < repeats; ++i) {
            if (realtime)
                co_await tl::waitRealtime(seconds);
            else
                co_await tl::wait(seconds);
            marks.push_back(realtime ? engine().time().realtimeSinceStartup()
                                     : engine().time().time());
        }
    }
    // The counter is a reference kept across the waits, so the caller's variable must outlive the
    // routine.
    tl::Routine child(int& steps) {
        co_await tl::nextFrame();
        ++steps;
        co_await tl::nextFrame();
        ++steps;
    }
    tl::Routine parent(int& steps, bool& after) {
        co_await child(steps);
        // True only if the child had finished both steps before the parent went on.
        after = steps == 2;
    }
};

} // namespace

class RoutineTimeScale : public ::testing::TestWithParam<float> {};

TEST_P(RoutineTimeScale, GameTimeWaitsStretchWithTheTimeScale) {
    const float scale = GetParam();
    World w;
    Waiter* c = w.object("O")->addComponent<Waiter>();
    w.engine.time().setTimeScale(scale);
    c->startRoutine(c->waits());
    w.run(4.0);
    // Both waits are one game second; in real seconds that is 1 / scale each.
    const std::size_t expected =
        std::min<std::size_t>(2, static_cast<std::size_t>(4.0 * scale + 1e-6));
    // At scale 0.2, 4 real seconds are 0.8 game seconds, so no wait ends; at 0.5 they are 2,
    // enough for both; at 1 the count is capped at 2.
    ASSERT_EQ(c->marks.size(), expected);
    for (std::size_t i = 0; i < c->marks.size(); ++i)
        EXPECT_NEAR(c->marks[i], 1.0 * (i + 1), 1.0 / 60.0 + 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale, ::testing::Values(0.0f, 0.2f, 0.5f, 1.0f));

TEST(Routine, RealTimeWaitsIgnoreTheTimeScale) {
    World w;
    Waiter* c = w.object("O")->addComponent<Waiter>([](Waiter& x) { x.realtime = true; });
    w.engine.time().setTimeScale(0.0f);
    c->startRoutine(c->waits());
    w.run(2.1);
    ASSERT_EQ(c->marks.size(), 2u);
    EXPECT_NEAR(c->marks[1], 2.0, 1.0 / 60.0 + 1e-6);
}

TEST(Routine, AwaitingAnotherRoutineRunsItToItsEnd) {
    World w;
    Waiter* c = w.object("O")->addComponent<Waiter>();
    int steps = 0;
    bool after = false;
    c->startRoutine(c->parent(steps, after));
    w.frames(4);
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(after);
    // A finished routine leaves the scheduler, and so does its parent.
    EXPECT_EQ(w.engine.scheduler().routineCount(), 0u);
}

TEST(Routine, StopsForGoodWhenItsObjectIsDeactivatedOrDestroyed) {
    World w;
    tl::GameObject* o = w.object("O");
    // A hundred waits of 0.1 s last 10 s, so the routine is still busy when it is stopped.
    Waiter* c = o->addComponent<Waiter>([](Waiter& x) {
        x.seconds = 0.1;
        x.repeats = 100;
    });
    c->startRoutine(c->waits());
    w.run(0.25);
    const std::size_t seen = c->marks.size();
    o->setActive(false);
    o->setActive(true);
    w.run(1.0);
    // Switching the object on again does not resume the routine, or about ten more marks would
    // have come.
    EXPECT_EQ(c->marks.size(), seen);

    c->startRoutine(c->waits());
    w.engine.destroy(o);
    w.run(1.0);
    EXPECT_EQ(w.engine.scheduler().routineCount(), 0u);
}

TEST(Routine, AnInactiveObjectCannotStartOne) {
    World w;
    tl::GameObject* o = w.object("O");
    Waiter* c = o->addComponent<Waiter>();
    o->setActive(false);
    // Zero is the id returned for a routine that was not started.
    EXPECT_EQ(c->startRoutine(c->waits()), 0u);
    EXPECT_TRUE(w.engine.log().hasContaining(tl::LogLevel::Error, "inactive"));
}
