// Junctions and the turn controls: the branch chosen in the trigger, the HUD slider and the cab
// lever.
#include <gtest/gtest.h>

#include "TrackTestScene.h"
#include "content/UiKit.h"
#include "content/ViewCameraControls.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/track/TurnLiver.h"
#include "game/track/TurnManager.h"
#include "game/track/TurnSlider.h"

using testing_support::TrackScene;

namespace {

// The colliders the tests watch, plus the manager that switches them. The scene owns them all.
struct TurnJunction {
    game::TurnManager* manager = nullptr;
    tl::Collider* left = nullptr;
    tl::Collider* right = nullptr;
    tl::Collider* trigger = nullptr;
};

// Branch roots with one rail collider each, beyond a junction trigger from z 0 to 20.
TurnJunction junction(TrackScene& t, bool defaultLeft) {
    auto& scene = t.level.engine.scenes().active();
    // Makes a branch root with its rail as a child and returns the rail's collider. At z 60 the
    // rails lie beyond the locomotive, whose front gets no further than 46 in these tests, so they
    // cannot disturb the drive.
    auto branch = [&](const char* name, float x) {
        tl::GameObject* root = scene.createObject(name);
        tl::GameObject* rail = scene.createObject("Rail", root);
        rail->transform().setPosition({x, -5.0f, 60.0f});
        return static_cast<tl::Collider*>(rail->addComponent<tl::BoxCollider>());
    };
    TurnJunction j;
    j.left = branch("Left", -10.0f);
    j.right = branch("Right", 10.0f);
    tl::GameObject* o = t.trigger("TurnJunction", 0.0f, 20.0f);
    j.trigger = o->getComponent<tl::BoxCollider>();
    j.manager = o->addComponent<game::TurnManager>([&](game::TurnManager& m) {
        // The manager is given the branch roots while the tests hold the rail colliders below
        // them, so the checks see whether a choice reaches the children.
        m.LeftTrack = j.left->gameObject().parent();
        m.RightTrack = j.right->gameObject().parent();
        m.DefaultLeft = defaultLeft;
    });
    // The first frame lets the manager apply the default branch, which the tests check before
    // anything moves.
    t.level.frames(1);
    return j;
}

} // namespace

// Run with both defaults, so that a manager which always favours one side would fail one of them.
// The trigger staying enabled shows that passing without a request locks nothing.
TEST(Junctions, NothingHeldKeepsTheDefaultBranchAndTheTriggerOn) {
    for (bool defaultLeft : {true, false}) {
        TrackScene t;
        TurnJunction j = junction(t, defaultLeft);
        EXPECT_EQ(j.left->enabled(), defaultLeft);
        EXPECT_EQ(j.right->enabled(), !defaultLeft);
        t.driveTo(40.0f);
        EXPECT_EQ(j.left->enabled(), defaultLeft);
        EXPECT_EQ(j.right->enabled(), !defaultLeft);
        EXPECT_TRUE(j.trigger->enabled());
    }
}

TEST(Junctions, TheFirstStepInsideWithASideHeldLocksThatSide) {
    TrackScene t;
    TurnJunction j = junction(t, true);
    // Passing false asks for the right side, the opposite of this junction's default, so the
    // choice is visible as a change.
    t.level.controller().turnLeft(false);
    t.driveTo(-5.0f); // the locomotive's front has just reached the trigger
    // With the centre at -5 the front is 1 m inside. The choice is locked by disabling the
    // trigger's collider, which is why later requests have no effect.
    EXPECT_FALSE(j.trigger->enabled());
    EXPECT_FALSE(j.left->enabled());
    EXPECT_TRUE(j.right->enabled());
    // Changing the request inside the trigger is too late.
    t.level.controller().turnLeft(true);
    t.driveTo(40.0f);
    EXPECT_FALSE(j.left->enabled());
    EXPECT_TRUE(j.right->enabled());
    EXPECT_TRUE(j.manager->locked());
}

namespace {

// The turn slider under test and its knob, both owned by the scene.
struct Slider {
    game::TurnSlider* slider = nullptr;
    tl::GameObject* knob = nullptr;
};

// Puts a turn slider on the HUD and waits one frame, so that restPosition can be read afterwards.
// The HUD has to be shown first, since the track is created below it.
Slider turnSlider(TrackScene& t) {
    auto& scene = t.level.engine.scenes().active();
    t.level.controller().ShowUI(); // the display is up while the train is driven
    tl::Image* track =
        content::ui::image(scene, t.level.hud.hud, "TurnSlider", {0, 0}, {40, 40}, {320, 90}, "");
    tl::Image* knob = content::ui::image(scene, &track->gameObject(), "TurnKnob", {0.5f, 0.5f},
                                         {0, 0}, {90, 90}, "");
    Slider s;
    s.knob = &knob->gameObject();
    s.slider = track->gameObject().addComponent<game::TurnSlider>([&](game::TurnSlider& ts) {
        ts.Thumb = s.knob;
        ts.canvas = t.level.hud.canvas->getComponent<tl::Canvas>();
    });
    t.level.frames(1);
    return s;
}

} // namespace

