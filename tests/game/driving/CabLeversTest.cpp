#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRays.h"
#include "game/LevelFixture.h"
#include "game/driving/AccelLiver.h"
#include "game/driving/Break3D.h"
#include "game/driving/CabLevers.h"
#include "game/driving/MoveTrain.h"
#include "tools/PlayerControls.h"

using testing_support::TinyLevel;

namespace {

// A cab in the tiny level: the driver's camera looking along +Z at the two levers.
struct Cab {
    explicit Cab(TinyLevel& level) : level(level), input(level.engine.system<tl::Input>()) {
        tl::Scene& s = level.engine.scenes().active();
        tl::GameObject* rig = s.createObject("Cab");
        tl::GameObject* cam = s.createObject("DriverCam", rig);
        cam->setTag("DriverCam");
        cam->addComponent<tl::Camera>();
        auto lever = [&](const char* name, float x) {
            tl::GameObject* o = s.createObject(name, rig);
            o->setLayer(11);
            o->transform().setLocalPosition({x, 0, 2});
            o->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) {
                b.size = {0.3f, 0.3f, 0.3f};
            });
            return o;
        };
        accel = lever("AccelLiver", 0.5f)->addComponent<game::AccelLiver>([](game::AccelLiver& l) {
            l.min = 0.0f;
            l.max = 40.0f;
        });
        brake = lever("BreakLiver", -0.5f)->addComponent<game::Break3D>();
        camera = cam->getComponent<tl::Camera>();
        level.frames(2);
    }
    glm::vec2 screenPointOf(tl::Component& lever) {
        return *tl::worldToScreen(*camera, lever.transform().position(), input.screenSize());
    }
    float height() const { return static_cast<float>(input.screenHeight()); }

    TinyLevel& level;
    tl::Input& input;
    tl::Camera* camera = nullptr;
    game::AccelLiver* accel = nullptr;
    game::Break3D* brake = nullptr;
};

} // namespace

TEST(CabLevers, ThrottleLeverHasADeadZoneAndStopsAtItsEnds) {
    TinyLevel level;
    Cab cab(level);
    auto& c = level.controller();
    const glm::vec2 at = cab.screenPointOf(*cab.accel);
    cab.input.pointerDown(at.x, at.y);
    level.frames(1);
    ASSERT_TRUE(cab.accel->dragging);

    // Within 2 % of the screen height of the touch the lever stays put.
    cab.input.pointerMove(at.x, at.y + 0.015f * cab.height());
    level.frames(60);
    EXPECT_EQ(cab.accel->rotationX, 0.0f);

    // Beyond it, speed degrees a frame.
    cab.input.pointerMove(at.x, at.y + 0.06f * cab.height());
    level.frames(10);
    EXPECT_NEAR(cab.accel->rotationX, 1.0f, 0.11f);

    // Held up long enough it reaches max and stays: the full throttle, which has no drag.
    level.frames(500);
    EXPECT_EQ(cab.accel->rotationX, 40.0f);
    EXPECT_EQ(game::AccelLiver::AccelValue, 1.0f);
    level.frames(1);
    EXPECT_EQ(c.Accel, 1.0f);
    EXPECT_EQ(game::MoveTrain::throttleDrag(c.Accel), 0.0f);

    // Held below, it comes down to min and no further.
    cab.input.pointerMove(at.x, at.y - 0.3f * cab.height());
    level.frames(500);
    EXPECT_EQ(cab.accel->rotationX, 0.0f);
    EXPECT_EQ(game::AccelLiver::AccelValue, 0.0f);
}

TEST(CabLevers, ClampAngleKeepsTheSignOfTheRemainder) {
    struct Case {
        float angle, expected;
    };
    for (const Case& k : {Case{-5.0f, 0.0f}, Case{400.0f, 40.0f}, Case{365.0f, 5.0f},
                          Case{-365.0f, 0.0f}, Case{20.0f, 20.0f}})
        EXPECT_EQ(game::AccelLiver::ClampAngle(k.angle, 0.0f, 40.0f), k.expected) << k.angle;
}

