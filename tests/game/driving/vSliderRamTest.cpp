/*
 * Runs the older slider and brake button through real pointer input and through direct thumb
 * moves. LegacySlider builds the canvas, the three rectangles and the component, then steps one
 * frame so the component is running before a test touches it. The brake test works on elapsed
 * time, the thumb test on position alone.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/driving/vSliderRam.h"

namespace {

struct LegacySlider : testing_support::World {
    LegacySlider() {
        tl::GameObject* canvas = object("Legacy");
        canvas->addComponent<tl::Canvas>();
        auto element = [&](const char* name, glm::vec2 at) {
            tl::GameObject* o = object(name, canvas);
            auto* r = o->addComponent<tl::RectTransform>([&](tl::RectTransform& t) {
                // With anchors and pivot at the lower left, each position given below is the lower
                // left corner of its element.
                t.setAnchors({0, 0}, {0, 0});
                t.setPivot({0, 0});
                t.setAnchoredPosition(at);
            });
            return r;
        };
        tl::RectTransform* bg = element("SliderBG", {1100, 200});
        tl::RectTransform* thumb = element("SliderThumb", {1080, 200});
        tl::RectTransform* brake = element("BrakeBtn", {1100, 60});
        slider = object("Slider")->addComponent<game::vSliderRam>([&](game::vSliderRam& v) {
            v.SliderBG = bg;
            v.ZoomSliderTempBg = bg;
            v.SliderThumb = thumb;
            v.BrakeBtn = brake;
            v.minLimit = 0.0f;
            v.maxLimit = 100.0f;
            v.brakeResource = tl::makeMonoClip("BRAKE", std::vector<float>(4410, 0.1f));
        });
        frames(1);
    }
    // This counts sources that currently hold the BRAKE clip, whether or not they were started by
    // the latest tap.
    int brakeSounds() {
        int n = 0;
        for (tl::AudioSource* s : engine.findObjectsOfType<tl::AudioSource>())
            if (s->clip() && s->clip()->name() == "BRAKE") ++n;
        return n;
    }
    void tapBrake() {
        tl::Input& input = engine.system<tl::Input>();
        // The point lies 40 units right of and above the brake button's corner at (1100, 60).
        input.pointerDown(1140, 100);
        frames(1);
        // The count is taken while the pointer is still down and adds at most one per tap.
        played += brakeSounds() > 0 ? 1 : 0;
        input.pointerUp(1140, 100);
        frames(1);
    }
    game::vSliderRam* slider = nullptr;
    int played = 0;
};

} // namespace

TEST(vSliderRam, TheBrakeSoundWaitsSixSecondsBeforePlayingAgain) {
    LegacySlider w;
    w.tapBrake();
    EXPECT_EQ(w.played, 1);
    w.run(0.5);
    w.tapBrake();
    EXPECT_EQ(w.played, 1) << "within 6 s the brake stays silent";
    // Together with the 0.5 s before, this puts the third tap a little over 6.1 s after the first,
    // just past the wait.
    w.run(5.6);
    w.tapBrake();
    EXPECT_EQ(w.played, 2);
    EXPECT_FALSE(game::vSliderRam::isBraking);
}

TEST(vSliderRam, TheThumbMapsItsTravelOntoTheOutputRange) {
    LegacySlider w;
    const float bottom = w.slider->travelBottom(), top = w.slider->travelTop();
    ASSERT_LT(bottom, top);
    // Positions beyond either end are clamped: above the top gives 100, and the 0 used further
    // down lies below the bottom and gives 0.
    w.slider->moveThumb({0.9f, top + 0.2f});
    EXPECT_FLOAT_EQ(w.slider->outputValue, 100.0f);
    w.slider->moveThumb({0.9f, (bottom + top) / 2.0f});
    EXPECT_NEAR(w.slider->outputValue, 50.0f, 0.01f);
    w.frames(1);
    EXPECT_EQ(game::vSliderRam::TrainSpeedValue, 50);
    w.slider->moveThumb({0.9f, 0.0f});
    EXPECT_FLOAT_EQ(w.slider->outputValue, 0.0f);
}