TEST(TurnSlider, FivePixelsIsTheDeadZoneAndOnlyItsOwnFingerMovesTheKnob) {
    TrackScene t;
    Slider s = turnSlider(t);
    tl::Input& input = t.level.engine.system<tl::Input>();
    game::TrainController& level = t.level.controller();
    const glm::vec3 rest = s.slider->restPosition();
    // The rest position must lie in the left half of the 1280 pixel screen. The second finger is
    // later put down at 900 and at rest + 100, which is then a test of both halves.
    ASSERT_LT(rest.x, 640.0f);
    input.touchBegin(1, rest.x, rest.y);
    t.level.frames(1);
    ASSERT_TRUE(s.slider->Dragging);
    EXPECT_TRUE(game::TrainController::mouseOverUI);

    // A finger offset from the rest position and the two turn flags expected after it.
    struct Step {
        float dx;
        bool left, right;
    };
    // Inside the dead zone the flags keep their last value.
    for (const Step k : {Step{5, false, false}, Step{6, false, true}, Step{-5, false, true},
                         Step{-6, true, false}, Step{4, true, false}}) {
        SCOPED_TRACE(k.dx);
        input.touchMove(1, rest.x + k.dx, rest.y);
        t.level.frames(1);
        // The knob follows the finger pixel for pixel even inside the dead zone; only the flags
        // wait for more than 5 pixels. The steps build on each other: 6 sets right, -5 keeps it,
        // -6 changes to left and 4 keeps left.
        EXPECT_NEAR(s.slider->knobPosition().x, rest.x + k.dx, 0.01f);
        EXPECT_EQ(level.LeftTurn, k.left);
        EXPECT_EQ(level.RightTurn, k.right);
    }
    // A second finger, on either half of the screen, does not take the knob.
    for (float x : {900.0f, rest.x + 100.0f}) {
        // The knob was left at rest + 4 by the last step and must stay there. Lifting the second
        // finger must not end the first one's drag either.
        input.touchBegin(2, x, rest.y);
        t.level.frames(2);
        EXPECT_NEAR(s.slider->knobPosition().x, rest.x + 4.0f, 0.01f);
        input.touchEnd(2, x, rest.y);
        t.level.frames(1);
        EXPECT_TRUE(s.slider->Dragging);
    }

    // Releasing ends the request and the knob glides home.
    input.touchEnd(1, rest.x + 4.0f, rest.y);
    // One frame is enough to drop the request and the pointer flag, while the knob gets a full
    // second to return.
    t.level.frames(1);
    EXPECT_FALSE(s.slider->Dragging);
    EXPECT_FALSE(level.LeftTurn || level.RightTurn);
    EXPECT_FALSE(game::TrainController::mouseOverUI);
    t.level.run(1.0);
    EXPECT_NEAR(s.slider->knobPosition().x, rest.x, 0.1f);
}

// Three fingers at once: the throttle slider, the turn slider and the horn. Each keeps its own
// control; the "pointer on a control" flag lasts until the last is lifted.
TEST(TurnSlider, ThrottleTurnAndHornHeldTogether) {
    TrackScene t;
    Slider s = turnSlider(t);
    // Marks the controls before any finger goes down; mouseOverUI is then followed through each
    // release below.
    content::markControlsForCameras(t.level.engine.scenes().active());
    tl::Input& input = t.level.engine.system<tl::Input>();
    game::TrainController& level = t.level.controller();
    level.UIControlles->setActive(true);
    t.level.frames(1);
    // The template keyword is required because the parameter is generic, so the compiler cannot
    // yet know that getComponent is a template.
    auto centre = [&](auto& c) {
        return c.gameObject().template getComponent<tl::RectTransform>()->screenRect().center();
    };
    const glm::vec3 rest = s.slider->restPosition();
    const glm::vec2 throttle = centre(*t.level.hud.accelSlider);
    const glm::vec2 horn = centre(*t.level.hud.hornButton);
    // All three touches begin before the same frame, each with its own id, so a control has to
    // tell its finger by id and not by order of arrival.
    input.touchBegin(1, throttle.x, throttle.y);
    input.touchBegin(2, rest.x, rest.y);
    input.touchBegin(3, horn.x, horn.y);
    t.level.frames(1);
    input.touchMove(1, throttle.x, throttle.y + 120.0f);
    input.touchMove(2, rest.x + 40.0f, rest.y);
    t.level.frames(2);
    // Kept for comparison: later the same finger drops from 120 to 40 pixels above its start,
    // which must lower the throttle.
    const float raised = t.level.hud.accelSlider->value();
    EXPECT_GT(raised, 0.6f);
    EXPECT_TRUE(level.RightTurn);
    EXPECT_TRUE(level.soundingHorn);
    EXPECT_NEAR(s.slider->knobPosition().x, rest.x + 40.0f, 0.01f);

    input.touchEnd(3, horn.x, horn.y);
    t.level.frames(1);
    EXPECT_FALSE(level.soundingHorn);
    EXPECT_TRUE(level.RightTurn) << "lifting the horn keeps the turn";
    EXPECT_TRUE(game::TrainController::mouseOverUI);
    // The turn ends with its own finger, but the pointer flag must hold because the throttle
    // finger is still down.
    input.touchEnd(2, rest.x + 40.0f, rest.y);
    t.level.frames(1);
    EXPECT_FALSE(level.RightTurn);
    EXPECT_TRUE(game::TrainController::mouseOverUI) << "the throttle finger is still down";
    input.touchMove(1, throttle.x, throttle.y + 40.0f);
    t.level.frames(1);
    EXPECT_LT(t.level.hud.accelSlider->value(), raised) << "the throttle still follows its finger";
    input.touchEnd(1, throttle.x, throttle.y + 40.0f);
    t.level.frames(1);
    EXPECT_FALSE(game::TrainController::mouseOverUI);
}

