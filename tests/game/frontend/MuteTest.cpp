/*
 * Presses mute buttons and checks that the mixer, the stored setting, the shared static flag and
 * every button's picture agree. MuteButton builds one button through the same helper the menus
 * use, and taggleMute drives the tests. They cover a plain toggle, buttons that were hidden or not
 * yet made when the toggle happened, and a level paused and resumed while muted.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/MenuScenes.h"
#include "content/UiKit.h"
#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/LevelFixture.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/Mute.h"

namespace {

// Holds plain pointers to objects in the given scene, so it must not be used after that scene is
// gone.
struct MuteButton {
    explicit MuteButton(tl::Scene& scene) {
        canvas = content::ui::canvas(scene, "Canvas");
        tl::Button* button =
            content::addMuteButton(scene, canvas, "Sound", {0.5f, 0.5f}, {0, 0}, 96);
        mute = button->gameObject().getComponent<game::Mute>();
    }
    const std::string& picture() const { return mute->musicSprite.get()->sprite(); }
    tl::GameObject* canvas = nullptr;
    game::Mute* mute = nullptr;
};

TEST(Mute, TogglesTheMixersMuteThePictureAndTheStoredSetting) {
    testing_support::World world;
    MuteButton button(world.scene());
    world.frames(1);
    tl::Audio& audio = world.engine.system<tl::Audio>();
    EXPECT_EQ(button.picture(), button.mute->unmuteSprite);

    button.mute->taggleMute();
    EXPECT_TRUE(game::Mute::mute);
    EXPECT_TRUE(audio.muted());
    EXPECT_EQ(world.engine.prefs().getInt(game::keys::SettingsMute), 1);
    EXPECT_EQ(button.picture(), button.mute->muteSprite);
    EXPECT_EQ(world.engine.log().count(tl::LogLevel::Info, "mute"), 1u);

    button.mute->taggleMute();
    EXPECT_FALSE(game::Mute::mute);
    EXPECT_FALSE(audio.muted());
    // The default of -1 tells a stored 0 from a missing key, so unmuting has to write the setting,
    // not remove it.
    EXPECT_EQ(world.engine.prefs().getInt(game::keys::SettingsMute, -1), 0);
    EXPECT_EQ(button.picture(), button.mute->unmuteSprite);
    EXPECT_EQ(world.engine.log().count(tl::LogLevel::Info, "mute"), 1u) << "only muting is logged";
}

TEST(Mute, AButtonShownLaterShowsTheRunsState) {
    testing_support::World world;
    MuteButton settings(world.scene());
    tl::Button* other = content::addMuteButton(world.scene(), settings.canvas, "MenuSound",
                                               {0.5f, 0.5f}, {0, 0}, 96);
    world.frames(1);
    other->gameObject().setActive(false); // the menu's buttons hide while the settings show
    settings.mute->taggleMute();
    other->gameObject().setActive(true);
    const game::Mute& mute = *other->gameObject().getComponent<game::Mute>();
    EXPECT_EQ(mute.musicSprite.get()->sprite(), mute.muteSprite);

    // Created after the toggle and checked without running a frame, so it must pick up the muted
    // state as soon as it is made.
    tl::Button* later = content::addMuteButton(world.scene(), settings.canvas, "NextPageSound",
                                               {0.5f, 0.5f}, {0, 0}, 96);
    const game::Mute& next = *later->gameObject().getComponent<game::Mute>();
    EXPECT_EQ(next.musicSprite.get()->sprite(), next.muteSprite) << "a new page's button too";
}

TEST(Mute, PausingAndResumingALevelLeavesAMutedGameMuted) {
    testing_support::TinyLevel level;
    MuteButton button(level.engine.scenes().active());
    level.frames(2);
    button.mute->taggleMute();
    tl::Audio& audio = level.engine.system<tl::Audio>();

    // Volume and mute are separate states in the mixer. Resuming brings the volume back to 1, and
    // the mute must survive that, or leaving the pause would turn the sound on.
    level.controller().PauseGame(true);
    level.controller().PauseGame(false);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1.0f) << "the pause's own volume comes back";
    EXPECT_TRUE(audio.muted());
    EXPECT_TRUE(game::Mute::mute);
    EXPECT_EQ(button.picture(), button.mute->muteSprite);
}

} // namespace
