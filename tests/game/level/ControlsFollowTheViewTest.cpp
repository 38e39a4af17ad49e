// Between stops the player can always drive: the cab view drives with the cab's levers, every
// other view with the screen slider and brake, and the first time the levers take over the cab's
// help page teaches them, once.
#include <gtest/gtest.h>

#include "../RouteLevelFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/core/Enums.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/CabLevers.h"

namespace {

using game::CamView;

TEST(ControlsFollowTheView, TheCameraButtonHandsTheThrottleBetweenSliderAndLevers) {
    testing_support::RouteLevel level;
    level.engine.prefs().setInt(game::keys::CabLeversTaught, 0);
    game::TrainController& c = level.controller();
    // The level opens in the free orbit view; the button offers the view after it, the end view.
    level.frames(1);
    EXPECT_EQ(c.CurCamView, CamView::FreeOrbit);
    EXPECT_EQ(c.CamBtn->sprite(), "cam_view_0");

    level.release();
    ASSERT_TRUE(c.UIControlles->activeInHierarchy());
    for (int press = 0; press < 5; ++press) {
        c.requestThrottle(game::DriveControl::ScreenSlider, 0.3f);
        c.UpdateCamIndex();
        level.frames(1);
        const bool cab = c.CurCamView == CamView::DriveView;
        SCOPED_TRACE(static_cast<int>(c.CurCamView));
        EXPECT_EQ(c.UIControlles->activeInHierarchy(), !cab);
        EXPECT_EQ(game::AccelLiver::enabled, cab);
        // The throttle carries over: the lever or the slider takes the value it had.
        EXPECT_FLOAT_EQ(c.Accel, 0.3f);
        if (cab) {
            EXPECT_FLOAT_EQ(game::AccelLiver::AccelValue, 0.3f);
        } else {
            EXPECT_FLOAT_EQ(c.AccelSlider->value(), 0.3f);
        }
        if (level.engine.time().timeScale() == 0.0f) c.Combo2->sendMessage("ShowNext");
    }
}

TEST(ControlsFollowTheView, TheCabHelpPageShowsTheFirstTimeTheLeversTakeOverOnly) {
    testing_support::RouteLevel level;
    level.engine.prefs().setInt(game::keys::CabLeversTaught, 0); // a new driver
    game::TrainController& c = level.controller();
    level.frames(1);
    c.CurCamView = CamView::DriveView; // a stop that ends in the cab view
    level.release();
    EXPECT_TRUE(c.Combo2->activeInHierarchy());
    EXPECT_EQ(level.engine.time().timeScale(), 0.0f) << "the page holds the game until read";
    c.Combo2->sendMessage("ShowNext");
    EXPECT_FALSE(c.Combo2->activeInHierarchy());
    EXPECT_EQ(level.engine.time().timeScale(), 1.0f);

    // Out of the cab and back in: taught already, in this level and the next.
    for (int press = 0; press < 5; ++press)
        c.UpdateCamIndex();
    EXPECT_EQ(c.CurCamView, CamView::DriveView);
    EXPECT_FALSE(c.Combo2->activeInHierarchy());
    EXPECT_EQ(level.engine.prefs().getInt(game::keys::CabLeversTaught), 1);
}

TEST(ControlsFollowTheView, AHiddenSliderLeavesTheLeversThrottleAlone) {
    testing_support::RouteLevel level;
    game::TrainController& c = level.controller();
    level.frames(1);
    c.AccelSlider->setValue(0.8f); // left up from before a stop braked with the cab brake
    c.CurCamView = CamView::DriveView;
    level.release();
    c.requestThrottle(game::DriveControl::CabThrottle, 0.25f); // the lever let go at a quarter
    level.frames(10);
    EXPECT_FLOAT_EQ(c.Accel, 0.25f);
}

} // namespace