// Drags the finger almost to the screen's left edge, beyond the slider. The knob's position stops
// at the slider's left edge, and the turn request is still made.
TEST(TurnSlider, TheKnobStaysWithinTheSlider) {
    TrackScene t;
    Slider s = turnSlider(t);
    tl::Input& input = t.level.engine.system<tl::Input>();
    const glm::vec3 rest = s.slider->restPosition();
    input.touchBegin(1, rest.x, rest.y);
    t.level.frames(1);
    input.touchMove(1, 1.0f, rest.y);
    t.level.frames(1);
    const tl::Rect bounds = s.slider->gameObject().getComponent<tl::RectTransform>()->screenRect();
    EXPECT_NEAR(s.slider->knobPosition().x, bounds.min.x, 0.01f);
    EXPECT_TRUE(t.level.controller().LeftTurn);
}

// Unlike the HUD slider, whose request ends with the touch, the lever keeps both its angle and its
// request after release. Only ResetTurnLiver clears them here.
TEST(TurnLiver, KeepsItsSideAfterReleaseUntilReset) {
    TrackScene t;
    auto& scene = t.level.engine.scenes().active();
    tl::GameObject* eye = scene.createObject("DriverCam");
    auto* cam = eye->addComponent<tl::Camera>();
    tl::GameObject* lever = scene.createObject("TurnLiver");
    lever->setLayer(11);
    // The lever is 2 m in front of the camera, which stays at its default pose, so a press near
    // the middle of the screen lands on it.
    lever->transform().setPosition({0.0f, 0.0f, 2.0f});
    lever->addComponent<tl::BoxCollider>([](tl::BoxCollider& b) { b.size = {0.4f, 0.4f, 0.4f}; });
    auto* liver = lever->addComponent<game::TurnLiver>([&](game::TurnLiver& l) { l.Cam = cam; });
    t.level.frames(1);
    tl::Input& input = t.level.engine.system<tl::Input>();
    game::TrainController& level = t.level.controller();

    // A press beside the lever does nothing.
    input.pointerDown(100.0f, 100.0f);
    // This drag covers 200 pixels, far more than the 25.6 that turn the lever below, so it is the
    // missed press and not a short drag that leaves the flags clear.
    t.level.frames(1);
    input.pointerMove(300.0f, 100.0f);
    t.level.frames(1);
    input.pointerUp(300.0f, 100.0f);
    t.level.frames(1);
    EXPECT_FALSE(level.LeftTurn || level.RightTurn);

    input.pointerDown(640.0f, 400.0f);
    t.level.frames(1);
    EXPECT_TRUE(liver->dragging);
    // 2% of the 1280 pixel width is 25.6 pixels to the right, enough to throw the lever.
    input.pointerMove(640.0f + 0.02f * 1280.0f, 400.0f);
    t.level.frames(1);
    input.pointerUp(640.0f + 0.02f * 1280.0f, 400.0f);
    t.level.frames(3);
    EXPECT_FALSE(liver->dragging);
    EXPECT_TRUE(level.RightTurn);
    EXPECT_FALSE(level.LeftTurn);
    // Euler angles are reported from 0 to 360, so -40 reads as 320.
    EXPECT_NEAR(lever->transform().localEulerAngles().z, 320.0f, 0.01f); // -40°

    // The reset acts within the call: flags and angle are checked without running a frame.
    liver->ResetTurnLiver();
    EXPECT_FALSE(level.LeftTurn || level.RightTurn);
    EXPECT_NEAR(lever->transform().localEulerAngles().z, 0.0f, 0.01f);
}
