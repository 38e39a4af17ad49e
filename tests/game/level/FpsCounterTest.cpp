// The frame-rate counter of the level's HUD: it measures in every level (the fog depends on its
// peak) and shows its read-out only when asked, by the stored setting or the command line.
#include <gtest/gtest.h>

#include "../LevelFixture.h"
#include "engine/ui/Text.h"
#include "game/level/AvgFps.h"
#include "game/level/FpsDisplay.h"

using testing_support::TinyLevel;

TEST(FpsCounter, MeasuresAlwaysAndShowsOnlyWhenTheSettingAsks) {
    TinyLevel level;
    level.frames(1);
    level.controller().FinishAction(); // the start sequence over: the HUD shows
    level.run(3.0);
    EXPECT_FALSE(level.hud.fpsText->enabled()) << "hidden by default";
    EXPECT_NEAR(game::AvgFps::maxFps, 60.0f, 1.0f) << "and measuring all the same";

    // The setting can change while the level runs, from the pause panel's settings.
    level.engine.prefs().setInt(game::keys::SettingsShowFps, 1);
    level.run(0.6);
    EXPECT_TRUE(level.hud.fpsText->enabled());
    EXPECT_NE(level.hud.fpsText->text().find("FPS"), std::string::npos);
    level.engine.prefs().setInt(game::keys::SettingsShowFps, 0);
    level.run(0.6);
    EXPECT_FALSE(level.hud.fpsText->enabled());
}

TEST(FpsCounter, TheCommandLineShowsItWhateverTheSetting) {
    TinyLevel level;
    level.engine.prefs().setInt(game::keys::SettingsShowFps, 0);
    level.engine.system<game::FpsDisplay>().forced = true;
    level.frames(1);
    level.controller().FinishAction();
    level.run(0.6);
    EXPECT_TRUE(level.hud.fpsText->enabled());
}