TEST(CabLevers, BrakeLeverBrakesWhileItsOwnFingerHoldsIt) {
    TinyLevel level;
    Cab cab(level);
    auto& c = level.controller();
    const glm::vec2 at = cab.screenPointOf(*cab.brake);
    cab.input.pointerDown(at.x, at.y);
    level.frames(1);
    EXPECT_TRUE(c.Breaking);
    EXPECT_EQ(c.Accel, 0.0f);
    EXPECT_TRUE(game::TrainController::mouseOverUI);
    cab.input.pointerUp(at.x, at.y);
    level.frames(1);
    EXPECT_FALSE(c.Breaking);
    EXPECT_FALSE(game::TrainController::mouseOverUI);

    // The screen button's brake is not the lever's: a tap elsewhere leaves it on.
    c.HaltBreak();
    c.ShowUI();
    glm::vec2 horn;
    ASSERT_TRUE(tools::PlayerControls(level.engine).centreOf("HornButton", horn));
    cab.input.pointerDown(horn.x, horn.y);
    level.frames(1);
    cab.input.pointerUp(horn.x, horn.y);
    level.frames(1);
    EXPECT_TRUE(c.Breaking);
}

// Two fingers: the horn held first, then a cab lever. Each follows its own finger, and the
// "pointer on a control" flag holds until the last one lifts.
TEST(CabLevers, ALeverPressedWhileTheHornIsHeldFollowsItsOwnFinger) {
    TinyLevel level;
    Cab cab(level);
    auto& c = level.controller();
    c.ShowUI();
    level.frames(1);
    glm::vec2 horn;
    ASSERT_TRUE(tools::PlayerControls(level.engine).centreOf("HornButton", horn));
    cab.input.touchBegin(1, horn.x, horn.y);
    level.frames(1);
    ASSERT_TRUE(c.soundingHorn);
    const glm::vec2 at = cab.screenPointOf(*cab.accel);
    cab.input.touchBegin(2, at.x, at.y);
    level.frames(1);
    ASSERT_TRUE(cab.accel->dragging) << "a lever pressed by a second finger is taken";
    cab.input.touchMove(2, at.x, at.y + 0.1f * cab.height());
    level.frames(30);
    const float raised = cab.accel->rotationX;
    EXPECT_GT(raised, 2.0f);

    // Lifting the horn ends the horn, not the drag.
    cab.input.touchEnd(1, horn.x, horn.y);
    level.frames(10);
    EXPECT_FALSE(c.soundingHorn);
    EXPECT_TRUE(cab.accel->dragging);
    EXPECT_GT(cab.accel->rotationX, raised);
    EXPECT_TRUE(game::TrainController::mouseOverUI);

    // The brake lever under a third finger brakes while the throttle finger stays down.
    const glm::vec2 brake = cab.screenPointOf(*cab.brake);
    cab.input.touchBegin(3, brake.x, brake.y);
    level.frames(1);
    EXPECT_TRUE(c.Breaking);
    cab.input.touchEnd(3, brake.x, brake.y);
    level.frames(1);
    EXPECT_FALSE(c.Breaking);
    EXPECT_TRUE(game::TrainController::mouseOverUI) << "the throttle finger is still down";
    cab.input.touchEnd(2, at.x, at.y + 0.1f * cab.height());
    level.frames(1);
    EXPECT_FALSE(cab.accel->dragging);
    EXPECT_FALSE(game::TrainController::mouseOverUI);
}

TEST(CabLevers, AnEngagedBrakeReturnsTheThrottleLever) {
    TinyLevel level;
    Cab cab(level);
    auto& c = level.controller();
    const glm::vec2 at = cab.screenPointOf(*cab.accel);
    cab.input.pointerDown(at.x, at.y);
    level.frames(1);
    cab.input.pointerMove(at.x, at.y + 0.1f * cab.height());
    level.frames(100);
    ASSERT_GT(cab.accel->rotationX, 5.0f);
    c.HaltBreak();
    level.frames(1);
    EXPECT_FALSE(cab.accel->dragging);
    EXPECT_EQ(cab.accel->rotationX, 0.0f);
    EXPECT_EQ(c.Accel, 0.0f);
}
