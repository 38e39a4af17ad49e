// The cab look, the orbit and the angle clamps, driven through injected touches on a tiny level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/ViewCameraControls.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/LevelFixture.h"
#include "game/cameras/CheckMouseOverUI.h"
#include "game/cameras/MouseorbitImproved.h"
#include "game/cameras/SmoothMouseLook.h"
#include "game/cameras/TouchDragControll.h"

namespace {

using game::CamView;

// One input with the expected result of each of the two clamps, which share a name but treat large
// angles differently.
struct ClampCase {
    float angle, min, max, look, orbit;
};

// With 730 and limits of ±360, look takes the remainder 10, while orbit folds once to 370 and
// stops at 360. With -370 and limits -20 to 80, both reach -10; clamping without the fold would
// give -20.
TEST(CameraClampAngle, LookReducesModulo360AndOrbitFoldsOnce) {
    // look: fmod keeping the sign, then the clamp; orbit: one fold of 360 beyond ±360.
    const ClampCase cases[] = {
        {370, -360, 360, 10, 10},  {-370, -360, 360, -10, -10}, {100, -85, 85, 85, 85},
        {-100, -85, 85, -85, -85}, {730, -360, 360, 10, 360},   {-30, -20, 80, -20, -20},
        {-370, -20, 80, -10, -10}, {200, -20, 80, 80, 80},
    };
    for (const ClampCase& c : cases) {
        EXPECT_FLOAT_EQ(game::SmoothMouseLook::ClampAngle(c.angle, c.min, c.max), c.look)
            << c.angle;
        EXPECT_FLOAT_EQ(game::MouseorbitImproved::ClampAngle(c.angle, c.min, c.max), c.orbit)
            << c.angle;
    }
}

// The drag component turns touches into look rates and the look component on the same object adds
// them up in rotationX and rotationY. The level supplies the controller whose current view decides
// whether a drag counts, so that view is set before the components are added.
class CabLook : public ::testing::Test {
  protected:
    CabLook() {
        level.controller().CurCamView = CamView::DriveView;
        cam = level.engine.scenes().active().createObject("Cab");
        // The start pose is deliberately not the identity, so a spring back to zero angles instead
        // of to this pose would fail the tests.
        cam->transform().setLocalEulerAngles({5, 20, 0});
        look = cam->addComponent<game::SmoothMouseLook>(
            [](game::SmoothMouseLook& l) { l.AutoReset = true; });
        drag = cam->addComponent<game::TouchDragControll>();
        level.frames(2);
    }
    tl::Input& input() { return level.engine.system<tl::Input>(); }
    /// A finger down at the screen centre, then moved by a fraction of the screen.
    void dragBy(float dxFraction, float dyFraction) {
        // The pixel figures assume a screen of 1280 × 800: a fraction of 0.5 moves x from 640 to
        // 1280. The press gets its own frame so that the move is measured from it. The finger
        // stays down, and the caller has to lift it.
        input().touchBegin(1, 640, 400);
        level.frames(1);
        input().touchMove(1, 640 + 1280 * dxFraction, 400 + 800 * dyFraction);
        level.frames(1);
    }

