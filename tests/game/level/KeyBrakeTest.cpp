// A driver on the keyboard doses a stop with the brake key: it brakes while held, and let go the
// brake lets go and the train coasts on, as the cab's brake lever does under a finger.
#include <gtest/gtest.h>

#include "../RouteLevelFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "game/core/Enums.h"
#include "game/driving/TrainSelfControll.h"
#include "game/level/RouteAhead.h"

namespace {

// Coming in at about 30 display units, the driver brakes 40 m before B's spot (a full stop from
// there takes about 13 m). Let go under the stop speed, the train coasts into the spot and the
// stop is taken; held on, it stands far short of the spot.
TEST(KeyBrake, TheBrakeKeyBrakesWhileHeldSoTheDriverCanCoastIntoTheSpot) {
    const struct {
        const char* how;
        bool letGoUnderStopSpeed;
        bool arrives;
    } cases[] = {{"let go under the stop speed", true, true}, {"held on", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        testing_support::RouteLevel level;
        level.release();
        game::TrainController& controller = level.controller();
        ASSERT_TRUE(controller.UIControlles->activeInHierarchy()) << "the screen's controls drive";
        tl::Input& keys = level.engine.system<tl::Input>();
        const auto speed = [&] { return level.train().CurSpeed; };
        const auto toStop = [&] { return game::RouteAhead::instance->nextStop()->metres; };

        // The throttle held up to 40 %, the train runs in at about 30 display units; the throttle
        // is shut 50 m before the spot.
        const auto holdUntil = [&](tl::Key key, auto done) {
            keys.pressKey(key);
            for (int i = 0; i < 60 * 200 && !done(); ++i)
                level.frames(1);
            keys.releaseKey(key);
            level.frames(1);
        };
        holdUntil(tl::Key::W, [&] { return controller.AccelSlider->value() >= 0.4f; });
        for (int i = 0; i < 60 * 200 && toStop() > 50.0f; ++i)
            level.frames(1);
        holdUntil(tl::Key::S, [&] { return controller.AccelSlider->value() <= 0.0f; });
        for (int i = 0; i < 60 * 60 && toStop() > 40.0f; ++i)
            level.frames(1);
        keys.pressKey(tl::Key::Space);
        level.frames(2);
        EXPECT_TRUE(controller.Breaking);
        const float stopSpeed = 9.0f;
        for (int i = 0; i < 60 * 20 && speed() > (c.letGoUnderStopSpeed ? stopSpeed : 0.05f); ++i)
            level.frames(1);
        if (c.letGoUnderStopSpeed) {
            keys.releaseKey(tl::Key::Space);
            level.frames(2);
            EXPECT_FALSE(controller.Breaking) << "the brake lets go with the key";
            EXPECT_GT(speed(), 5.0f) << "and the train coasts on";
        }
        for (int i = 0; i < 60 * 60 && controller.StationsReached == 0; ++i)
            level.frames(1);
        EXPECT_EQ(controller.StationsReached, c.arrives ? 1 : 0);
        if (!c.arrives) {
            EXPECT_GT(toStop(), 10.0f) << "standing short of the spot";
        }
    }
}

} // namespace
