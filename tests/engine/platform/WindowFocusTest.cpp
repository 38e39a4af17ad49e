// The game waits while the player is away from its window: no game time passes, no sound is
// heard, and both go on when the window comes back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>

#include "EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/WindowFocus.h"
#include "engine/render/Renderer.h"

namespace {

void pushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

Uint32 comeBack(Uint32, void*) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    return 0;
}

} // namespace

TEST(WindowFocus, AwayWhileUnfocusedOrMinimisedAndTheSoundWaitsToo) {
    testing_support::World w;
    tl::WindowFocus focus(w.engine);
    tl::Audio& audio = w.engine.system<tl::Audio>();
    EXPECT_FALSE(focus.away());
    focus.focusLost();
    EXPECT_TRUE(focus.away());
    EXPECT_TRUE(audio.paused());
    focus.minimised();
    focus.focusGained();
    EXPECT_TRUE(focus.away()) << "still minimised";
    EXPECT_TRUE(audio.paused());
    focus.restored();
    EXPECT_FALSE(focus.away());
    EXPECT_FALSE(audio.paused());
    EXPECT_EQ(w.engine.log().count(tl::LogLevel::Info, "Window away: the game waits"), 1u);
    EXPECT_EQ(w.engine.log().count(tl::LogLevel::Info, "Window back: the game goes on"), 1u);
}

// The real window loop on the offscreen driver: the focus goes, comes back 300 ms later, and
// the game's clock has moved on by one frame at most meanwhile.
TEST(WindowFocus, TheWindowLoopHoldsGameTimeWhileTheFocusIsAway) {
    testing_support::World w;
    std::string why;
    if (!tl::displayAvailable(why)) GTEST_SKIP() << why;
    if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0) GTEST_SKIP() << SDL_GetError();
    int frame = 0;
    double gameAtLoss = 0.0, gameAfter = 0.0;
    Uint32 lostAt = 0, backAt = 0;
    std::string error;
    const int code = tl::runWindowed(w.engine, "focus", error, [&](double) {
        ++frame;
        if (frame == 10) {
            gameAtLoss = w.engine.time().time();
            lostAt = SDL_GetTicks();
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            SDL_AddTimer(300, comeBack, nullptr);
        } else if (frame == 11) {
            gameAfter = w.engine.time().time();
            backAt = SDL_GetTicks();
            w.engine.quit();
        }
    });
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    if (code != 0) GTEST_SKIP() << "no window: " << error;
    ASSERT_EQ(frame, 11);
    EXPECT_GE(backAt - lostAt, 300u);
    EXPECT_LT(gameAfter - gameAtLoss, 0.1) << "the 300 ms away were not handed to the game";
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, "Window away: the game waits"));
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, "Window back: the game goes on"));
    EXPECT_FALSE(w.engine.system<tl::Audio>().paused());
}

// A context taken away mid-run (the device reset) is made again and the loop draws on.
TEST(WindowFocus, TheWindowLoopMakesANewContextWhenTheOldOneIsLost) {
    testing_support::World w;
    std::string why;
    if (!tl::displayAvailable(why)) GTEST_SKIP() << why;
    int frame = 0;
    bool contextAfter = false;
    std::string error;
    const int code = tl::runWindowed(w.engine, "context", error, [&](double) {
        ++frame;
        if (frame == 5) {
            SDL_Event e{};
            e.type = SDL_RENDER_DEVICE_RESET;
            SDL_PushEvent(&e);
        } else if (frame == 10) {
            contextAfter = w.engine.system<tl::Renderer>().hasContext();
            w.engine.quit();
        }
    });
    if (code != 0 && frame == 0) GTEST_SKIP() << "no window: " << error;
    EXPECT_EQ(code, 0) << error;
    EXPECT_EQ(frame, 10);
    EXPECT_TRUE(contextAfter);
    EXPECT_TRUE(w.engine.log().has(tl::LogLevel::Info, "Drawing context made again"));
}
