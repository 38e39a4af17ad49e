/*
 * Feeds raw key, pointer and touch events to the input system and checks what game code reads back
 * after each stepped frame. Events are posted between calls to `frames`, and the queries show them
 * once a frame has run. When one key or finger changes twice before a frame, the later change
 * waits for the next one, so short taps are not lost. Each test builds its own World, so no held
 * key or finger carries over from one test to another.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/input/Input.h"

using testing_support::World;

namespace {

// The three answers about a key in one frame, in the order down, held, up. The defaulted
// comparison lets a test check them together, so a wrong edge can't hide behind a correct held
// state.
struct KeyFrame {
    bool down, held, up;
    bool operator==(const KeyFrame&) const = default;
};

KeyFrame keyState(const tl::Input& in, tl::Key k) {
    return {in.getKeyDown(k), in.getKey(k), in.getKeyUp(k)};
}

// Lists the phases by touch index, so the expected vectors also pin the order of the touches: the
// finger that began first comes first.
std::vector<tl::TouchPhase> phasesOf(const tl::Input& in) {
    std::vector<tl::TouchPhase> out;
    for (int i = 0; i < in.touchCount(); ++i)
        out.push_back(in.getTouch(i).phase);
    return out;
}

} // namespace

// Held is already true in the frame of the down edge and already false in the frame of the up
// edge.
TEST(Input, KeyEdgesLastOneFrameAndHeldLastsUntilRelease) {
    World w;
    tl::Input& in = w.engine.system<tl::Input>();
    in.pressKey(tl::Key::Space);
    w.frames(1);
    EXPECT_EQ(keyState(in, tl::Key::Space), (KeyFrame{true, true, false}));
    w.frames(1);
    EXPECT_EQ(keyState(in, tl::Key::Space), (KeyFrame{false, true, false}));
    in.releaseKey(tl::Key::Space);
    w.frames(1);
    EXPECT_EQ(keyState(in, tl::Key::Space), (KeyFrame{false, false, true}));
    w.frames(1);
    EXPECT_EQ(keyState(in, tl::Key::Space), (KeyFrame{false, false, false}));
    EXPECT_EQ(keyState(in, tl::Key::W), (KeyFrame{false, false, false}))
        << "other keys are untouched";
}

TEST(Input, ATapShorterThanAFrameIsSeenAsDownThenUp) {
    World w;
    tl::Input& in = w.engine.system<tl::Input>();
    in.pressKey(tl::Key::Back);
    in.releaseKey(tl::Key::Back);
    // Three changes to one key are now waiting, and each takes a frame of its own: down, then up,
    // then down again.
    in.pressKey(tl::Key::Back); // pressed again before any frame ran
    w.frames(1);
    EXPECT_EQ(keyState(in, tl::Key::Back), (KeyFrame{true, true, false}));
    w.frames(1);
    EXPECT_EQ(keyState(in, tl::Key::Back), (KeyFrame{false, false, true}));
    w.frames(1);
    EXPECT_EQ(keyState(in, tl::Key::Back), (KeyFrame{true, true, false}));

    in.pointerDown(10, 20);
    in.pointerUp(30, 40);
    w.frames(1);
    EXPECT_TRUE(in.getMouseButtonDown());
    // The pointer already lifted at (30, 40), but the press frame still reports (10, 20), so a
    // click is read where it began.
    EXPECT_EQ(in.mousePosition(), glm::vec2(10, 20));
    w.frames(1);
    EXPECT_TRUE(in.getMouseButtonUp());
    EXPECT_FALSE(in.getMouseButton());
    EXPECT_EQ(in.mousePosition(), glm::vec2(30, 40));
}

TEST(Input, TouchPhasesAndDeltasOverFrames) {
    World w;
    tl::Input& in = w.engine.system<tl::Input>();
    using P = tl::TouchPhase;
    in.touchBegin(7, 100, 100);
    w.frames(1);
    EXPECT_EQ(phasesOf(in), (std::vector<P>{P::Began}));
    in.touchMove(7, 110, 95);
    in.touchBegin(8, 500, 500);
    w.frames(1);
    EXPECT_EQ(phasesOf(in), (std::vector<P>{P::Moved, P::Began}));
    // The delta is measured from the previous frame: (110 - 100, 95 - 100) gives (10, -5). A
    // finger that has just begun has no earlier position, so its delta is zero.
    EXPECT_EQ(in.getTouch(0).delta, glm::vec2(10, -5));
    EXPECT_EQ(in.getTouch(1).delta, glm::vec2(0, 0));
    in.touchMove(8, 500, 500); // a move to where it already is
    w.frames(1);
    EXPECT_EQ(phasesOf(in), (std::vector<P>{P::Stationary, P::Stationary}));
    in.touchEnd(7, 120, 90);
    in.touchCancel(8);
    w.frames(1);
    EXPECT_EQ(phasesOf(in), (std::vector<P>{P::Ended, P::Canceled}));
    // A finished touch stays listed for one frame with its last position, then drops out and its
    // index is out of range.
    EXPECT_EQ(in.getTouch(0).position, glm::vec2(120, 90));
    w.frames(1);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_THROW(in.getTouch(0), std::out_of_range);
}

TEST(Input, ATouchThatBeginsAndEndsBetweenFramesLastsTwoFrames) {
    World w;
    tl::Input& in = w.engine.system<tl::Input>();
    in.touchBegin(1, 5, 5);
    in.touchMove(1, 6, 6);
    in.touchEnd(1, 7, 7);
    w.frames(1);
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.getTouch(0).phase, tl::TouchPhase::Began);
    // The move joins the frame of the beginning, hence (6, 6), while the end and its (7, 7) wait
    // for the next frame.
    EXPECT_EQ(in.getTouch(0).position, glm::vec2(6, 6));
    w.frames(1);
    EXPECT_EQ(in.getTouch(0).phase, tl::TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(0).position, glm::vec2(7, 7));
}

TEST(Input, PrimaryPointerStaysOnTheFirstFingerUntilItLifts) {
    World w;
    tl::Input& in = w.engine.system<tl::Input>();
    in.touchBegin(3, 10, 10);
    w.frames(1);
    EXPECT_TRUE(in.getMouseButtonDown());
    EXPECT_EQ(in.primaryPointerId(), 3);
    in.touchBegin(4, 900, 900);
    in.touchMove(3, 20, 10);
    w.frames(1);
    EXPECT_FALSE(in.getMouseButtonDown()) << "a second finger is not a new press";
    EXPECT_EQ(in.mousePosition(), glm::vec2(20, 10));
    in.touchEnd(3, 20, 10);
    w.frames(1);
    EXPECT_TRUE(in.getMouseButtonUp());
    w.frames(1);
    EXPECT_FALSE(in.getMouseButton()) << "the finger still down did not become the primary pointer";
    in.touchEnd(4, 900, 900);
    w.frames(1);
    // With every finger up, the next touch becomes the primary pointer and brings its own id.
    in.touchBegin(5, 50, 60);
    w.frames(1);
    EXPECT_TRUE(in.getMouseButtonDown());
    EXPECT_EQ(in.primaryPointerId(), 5);
}

TEST(Input, EventsThatCannotHappenAreRejectedWithAnErrorAndChangeNothing) {
    World w;
    tl::Input& in = w.engine.system<tl::Input>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(in.releaseKey(tl::Key::A));
    EXPECT_TRUE(in.pressKey(tl::Key::A));
    // No frame has run since the accepted press, so the refusal goes by events still waiting, not
    // by what the queries show. The second begin of touch 9 is refused in the same way.
    EXPECT_FALSE(in.pressKey(tl::Key::A));
    EXPECT_FALSE(in.pointerUp(1, 1));
    EXPECT_FALSE(in.pointerDown(nan, 1));
    EXPECT_FALSE(in.touchMove(9, 1, 1));
    EXPECT_FALSE(in.touchEnd(9, 1, 1));
    EXPECT_TRUE(in.touchBegin(9, 1, 1));
    EXPECT_FALSE(in.touchBegin(9, 2, 2));
    EXPECT_FALSE(in.setScreenSize(0, 0));
    EXPECT_TRUE(
        w.engine.log().hasContaining(tl::LogLevel::Error, "touch 9 began while already down"));
    w.frames(1);
    EXPECT_TRUE(in.getKeyDown(tl::Key::A));
    // The refused pointer events must not leave a mouse behind, nor the refused size replace the
    // one the World started with.
    EXPECT_FALSE(in.mouse().present);
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.screenSize(), glm::vec2(1280, 800));
    EXPECT_TRUE(in.setScreenSize(1920, 1080));
    EXPECT_EQ(in.screenSize(), glm::vec2(1920, 1080));
}
