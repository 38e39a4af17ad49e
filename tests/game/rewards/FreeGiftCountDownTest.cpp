/*
 * Runs a gift countdown both by calling its tick directly and by letting game time pass, and
 * checks its text, the moment the gift falls due and its life across scenes. The tests reach it
 * through the static instance, which stays with the first countdown when another scene brings its
 * own. A frame is run before the first tick or reading, so that the countdown has started from its
 * scene values.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/rewards/FreeGiftCountDown.h"

namespace {

using game::FreeGiftCountDown;

/// A scene holding a countdown that starts from the given scene values, and its timer text.
struct CountdownScene {
    explicit CountdownScene(float minutes = 10.0f, float seconds = 0.0f) {
        add(world.scene(), minutes, seconds);
    }
    FreeGiftCountDown* add(tl::Scene& s, float minutes, float seconds) {
        tl::GameObject* timer = s.createObject("TimerGui");
        auto* text = timer->addComponent<tl::Text>();
        return s.createObject("FreeGiftCountDown")
            ->addComponent<FreeGiftCountDown>([&](FreeGiftCountDown& c) {
                c.Minutes = minutes;
                c.Seconds = seconds;
                c.TimerGui = text;
            });
    }
    FreeGiftCountDown& countdown() { return *FreeGiftCountDown::instance; }
    // The text belongs to a scene and the reference to it may be empty, so that case gives an
    // empty string.
    std::string shown() { return countdown().TimerGui ? countdown().TimerGui->text() : ""; }

    testing_support::World world;
};

TEST(FreeGiftCountDown, RunsOutAfterTheTicksItsStartingTimeHolds) {
    struct Case {
        float minutes, seconds;
        int ticks; // until the gift is due
    } cases[] = {{10, 0, 600}, {0, 30, 30}, {1, 1, 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.minutes << ":" << c.seconds);
        CountdownScene scene(c.minutes, c.seconds);
        scene.world.frames(1);
        // This loop makes one tick fewer than the case holds, so the next single tick has to be
        // the one that wins the gift: 1:01 takes 60 here and the 61st below.
        for (int tick = 1; tick < c.ticks; ++tick)
            scene.countdown().CountDown();
        // The flag is static, so a win from the case before must not show here.
        EXPECT_FALSE(FreeGiftCountDown::FreeGiftWon);
        scene.countdown().CountDown();
        EXPECT_TRUE(FreeGiftCountDown::FreeGiftWon);
        // The text still reads 0:00 although the fields are already back at ten minutes, whatever
        // the starting time was. The following tick shows 9:59.
        EXPECT_EQ(scene.shown(), "0:00");
        EXPECT_EQ(scene.countdown().Minutes, 10.0f);
        EXPECT_EQ(scene.countdown().Seconds, 0.0f);
        scene.countdown().CountDown();
        EXPECT_EQ(scene.shown(), "9:59");
    }
}

TEST(FreeGiftCountDown, ShowsMinutesAndTwoDigitSeconds) {
    CountdownScene scene(9, 6);
    scene.world.frames(1);
    scene.countdown().CountDown();
    EXPECT_EQ(scene.shown(), "9:05");
    for (int i = 0; i < 5; ++i)
        scene.countdown().CountDown();
    EXPECT_EQ(scene.shown(), "9:00");
    scene.countdown().CountDown();
    EXPECT_EQ(scene.shown(), "8:59");
    for (int i = 0; i < 49; ++i)
        scene.countdown().CountDown();
    EXPECT_EQ(scene.shown(), "8:10");
}

TEST(FreeGiftCountDown, StartedAtZeroItStandsStillForGood) {
    // The first tick borrows a minute from zero, giving -1 and 60, and the count stays there. The
    // 700 further ticks exceed the 600 of a full ten minutes, so a late restart or win would be
    // noticed.
    CountdownScene scene(0, 0);
    scene.world.frames(1);
    scene.countdown().CountDown();
    EXPECT_EQ(scene.countdown().Minutes, -1.0f);
    EXPECT_EQ(scene.countdown().Seconds, 60.0f);
    for (int i = 0; i < 700; ++i)
        scene.countdown().CountDown();
    EXPECT_EQ(scene.countdown().Minutes, -1.0f);
    EXPECT_EQ(scene.countdown().Seconds, 60.0f);
    EXPECT_FALSE(FreeGiftCountDown::FreeGiftWon);
}

/// Seconds the countdown shows left.
float left(const FreeGiftCountDown& c) {
    return 60.0f * c.Minutes + c.Seconds;
}

TEST(FreeGiftCountDown, TicksOncePerSecondOfGameTimeAndRestartsWithoutDoubling) {
    CountdownScene scene;
    // Steps of a quarter second are exact in binary, so the sums carry no rounding and the counts
    // can be compared for equality.
    scene.world.frames(1, 0.25);
    FreeGiftCountDown& c = scene.countdown();
    const float before = left(c);
    scene.world.run(10.0, 0.25);
    EXPECT_EQ(left(c), before - 10.0f);

    // A paused level holds the count.
    scene.world.engine.time().setTimeScale(0.0f);
    scene.world.run(5.0, 0.25);
    EXPECT_EQ(left(c), before - 10.0f);
    scene.world.engine.time().setTimeScale(1.0f);

    FreeGiftCountDown::FreeGiftWon = true;
    // The old count is still running at this point. If it went on beside the new one, five seconds
    // would take off ten and leave 590 instead of 595.
    c.StartCounter();
    EXPECT_FALSE(FreeGiftCountDown::FreeGiftWon);
    EXPECT_EQ(left(c), 600.0f);
    scene.world.run(5.0, 0.25);
    EXPECT_EQ(left(c), 595.0f); // one tick a second, the old one gone

    c.StopCounter();
    EXPECT_FALSE(c.counting());
    scene.world.run(3.0, 0.25);
    EXPECT_TRUE(scene.world.engine.log().has(tl::LogLevel::Info, "Nocount"));
}

TEST(FreeGiftCountDown, OneCountdownLivesForTheRun) {
    CountdownScene scene;
    tl::Engine& engine = scene.world.engine;
    scene.world.frames(1, 0.25);
    FreeGiftCountDown* first = FreeGiftCountDown::instance;
    ASSERT_NE(first, nullptr);
    scene.world.run(3.0, 0.25);

    // The second scene brings a countdown of 2:00. Had it taken over, at most 120 seconds would be
    // left; 595 is the first one's 600 less three seconds before the load and two after it.
    engine.scenes().addScene("Next", [&](tl::Scene& s) { scene.add(s, 2, 0); });
    engine.scenes().loadSceneNow("Next");
    scene.world.run(2.0, 0.25);
    EXPECT_EQ(FreeGiftCountDown::instance, first);
    EXPECT_EQ(engine.scenes().active().find("FreeGiftCountDown"), nullptr); // the copy went
    EXPECT_EQ(left(*first), 595.0f);                                        // and counts on
    // The new scene's text now shows the living countdown.
    ASSERT_TRUE(first->TimerGui);
    EXPECT_EQ(first->TimerGui->text(), "9:55");
}

} // namespace
