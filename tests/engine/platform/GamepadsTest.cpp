// A game controller plugged in while the game runs, through SDL's virtual joystick: its buttons
// and triggers reach the input, and pulling it out lets go of what it held.
#include <gtest/gtest.h>

#include <SDL.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepads.h"

namespace {

/// Feeds every waiting SDL event to the controllers, then steps a frame.
void pump(tl::Gamepads& pads, testing_support::World& w) {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e))
        pads.handle(e);
    w.frames(1);
}

} // namespace

TEST(Gamepads, AVirtualControllerIsPickedUpDrivesTheInputAndLetsGoWhenPulledOut) {
    testing_support::World w;
    tl::Input& input = w.engine.system<tl::Input>();
    tl::Gamepads pads(input, w.engine.log());
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    pump(pads, w);
    ASSERT_EQ(pads.count(), 1) << "plugged in while running";
    EXPECT_EQ(input.padCount(), 1);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    // A virtual trigger's raw axis runs the full range: its middle is the trigger half pulled.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    SDL_JoystickUpdate();
    pump(pads, w);
    EXPECT_TRUE(input.getPadButton(tl::PadButton::A));
    EXPECT_NEAR(input.padAxis(tl::PadAxis::RightTrigger), 0.5f, 0.01f)
        << "the trigger's value, not a step";

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickUpdate();
    pump(pads, w);
    EXPECT_TRUE(input.getPadButtonDown(tl::PadButton::Start));

    SDL_JoystickDetachVirtual(index);
    pump(pads, w);
    EXPECT_EQ(pads.count(), 0);
    EXPECT_EQ(input.padCount(), 0);
    w.frames(1);
    EXPECT_FALSE(input.getPadButton(tl::PadButton::A)) << "a pulled-out pad holds nothing";
    EXPECT_FALSE(input.getPadButton(tl::PadButton::Start));
}
