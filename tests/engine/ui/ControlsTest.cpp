/*
 * Exercises buttons and sliders by sending pointer events to screen positions and reading what
 * their listeners recorded. Listeners are plain functions or methods bound by name, and they
 * append to a journal or a list, so order and number of calls can be compared exactly. The method
 * names come from each component's describe(), which is what a binding looks up. The slider tests
 * share a rig of known pixel size, so a pointer position converts directly into a value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

using testing_support::Journal;
using testing_support::UiWorld;

namespace {

class Controller : public tl::Behaviour<Controller> {
  public:
    // The methods below use it without a check, so it has to be set in the addComponent callback
    // before a click or a value change can reach them.
    Journal* journal = nullptr;
    // Put in front of each journal line, so that a test can tell a copied controller from the
    // original when both write to the same journal.
    std::string label = "controller";
    static void describe(tl::Methods<Controller>& m) {
        m.add("OnBrakeDown", &Controller::OnBrakeDown);
        m.add("PauseGame", &Controller::PauseGame);
        m.add("SetThrottle", &Controller::SetThrottle);
    }
    void OnBrakeDown() { journal->push_back(label + ":brake"); }
    void PauseGame(bool pause) { journal->push_back(label + (pause ? ":pause" : ":resume")); }
    void SetThrottle(float value) {
        // std::to_string writes six decimals, and four characters keep two of them for a one-digit
        // value: 1.000000 becomes "1.00".
        journal->push_back(label + ":throttle " + std::to_string(value).substr(0, 4));
    }
};

} // namespace

TEST(Button, BoundByMethodNameItCallsTheComponentOnEachClick) {
    Journal j;
    UiWorld w;
    tl::GameObject* hud = w.box("Hud", {0, 0}, {1280, 800});
    // The panel covers the whole screen. With its own image out of the hit test, a click in the
    // middle is left to the button.
    hud->getComponent<tl::Image>()->setRaycastTarget(false);
    auto* controller = hud->addComponent<Controller>([&](Controller& c) { c.journal = &j; });
    tl::GameObject* brake = w.box("Brake", {0, 0}, {100, 100}, hud);
    auto* button = brake->addComponent<tl::Button>([&](tl::Button& b) {
        b.addOnClick(*controller, "OnBrakeDown");
        // The argument is fixed when the method is bound and passed on each click, which is why
        // the journal shows "pause".
        b.addOnClick(*controller, "PauseGame", true);
        b.addOnClick([&] { j.push_back("function"); });
    });
    // The name is checked when it is bound, so a typing error shows up at once and not at the
    // first click.
    EXPECT_THROW(button->addOnClick(*controller, "OnBreakDown"), std::invalid_argument)
        << "a misspelt name";
    EXPECT_EQ(button->onClick().size(), 3u) << "nothing was bound by the failed call";

    w.click(640, 400);
    EXPECT_EQ(j, (Journal{"controller:brake", "controller:pause", "function"}));
    j.clear();
    button->setInteractable(false);
    w.click(640, 400);
    EXPECT_TRUE(j.empty());
    button->setInteractable(true);

    // A copy of the whole panel clicks its own controller.
    tl::GameObject* copy = w.engine.instantiate(*hud, w.canvasObject);
    // The copied controller writes to the same journal, so the label is what proves that the
    // copied button calls the controller of its own panel.
    copy->getComponent<Controller>()->label = "copy";
    // The original lies at the same place on the screen, so it is switched off to leave the click
    // to the copy.
    hud->setActive(false);
    w.frames(1);
    w.click(640, 400);
    // The test stops here if there are fewer lines, because the next two checks index into the
    // journal.
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], "copy:brake");
    EXPECT_EQ(j[1], "copy:pause");
    j.clear();

    // A destroyed target is skipped, the other listeners still run.
    w.engine.destroy(copy->getComponent<Controller>());
    // The destroy takes a frame to be carried out. After that the two bound methods have no target
    // and the plain function is what remains.
    w.frames(1);
    w.click(640, 400);
    EXPECT_EQ(j, (Journal{"function"}));
}

namespace {
// A throttle slider 200 units wide in the middle of a 1280 x 800 screen: x 540..740, with a
// fill and a 20-unit handle in a slide area of the same width.
struct SliderRig {
    explicit SliderRig(UiWorld& w,
                       tl::Slider::Direction direction = tl::Slider::Direction::LeftToRight) {
        tl::GameObject* root = w.box("Throttle", {0, 0}, {200, 40});
        tl::GameObject* area =
            w.element("Slide Area", root, {0.5f, 0.5f}, {0, 0}, {200, 40}, false);
        // Anchors at opposite corners with no size difference make the area exactly as large as
        // the root, so the handle's travel is the 200 pixels the tests count on.
        area->getComponent<tl::RectTransform>()->setAnchors({0, 0}, {1, 1});
        area->getComponent<tl::RectTransform>()->setSizeDelta({0, 0});
        // Made without a size of its own. The width seen in the tests comes from the slider, which
        // sets this part to match its value.
        tl::GameObject* fill = w.element("Fill", area, {0, 0}, {0, 0}, {0, 0});
        handle = w.element("Handle", area, {0.5f, 0.5f}, {0, 0}, {20, 0});
        slider = root->addComponent<tl::Slider>([&](tl::Slider& s) {
            s.setDirection(direction);
            s.setFillRect(fill->getComponent<tl::RectTransform>());
            s.setHandleRect(handle->getComponent<tl::RectTransform>());
            // The listener keeps the address of this rig, so a rig must stay where it was built
            // and not be copied or moved while the slider is in use.
            s.addOnValueChanged([this](float v) { heard.push_back(v); });
        });
        fillRect = fill->getComponent<tl::RectTransform>();
    }
    tl::Slider* slider;
    tl::GameObject* handle;
    tl::RectTransform* fillRect;
    std::vector<float> heard;
};
} // namespace

TEST(Slider, PressingAndDraggingSetTheValueAlongItsDirection) {
    struct Case {
        tl::Slider::Direction direction;
        float pressX, valueAtPress;
    };
    const Case cases[] = {{tl::Slider::Direction::LeftToRight, 590, 0.25f},
                          {tl::Slider::Direction::RightToLeft, 590, 0.75f}};
    for (const Case& c : cases) {
        UiWorld w;
        SliderRig rig(w, c.direction);
        // 590 is 50 pixels from the left end of the 200-pixel track: 50 / 200 = 0.25. From the
        // right end it is 150 / 200 = 0.75.
        w.press(c.pressX, 400);
        EXPECT_NEAR(rig.slider->value(), c.valueAtPress, 1e-4f);
        w.move(c.pressX + 50, 400);
        // 50 pixels are a quarter of the track. Moving right adds it in one direction and takes it
        // away in the other, so both cases arrive at 0.5.
        EXPECT_NEAR(rig.slider->value(), c.valueAtPress + (c.valueAtPress < 0.5f ? 0.25f : -0.25f),
                    1e-4f);
        w.move(2000, 400); // far past the end: clamped
        const float end = c.direction == tl::Slider::Direction::LeftToRight ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ(rig.slider->value(), end);
        w.release(2000, 400);
        // The release happens at the same clamped position as the last move, so it changes nothing
        // and adds no report.
        EXPECT_EQ(rig.heard.size(), 3u) << "press, move, clamped move";
        EXPECT_FLOAT_EQ(rig.heard.back(), end);
    }
}

TEST(Slider, ThePartsFollowTheValueAndAPressOnTheHandleKeepsTheGrab) {
    UiWorld w;
    SliderRig rig(w);
    rig.slider->setValue(0.5f);
    const tl::Rect fill = rig.fillRect->screenRect();
    // At 0.5 the fill covers half of the 200 pixels from the left end, and the handle's centre is
    // at 540 + 100 = 640.
    EXPECT_NEAR(fill.min.x, 540.0f, 1e-3f);
    EXPECT_NEAR(fill.width(), 100.0f, 1e-3f);
    EXPECT_NEAR(rig.handle->transform().position().x, 640.0f, 1e-3f);

    w.press(645, 400); // 5 right of the handle's centre
    EXPECT_FLOAT_EQ(rig.slider->value(), 0.5f) << "the handle does not jump under the finger";
    w.move(665, 400);
    // The grab offset of 5 is kept during the drag: the handle's centre goes to 665 - 5 = 660, and
    // (660 - 540) / 200 = 0.6.
    EXPECT_NEAR(rig.slider->value(), 0.6f, 1e-4f);
    w.release(665, 400);

    rig.slider->setInteractable(false);
    // On an active slider a press here would give (560 - 540) / 200 = 0.1, so a value still at 0.6
    // shows that the pointer had no effect.
    w.press(560, 400);
    w.move(580, 400);
    EXPECT_NEAR(rig.slider->value(), 0.6f, 1e-4f)
        << "a slider that is not interactable ignores the pointer";
}

TEST(Slider, ValuesAreClampedRoundedAndReportedOnlyWhenTheyChange) {
    Journal j;
    UiWorld w;
    auto* controller =
        w.object("Controller")->addComponent<Controller>([&](Controller& c) { c.journal = &j; });
    auto* slider = w.box("S", {0, 0}, {100, 20})->addComponent<tl::Slider>();
    slider->addOnValueChanged(*controller, "SetThrottle");
    // The range is 0 to 1 until it is changed below, so 5 is stored and reported as 1. Listeners
    // receive the clamped value and not the one passed in.
    slider->setValue(5.0f);
    slider->setValue(1.0f); // unchanged after the clamp: no report
    slider->setValue(-3.0f);
    EXPECT_EQ(j, (Journal{"controller:throttle 1.00", "controller:throttle 0.00"}));

    slider->setRange(0.0f, 10.0f);
    slider->setWholeNumbers(true);
    slider->setValue(6.4f);
    // 6.4 is rounded to 6, and the normalised value is taken from the rounded one: 6 / 10 = 0.6.
    EXPECT_FLOAT_EQ(slider->value(), 6.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.6f);
    slider->setRange(0.0f, 4.0f);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f) << "a narrower range pulls the value in";

    // Neither refused call may leave anything behind: the value and the upper limit are read again
    // below and are both still 4.
    EXPECT_THROW(slider->setValue(std::nanf("")), std::invalid_argument);
    EXPECT_THROW(slider->setRange(2.0f, 1.0f), std::invalid_argument);
    EXPECT_FLOAT_EQ(slider->value(), 4.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 4.0f);
}

namespace {
// Its names are registered only when its method table is first built.
class FreshTarget : public tl::Behaviour<FreshTarget> {
  public:
    int calls = 0;
    static void describe(tl::Methods<FreshTarget>& m) {
        // Other tests must not bind this name or use this type, or the table would already be
        // built when the test below asks for it.
        m.add("OnlyAFreshTargetAnswersThis", &FreshTarget::answer);
    }
    void answer() { ++calls; }
};
} // namespace

TEST(Button, BindsAMethodOfATypeWhoseNamesNobodyHasAskedForYet) {
    UiWorld w;
    tl::GameObject* o = w.box("B", {0, 0}, {100, 100});
    FreshTarget* target = nullptr;
    auto* button = o->addComponent<tl::Button>();
    target = o->addComponent<FreshTarget>();
    // The first request for this name in the program, so the binding itself has to get the type's
    // method table built before it looks the name up.
    button->addOnClick(*target, "OnlyAFreshTargetAnswersThis");
    // Clicks the button directly, without a pointer event or a frame, so the test depends on the
    // binding alone.
    button->click();
    EXPECT_EQ(target->calls, 1);
}
