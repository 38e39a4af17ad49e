// Game controllers as the input sees them: every attached pad summed into one.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"

TEST(PadInput, PadsAreSummedAndEachButtonChangesOnceAFrame) {
    testing_support::World w;
    tl::Input& input = w.engine.system<tl::Input>();
    input.padAttached(true);
    input.padAttached(true);
    EXPECT_EQ(input.padCount(), 2);

    // A held button pressed on the second pad too stays one press; released on one, still held.
    ASSERT_TRUE(input.pressPadButton(tl::PadButton::A));
    ASSERT_TRUE(input.pressPadButton(tl::PadButton::A));
    w.frames(1);
    EXPECT_TRUE(input.getPadButtonDown(tl::PadButton::A));
    input.releasePadButton(tl::PadButton::A);
    w.frames(1);
    EXPECT_TRUE(input.getPadButton(tl::PadButton::A));
    EXPECT_FALSE(input.getPadButtonDown(tl::PadButton::A));
    input.releasePadButton(tl::PadButton::A);
    w.frames(1);
    EXPECT_TRUE(input.getPadButtonUp(tl::PadButton::A));
    EXPECT_FALSE(input.releasePadButton(tl::PadButton::A))
        << "a release of what is not held is refused";

    // A press and release between two frames is seen in both.
    input.pressPadButton(tl::PadButton::Start);
    input.releasePadButton(tl::PadButton::Start);
    w.frames(1);
    EXPECT_TRUE(input.getPadButtonDown(tl::PadButton::Start));
    w.frames(1);
    EXPECT_TRUE(input.getPadButtonUp(tl::PadButton::Start));

    // Axes take their last value, clamped to their range; triggers from 0.
    input.setPadAxis(tl::PadAxis::RightTrigger, 0.3f);
    input.setPadAxis(tl::PadAxis::RightTrigger, 0.6f);
    input.setPadAxis(tl::PadAxis::LeftTrigger, -0.5f);
    input.setPadAxis(tl::PadAxis::LeftX, -2.0f);
    EXPECT_FALSE(input.setPadAxis(tl::PadAxis::LeftY, std::nanf("")));
    w.frames(1);
    EXPECT_FLOAT_EQ(input.padAxis(tl::PadAxis::RightTrigger), 0.6f);
    EXPECT_FLOAT_EQ(input.padAxis(tl::PadAxis::LeftTrigger), 0.0f);
    EXPECT_FLOAT_EQ(input.padAxis(tl::PadAxis::LeftX), -1.0f);
}
