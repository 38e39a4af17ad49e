/*
 * Feeds chosen speeds to the number readout, the cab needle and the screen dial, and compares what
 * each makes of them. The tests write CurSpeed straight into the train and step a frame, so the
 * gauges pick it up through their own update.
 */
#include <gtest/gtest.h>

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/driving/SpeedGauge.h"
#include "game/driving/SpeedNeedle.h"
#include "game/driving/SpeedometerUI.h"

using testing_support::TinyLevel;

TEST(SpeedGauges, ReadOutsShowTheTopSpeedOnlyFromOneBelowIt) {
    struct Case {
        float speed;
        const char* shown;
    };
    // Fractions are cut, not rounded, so 57.9 shows 57. From one below the top speed, here 120 - 1
    // = 119, the readout jumps to the top speed and stays there.
    for (const Case& k : {Case{0.0f, "0"}, Case{57.9f, "57"}, Case{118.9f, "118"},
                          Case{119.0f, "120"}, Case{125.0f, "120"}})
        EXPECT_EQ(game::speedReadout(k.speed, 120.0f), k.shown) << k.speed;
}

TEST(SpeedGauges, TheCabNeedleIsScaledTo300AndTheScreenDialToTheTrain) {
    TinyLevel level; // its trains run at up to 120
    tl::Scene& s = level.engine.scenes().active();
    tl::GameObject* cab = s.createObject("CabNeedle");
    auto* text = s.createObject("CabText")->addComponent<tl::TextMesh>();
    auto* needle = cab->addComponent<game::SpeedNeedle>([&](game::SpeedNeedle& n) {
        n.min = 0.0f;
        n.max = 270.0f;
        n.SpeedText = text;
    });
    auto* dial = level.engine.find("SpeedDialNeedle")->getComponent<game::SpeedometerUI>();
    ASSERT_NE(dial, nullptr);
    level.frames(1);
    level.controller().ShowUI(); // the start shot hides the display at first
    level.frames(1);
    ASSERT_TRUE(dial->Scon);

    level.train().CurSpeed = 120.0f;
    level.frames(1);
    // The needle spans 270 degrees over 300, so 120 gives 270 * 120 / 300 = 108.
    EXPECT_FLOAT_EQ(needle->rotValue, 108.0f) << "120 of 300";
    EXPECT_FLOAT_EQ(dial->rotValue, dial->max);
    EXPECT_EQ(text->text, "120");
    EXPECT_EQ(dial->SpeedText->text(), "120");

    level.train().CurSpeed = 300.0f;
    level.frames(1);
    EXPECT_FLOAT_EQ(needle->rotValue, 270.0f);
    EXPECT_FLOAT_EQ(dial->rotValue, dial->max) << "clamped at its end";

    // Held at one speed, the needle settles on its target about its forward axis.
    level.train().CurSpeed = 150.0f;
    // rotValue holds the target after one frame, but the transform eases towards it and needs
    // these frames to arrive.
    level.frames(120);
    const glm::vec3 up = cab->transform().localRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::degrees(std::atan2(-up.x, up.y)), 135.0f, 0.5f);
}