    testing_support::TinyLevel level;
    tl::GameObject* cam = nullptr;
    game::SmoothMouseLook* look = nullptr;
    game::TouchDragControll* drag = nullptr;
};

TEST_F(CabLook, HalfScreenDragTurnsFourDegreesAFrameAndSpringsBack) {
    const glm::quat original = cam->transform().localRotation();
    dragBy(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(drag->lookRates().x, 2.0f); // 0.5 × 6 clamped
    // Read after the drag, because the frame inside dragBy may already have turned the view. A
    // rate of 2 gives 4 degrees a frame, so five frames add 20.
    const float before = look->rotationX;
    level.frames(5); // the finger rests: the rate holds
    EXPECT_NEAR(look->rotationX - before, 20.0f, 1e-3f);
    // The absolute value is taken because a quaternion and its negative are the same rotation. A
    // result of 1 means no turn, and one below 0.9999 means a turn of more than about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(cam->transform().localRotation(), original)), 0.0f);
    EXPECT_LT(std::abs(glm::dot(cam->transform().localRotation(), original)), 0.9999f);

    input().touchEnd(1, 1280, 400);
    level.frames(1);
    // With AutoReset on, the look is back at zero one frame after the release, with no gradual
    // return.
    EXPECT_FLOAT_EQ(look->rotationX, 0.0f);
    EXPECT_NEAR(std::abs(glm::dot(cam->transform().localRotation(), original)), 1.0f, 1e-5f);
}

TEST_F(CabLook, PitchStopsAt85AndTheViewNeverRolls) {
    dragBy(0.0f, 0.45f);
    level.frames(60);
    EXPECT_FLOAT_EQ(look->rotationY, 85.0f);
    // Yaw and pitch must combine without tilting the horizon, even at the steepest pitch.
    EXPECT_NEAR(cam->transform().localEulerAngles().z, 0.0f, 1e-3f);
}

TEST_F(CabLook, WithoutAutoResetTheLookCoastsToAStop) {
    look->AutoReset = false;
    dragBy(0.3f, 0.0f);
    // 384 is 0.3 × 1280, the place where the finger already rests, so the release adds no
    // movement. What rotationX gains after this is the coasting alone.
    input().touchEnd(1, 640 + 384, 400);
    level.frames(1);
    const float atRelease = look->rotationX;
    level.frames(120);
    const float settled = look->rotationX;
    level.frames(30);
    EXPECT_GT(settled, atRelease);
    EXPECT_NEAR(look->rotationX, settled, 0.01f);
}

struct StillCase {
    const char* why;
    CamView view;
    bool overUi;
    float timeScale;
};

// Each case changes one condition of a setup in which the same kind of drag does turn the camera.
// The angles are checked with the finger still down, so the reset on release cannot hide a turn.
TEST_F(CabLook, DragsThatMustNotTurnTheCamera) {
    const StillCase cases[] = {
        {"a finger on an on-screen control", CamView::DriveView, true, 1.0f},
        {"another view than the cab", CamView::FreeOrbit, false, 1.0f},
        {"the game paused", CamView::DriveView, false, 0.0f},
    };
    for (const StillCase& c : cases) {
        level.controller().CurCamView = c.view;
        game::TrainController::mouseOverUI = c.overUi;
        level.engine.time().setTimeScale(c.timeScale);
        const glm::quat before = cam->transform().localRotation();
        dragBy(0.5f, 0.3f);
        level.frames(10);
        EXPECT_FLOAT_EQ(look->rotationX, 0.0f) << c.why;
        EXPECT_FLOAT_EQ(look->rotationY, 0.0f) << c.why;
        EXPECT_NEAR(std::abs(glm::dot(cam->transform().localRotation(), before)), 1.0f, 1e-6f)
            << c.why;
        input().touchEnd(1, 0, 0);
        // The release is worked off under the case's own conditions. Only then are the flag and
        // the time scale put back, since both would carry over into the next case.
        level.frames(2);
        game::TrainController::mouseOverUI = false;
        level.engine.time().setTimeScale(1.0f);
    }
}

TEST_F(CabLook, APressOnAMarkedControlHoldsTheFlagUntilRelease) {
    tl::Scene& s = level.engine.scenes().active();
    tl::GameObject* canvas = s.createObject("Hud");
    canvas->addComponent<tl::Canvas>();
    tl::GameObject* knob = s.createObject("Knob", canvas);
    knob->addComponent<tl::RectTransform>([](tl::RectTransform& r) {
        r.place({0, 0}, {100, 100}, {200, 200});
    });
    knob->addComponent<tl::Image>();
    knob->addComponent<game::CheckMouseOverUI>();
    level.frames(1);
    input().touchBegin(1, 150, 150);
    level.frames(1);
    EXPECT_TRUE(game::TrainController::mouseOverUI);
    input().touchEnd(1, 150, 150);
    level.frames(1);
    EXPECT_FALSE(game::TrainController::mouseOverUI);
}

TEST_F(CabLook, ADragOnTheHornButtonLeavesTheViewAlone) {
    // The marking is what ties the level's own buttons to the flag; the knob in the previous test
    // had its component added by hand.
    content::markControlsForCameras(level.engine.scenes().active());
    level.controller().ShowUI();
    level.frames(1);
    tl::GameObject* horn = level.engine.find("HornButton");
    ASSERT_NE(horn, nullptr);
    // The place is read after ShowUI and a frame, when the button has been laid out.
    const glm::vec2 at = horn->getComponent<tl::RectTransform>()->screenRect().center();
    input().touchBegin(1, at.x, at.y);
    level.frames(1);
    EXPECT_TRUE(game::TrainController::mouseOverUI);
    // The move is diagonal so that a leak into either yaw or pitch would show.
    input().touchMove(1, at.x - 30, at.y + 30);
    level.frames(5);
    EXPECT_FLOAT_EQ(look->rotationX, 0.0f);
    EXPECT_FLOAT_EQ(look->rotationY, 0.0f);
    input().touchEnd(1, at.x - 30, at.y + 30);
    level.frames(1);
    EXPECT_FALSE(game::TrainController::mouseOverUI);
}

// The camera starts √116 ≈ 10.8 from the target, but distance is -10, so a final length of 10
// shows that the orbit sets the radius itself, from the size of the value without its sign.
TEST(Orbit, PitchStaysInItsLimitsAndYawCoastsAfterRelease) {
    testing_support::TinyLevel level;
    tl::Scene& s = level.engine.scenes().active();
    tl::GameObject* target = s.createObject("Target");
    tl::GameObject* cam = s.createObject("Orbit");
    cam->transform().setPosition({0, 4, -10});
    cam->transform().lookAt({0, 0, 0});
    auto* orbit = cam->addComponent<game::MouseorbitImproved>([&](game::MouseorbitImproved& o) {
        o.target = target;
        o.distance = -10.0f;
    });
    tl::Input& in = level.engine.system<tl::Input>();
    level.frames(1);

    // A long drag up, then a long drag down, each far past what the limits allow; the radius
    // is negative, so a drag up lowers the camera.
    float lowest = 90.0f, highest = -90.0f;
    // Ninety moves of 80 pixels make 7200, far beyond the screen, which injected touches allow.
    // The extremes are gathered after each move, so even a one-frame overshoot fails, and the
    // exact comparison also demands that both limits are reached.
    for (float perFrame : {80.0f, -80.0f}) {
        in.touchBegin(1, 640, 400);
        level.frames(1);
        for (int i = 1; i <= 90; ++i) {
            in.touchMove(1, 640, 400 + perFrame * static_cast<float>(i));
            level.frames(1);
            lowest = std::min(lowest, orbit->pitch());
            highest = std::max(highest, orbit->pitch());
        }
        in.touchEnd(1, 640, 400);
        level.frames(1);
    }
    EXPECT_FLOAT_EQ(lowest, -20.0f);
    EXPECT_FLOAT_EQ(highest, 80.0f);
    EXPECT_NEAR(glm::length(cam->transform().position()), 10.0f, 1e-3f);

    in.touchBegin(1, 300, 400);
    level.frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Only x changes, so the pitch read after the release must stay as it is while the yaw
        // coasts.
        in.touchMove(1, 300 + 40.0f * static_cast<float>(i), 400);
        level.frames(1);
    }
    in.touchEnd(1, 700, 400);
    level.frames(1);
    const float pitch = orbit->pitch();
    float last = orbit->yaw();
    level.frames(1);
    float step = orbit->yaw() - last;
    // The step is the divisor in the loop, so a yaw that had stopped at once must end the test
    // here.
    ASSERT_NE(step, 0.0f);
    for (int i = 0; i < 5; ++i) {
        last = orbit->yaw();
        level.frames(1);
        const float next = orbit->yaw() - last;
        // Each frame keeps 94 % of the previous step, so after five frames about 73 % of the first
        // is left (0.94^5 ≈ 0.734).
        EXPECT_NEAR(next / step, 0.94f, 1e-3f);
        step = next;
    }
    EXPECT_FLOAT_EQ(orbit->pitch(), pitch);
}

} // namespace
