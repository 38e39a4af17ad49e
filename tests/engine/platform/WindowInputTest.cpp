/*
 * Hand-made window events pass through a tl::WindowInput into the engine's own tl::Input, and the
 * answers are read back from that input. Each test sends its events first and steps one frame
 * before it looks, since presses, releases and touch phases belong to a single frame. The cases
 * cover the change from window units to pixels, touches that also arrive as mouse events, repeated
 * keys, and what is let go when focus is lost.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/WindowInput.h"

namespace {

using Event = tl::WindowInputEvent;
using Kind = tl::WindowInputEvent::Kind;

class WindowInputTest : public ::testing::Test {
  protected:
    WindowInputTest() : input(world.engine.system<tl::Input>()) {
        // A high-density screen: 640 × 400 points over 1280 × 800 pixels.
        feed.setSizes({640, 400}, {1280, 800});
    }
    void send(Event e) { feed.apply(e, input); }
    static Event mouse(Kind k, glm::vec2 points, bool fromTouch = false) {
        Event e;
        e.kind = k;
        e.position = points;
        e.fromTouch = fromTouch;
        return e;
    }
    // Takes the position as a fraction of the window, from 0 to 1, where mouse() takes it in
    // points; both count down from the top.
    static Event finger(Kind k, std::int64_t id, glm::vec2 fraction) {
        Event e;
        e.kind = k;
        e.finger = id;
        e.position = fraction;
        return e;
    }
    static Event key(Kind k, tl::Key which, bool repeat = false) {
        Event e;
        e.kind = k;
        e.key = which;
        e.repeat = repeat;
        return e;
    }
    void frame() { world.frames(1); }

    // Must stay above input: members are built in this order, and input refers to a system inside
    // this world's engine.
    testing_support::World world;
    tl::Input& input;
    tl::WindowInput feed;
};

TEST_F(WindowInputTest, MousePointsBecomePixelsFromTheBottomLeft) {
    send(mouse(Kind::MouseDown, {100, 50}));
    frame();
    EXPECT_TRUE(input.getMouseButtonDown());
    // Two pixels to a point gives (200, 100) from the top left; measured from the bottom, y is 800
    // - 100 = 700.
    EXPECT_EQ(input.mousePosition(), glm::vec2(200, 700));
    send(mouse(Kind::MouseUp, {100, 50}));
    frame();
    EXPECT_TRUE(input.getMouseButtonUp());
}

TEST_F(WindowInputTest, MouseEventsMadeFromTouchesAreNotCountedTwice) {
    send(finger(Kind::FingerDown, 7001, {0.25f, 0.75f}));
    // The same spot as the finger, in points: 0.25 × 640 = 160 and 0.75 × 400 = 300.
    send(mouse(Kind::MouseDown, {160, 300}, true));
    frame();
    EXPECT_EQ(input.touchCount(), 1);
    // x is 0.25 × 1280 = 320, and y is 800 - 0.75 × 800 = 200.
    EXPECT_EQ(input.getTouch(0).position, glm::vec2(320, 200));
    EXPECT_FALSE(input.mouse().present) << "the made-up mouse press was dropped";
    send(finger(Kind::FingerMove, 7001, {0.5f, 0.5f}));
    frame();
    EXPECT_EQ(input.getTouch(0).position, glm::vec2(640, 400));
    send(finger(Kind::FingerUp, 7001, {0.5f, 0.5f}));
    send(mouse(Kind::MouseUp, {320, 200}, true));
    frame();
    EXPECT_EQ(input.getTouch(0).phase, tl::TouchPhase::Ended);
    // An ended touch stays readable for the frame that reports it and is gone after the next.
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(WindowInputTest, HeldKeysRepeatNothingAndAreReleasedWhenFocusIsLost) {
    send(key(Kind::KeyDown, tl::Key::W));
    send(key(Kind::KeyDown, tl::Key::W, true));
    send(key(Kind::KeyDown, tl::Key::Space));
    send(mouse(Kind::MouseDown, {10, 10}));
    send(finger(Kind::FingerDown, 3, {0.1f, 0.1f}));
    frame();
    EXPECT_TRUE(input.getKeyDown(tl::Key::W));
    EXPECT_TRUE(input.getKey(tl::Key::Space));
    // No error lines: the repeat never reached the input as a second press.
    for (const tl::LogLine& l : world.engine.log().lines())
        EXPECT_NE(l.level, tl::LogLevel::Error) << l.text;

    send(mouse(Kind::MouseMove, {0, 0})); // a move alone is fine
    Event lost;
    lost.kind = Kind::FocusLost;
    send(lost);
    frame();
    EXPECT_TRUE(input.getKeyUp(tl::Key::W));
    EXPECT_FALSE(input.getKey(tl::Key::Space));
    EXPECT_FALSE(input.getMouseButton());
    // Lost focus cancels a touch rather than ending it, so the game can tell it from a lifted
    // finger.
    EXPECT_EQ(input.getTouch(0).phase, tl::TouchPhase::Canceled);
    // A key-up the window hears after the focus came back is not a second release.
    send(key(Kind::KeyUp, tl::Key::W));
    frame();
    EXPECT_FALSE(input.getKeyUp(tl::Key::W));
}

} // namespace
