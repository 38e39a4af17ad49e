/*
 * Drives the settings page as a player would, with taps on named elements and key presses, and
 * then reads the effects from the audio system, the render settings, the key bindings and the
 * stored preferences. The helpers advance the engine themselves, since input takes effect as
 * frames are stepped. The page is reached in three ways: through a button in the garage or map,
 * through the pause panel of a tiny level, or by calling Open directly. Two tests go further than
 * the settings: one starts a second engine on the same data folder, and others measure the mixer's
 * real output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "content/GarageScene.h"
#include "content/MapScene.h"
#include "content/MenuScenes.h"
#include "content/SettingsScreen.h"
#include "content/UiKit.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Clock.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/LevelFixture.h"
#include "game/core/KeyBindings.h"
#include "game/core/PlayerInput.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/ExitPopUp.h"
#include "game/frontend/KeyBindingsPanel.h"
#include "game/frontend/Mute.h"
#include "game/frontend/PlayerSettings.h"
#include "game/frontend/SettingsPage.h"
#include "game/level/DriverInput.h"
#include "game/services/ServiceConfig.h"

// Index of this file:
// [SECTION] Opening and closing
// [SECTION] Volumes and mute
// [SECTION] Switches, stored values, links and keys

namespace {

namespace keys = game::keys;

// Presses and releases the primary pointer on an element's centre, a frame each.
void tap(tl::Engine& engine, const std::string& name) {
    tl::GameObject* o = engine.find(name);
    // A fatal assertion in a helper leaves the helper only, so the calling test carries on after a
    // missing element.
    ASSERT_NE(o, nullptr) << name << " is not on the screen";
    const tl::Rect r = o->getComponent<tl::RectTransform>()->screenRect();
    // The corner plus half the size is the centre: a corner at (100, 40) with a size of (200, 60)
    // gives (200, 70).
    const glm::vec2 at = r.min + 0.5f * r.size;
    tl::Input& input = engine.system<tl::Input>();
    input.pointerDown(at.x, at.y);
    engine.step(1.0 / 60);
    input.pointerUp(at.x, at.y);
    engine.step(1.0 / 60);
}

// The frame after the release lets two calls in a row count as two separate presses.
void pressBack(tl::Engine& engine) {
    tl::Input& input = engine.system<tl::Input>();
    input.pressKey(tl::Key::Back);
    engine.step(1.0 / 60);
    input.releaseKey(tl::Key::Back);
    engine.step(1.0 / 60);
}

void run(tl::Engine& engine, double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole number
    // does not lose one. 2.5 seconds make 150 frames and 0.1 seconds make 6.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
        engine.step(1.0 / 60);
}

// The scene must already hold a settings page, because the search result is dereferenced directly.
game::SettingsPage& pageOf(tl::Engine& engine) {
    return *engine.findObjectOfType<game::SettingsPage>();
}

// The garage and the map with nothing laid over them (bonus and reward claimed today).
void quietFrontEnd(tl::Engine& engine) {
    auto clock = std::make_unique<tl::ManualClock>();
    clock->setLocal({2026, 5, 4, 12, 0, 0});
    // The engine takes the clock over here, so its time has to be set before this line.
    engine.setClock(std::move(clock));
    tl::Prefs& p = engine.prefs();
    p.setInt(keys::TempForMonth, 1);
    p.setInt(keys::MonthNumber, 5);
    p.setInt(keys::TotalDays, 4);
    p.setInt(keys::Previousvalue, 1);
    p.setInt(keys::Time1, 1);
    p.setInt(keys::Dailyy7, 1);
    p.setInt(keys::RewardClaimed, 1);
    // Two hours before the clock's noon on the same day, and MonthNumber above matches the clock's
    // month. Change these together with the clock, or the front end may see a new day and lay its
    // pop-ups over the page.
    p.setString(keys::PlayDate, "2026-05-04 10:00:00");
}

// Reads the text of the button's first child. A missing button, one without children and one whose
// first child has no text all give an empty string.
std::string captionOf(tl::Engine& engine, const std::string& button) {
    tl::GameObject* o = engine.find(button);
    if (!o || o->children().empty()) return "";
    const tl::Text* text = o->children().front()->getComponent<tl::Text>();
    return text ? text->text() : "";
}

// The settings button's caption is in capitals exactly where the page's other buttons are.
void expectSettingsCaptionLike(tl::Engine& engine, const std::string& neighbour) {
    // Counts as capitals when there is no lower-case letter, so digits and spaces do not matter.
    // An empty caption does not count.
    const auto capitals = [](const std::string& t) {
        return !t.empty() && std::none_of(t.begin(), t.end(), ::islower);
    };
    const std::string settings = captionOf(engine, "SettingsButton");
    const std::string other = captionOf(engine, neighbour);
    // Without this check a missing neighbour would compare as "not capitals" and could match a
    // mixed-case settings caption by accident.
    ASSERT_FALSE(other.empty()) << neighbour;
    EXPECT_EQ(capitals(settings), capitals(other)) << settings << " beside " << other;
}

// [SECTION] Opening and closing

TEST(SettingsPage, OpensFromTheGarageAndTheMapAndTheBackKeyClosesItWithoutTheQuitDialog) {
    for (const char* scene : {"TrainSelection", "LevelSelection"}) {
        SCOPED_TRACE(scene);
        tl::Engine engine;
        quietFrontEnd(engine);
        engine.scenes().addScene("TrainSelection", content::buildTrainSelectionScene);
        engine.scenes().addScene("LevelSelection", content::buildLevelSelectionScene);
        engine.scenes().loadSceneNow(scene);
        run(engine, 2.5);
        // The map may still have a pop-up open that would catch the taps, so it is closed if a
        // CloseButton is found. The void() gives the conditional a second branch of the same type
        // as tap.
        if (std::string(scene) == "LevelSelection")
            engine.find("CloseButton") ? tap(engine, "CloseButton") : void();
        expectSettingsCaptionLike(engine, std::string(scene) == "LevelSelection" ? "BackButton"
                                                                                 : "PlayButton");

        tap(engine, "SettingsButton");
        ASSERT_TRUE(pageOf(engine).isOpen());
        // anyOpen is asked without a page object, so it must agree with what the page says of
        // itself.
        EXPECT_TRUE(game::SettingsPage::anyOpen());
        EXPECT_EQ(engine.scenes().active().name(), scene) << "the press opened nothing under it";

        pressBack(engine);
        EXPECT_FALSE(pageOf(engine).isOpen());
        // The back press that closed the page must not reach the quit dialog as well.
        EXPECT_FALSE(game::ExitPopUp::instance->ExitInNoNet->activeSelf());
        pressBack(engine); // with the page closed the key is the quit dialog's again
        EXPECT_TRUE(game::ExitPopUp::instance->ExitInNoNet->activeSelf());
    }
}

TEST(SettingsPage, OpensFromThePausePanelAndClosesBackToIt) {
    testing_support::TinyLevel level;
    level.engine.find("GameManager")
        ->addComponent<game::DriverInput>(); // the keyboard, as levels have it
    level.frames(2);
    // Pausing brings up the panel that carries the settings button, so this has to come before the
    // tap.
    level.controller().PauseGame(true);
    level.frames(1);
    expectSettingsCaptionLike(level.engine, "ResumeButton");
    tap(level.engine, "SettingsButton");
    game::SettingsPage& page = pageOf(level.engine);
    ASSERT_TRUE(page.isOpen());
    tap(level.engine, "SettingsBack");
    EXPECT_FALSE(page.isOpen());
    // Closing the page must uncover the same pause panel and leave the level paused, not resume
    // it.
    EXPECT_TRUE(level.controller().PausePanel->activeSelf());
    EXPECT_EQ(level.controller().State, game::Gamestate::Paused);

    // The second round shows that the page can be opened again after closing, this time to be left
    // with the back key.
    tap(level.engine, "SettingsButton");
    pressBack(level.engine); // closes the page; the game stays paused under it
    EXPECT_FALSE(page.isOpen());
    EXPECT_EQ(level.controller().State, game::Gamestate::Paused);
}

// [SECTION] Volumes and mute

/// A data folder of its own, removed afterwards.
struct DataFolder {
    DataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tracklight-settings-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself and creates the folder, so it
        // needs the writable buffer. If it fails, path stays empty, which the test using the
        // folder checks first.
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~DataFolder() {
        // With an error code remove_all reports a failed removal instead of throwing, and an
        // exception must not leave a destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    // Each engine made from this config uses the same folder, which is what lets a second one find
    // the first one's settings.
    tl::EngineConfig config() const {
        tl::EngineConfig c;
        c.dataDir = path;
        return c;
    }
    std::filesystem::path path;
};

TEST(SettingsPage, VolumesAndMuteApplyAtOnceAndSurviveARestart) {
    // Declared before both engines and so destroyed after them: the folder is removed once neither
    // is using it.
    DataFolder folder;
    ASSERT_FALSE(folder.path.empty());
    {
        // The inner block ends this engine's life before the next one opens the folder, as a
        // restart would.
        tl::Engine engine(folder.config());
        engine.scenes().addScene("Menu", content::buildMenuScene);
        engine.scenes().loadSceneNow("Menu");
        game::SettingsPage& page = content::addSettingsPage(engine.scenes().active());
        run(engine, 0.1);
        page.Open();
        // The sliders run in percent and the audio system in fractions, so 40 becomes 0.4. The 0
        // for the effects checks that silence is stored as a value and not mistaken for an unset
        // one.
        page.MasterSlider->setValue(40);
        page.MusicSlider->setValue(25);
        page.EffectsSlider->setValue(0);
        tl::Audio& audio = engine.system<tl::Audio>();
        EXPECT_FLOAT_EQ(audio.masterVolume(), 0.4f);
        EXPECT_FLOAT_EQ(audio.groupVolume(tl::AudioGroup::Music), 0.25f);
        EXPECT_FLOAT_EQ(audio.groupVolume(tl::AudioGroup::Effects), 0.0f);
        EXPECT_EQ(page.MasterValue->text(), "40");
        // Searches again on each call, so it reads the caption as it is at that moment.
        const auto muteCaption = [&] {
            return engine.find("MuteLabel")->getComponent<tl::Text>()->text();
        };
        EXPECT_EQ(muteCaption(), "Sound on");
        tap(engine, "MuteButton");
        EXPECT_TRUE(audio.muted());
        EXPECT_EQ(muteCaption(), "Sound off") << "the caption names the state the sound is in";
        // One tap must log exactly one mute entry, so a press that is handled twice shows up here.
        EXPECT_EQ(engine.log().count(tl::LogLevel::Info, "mute"), 1u);
    }
    tl::Engine next(folder.config());
    next.scenes().addScene("Menu", content::buildMenuScene);
    next.scenes().loadSceneNow("Menu");
    tl::Audio& audio = next.system<tl::Audio>();
    // Read before a settings page is added to this engine, so the stored volumes must be applied
    // without the page's help.
    EXPECT_FLOAT_EQ(audio.masterVolume(), 0.4f);
    EXPECT_FLOAT_EQ(audio.groupVolume(tl::AudioGroup::Music), 0.25f);
    EXPECT_FLOAT_EQ(audio.groupVolume(tl::AudioGroup::Effects), 0.0f);
    EXPECT_TRUE(audio.muted());
    EXPECT_TRUE(game::Mute::mute);
    game::SettingsPage& page = content::addSettingsPage(next.scenes().active());
    run(next, 0.1);
    page.Open();
    EXPECT_FLOAT_EQ(page.MusicSlider->value(), 25.0f) << "the page shows what is stored";
    EXPECT_EQ(next.find("MuteLabel")->getComponent<tl::Text>()->text(), "Sound off");
}

// A steady tone on a source of each group, mixed straight into a buffer.
struct ToneMix {
    ToneMix() {
        // A constant level makes the peak depend on the volumes alone and not on where in the clip
        // a block falls. At 44100 samples a second these 4410 last a tenth of a second, hence the
        // loop below.
        std::vector<float> samples(4410, 0.5f);
        auto clip = std::make_shared<const tl::AudioClip>("tone", 1, 44100, std::move(samples));
        // The two sources differ only in their group, so each adds the same share to the mix.
        for (tl::AudioGroup group : {tl::AudioGroup::Music, tl::AudioGroup::Effects})
            level.engine.scenes().active().createObject("Tone")->addComponent<tl::AudioSource>(
                [&](tl::AudioSource& s) {
                    s.setClip(clip);
                    s.setLoop(true);
                    s.setPlayOnAwake(true);
                    s.setGroup(group);
                });
        level.frames(2);
    }
    float peak() {
        // Room for 512 frames of two channels.
        std::vector<float> out(2 * 512);
        audio().renderInto(out.data(), 512); // the first block glides in
        audio().renderInto(out.data(), 512);
        float p = 0.0f;
        for (float v : out)
            p = std::max(p, std::abs(v));
        return p;
    }
    tl::Audio& audio() { return level.engine.system<tl::Audio>(); }
    testing_support::TinyLevel level;
};

TEST(SettingsPage, MuteSilencesTheMixersOutputThroughAPauseAndResume) {
    ToneMix mix;
    // Proves that the tones can be heard at first. Without it, the checks for silence would also
    // pass on a mixer that never played anything.
    ASSERT_GT(mix.peak(), 0.5f);
    mix.level.controller().PauseGame(true);
    tap(mix.level.engine, "SettingsButton");
    tap(mix.level.engine, "MuteButton");
    // Exactly zero is expected, not merely quiet, and the same holds after resuming.
    EXPECT_EQ(mix.peak(), 0.0f);
    tap(mix.level.engine, "SettingsBack");
    mix.level.controller().PauseGame(false);
    EXPECT_EQ(mix.peak(), 0.0f) << "resuming the level keeps the game muted";
    // Opened directly, because the pause panel with its settings button has gone once the level
    // runs again.
    pageOf(mix.level.engine).Open();
    tap(mix.level.engine, "MuteButton");
    EXPECT_GT(mix.peak(), 0.5f);
}

TEST(SettingsPage, EachVolumeScalesItsOwnSources) {
    ToneMix mix;
    const float both = mix.peak();
    mix.audio().setGroupVolume(tl::AudioGroup::Music, 0.0f);
    // Both tones are equally loud, so silencing one group halves the peak. The master volume of
    // 0.5 then halves what is left: a peak of 1.0 would go to 0.5 and then to 0.25.
    EXPECT_NEAR(mix.peak(), both / 2.0f, 1e-4f);
    mix.audio().setMasterVolume(0.5f);
    EXPECT_NEAR(mix.peak(), both / 4.0f, 1e-4f);
}

// [SECTION] Switches, stored values, links and keys

TEST(SettingsPage, SwitchesAndQualityAreStoredUnderTheirOwnKeys) {
    testing_support::TinyLevel level;
    level.frames(1);
    game::SettingsPage& page = pageOf(level.engine);
    page.Open();
    tl::Prefs& prefs = level.engine.prefs();
    // Nothing is stored yet, so these are the defaults: stop tones on, the frame rate display off.
    // The taps below turn both round.
    EXPECT_TRUE(game::settings::stopTones(prefs));
    EXPECT_FALSE(game::settings::showFps(prefs));
    tap(level.engine, "StopTonesSwitch");
    tap(level.engine, "FpsSwitch");
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(prefs.getInt(keys::SettingsStopTones, -1), 0);
    EXPECT_EQ(prefs.getInt(keys::SettingsShowFps, -1), 1);
    EXPECT_EQ(page.StopTonesText->text(), "OFF");
    EXPECT_EQ(page.FpsText->text(), "ON");

    auto& render = level.engine.system<tl::RenderSettings>();
    EXPECT_TRUE(render.allowShadows);
    tap(level.engine, "QualityLOW");
    EXPECT_EQ(prefs.getInt(keys::SettingsGraphicsQuality, -1), 0);
    EXPECT_FALSE(render.allowShadows);
    // Low gives a draw distance above 0 and High gives exactly 0, so the two cannot be compared as
    // if the larger number meant the better picture.
    EXPECT_GT(render.drawDistance, 0.0f);
    tap(level.engine, "QualityHIGH");
    EXPECT_TRUE(render.allowShadows);
    EXPECT_EQ(render.drawDistance, 0.0f);
}

TEST(SettingsPage, StoredValuesOutOfRangeAreBroughtIntoIt) {
    tl::Engine engine;
    tl::Prefs& prefs = engine.prefs();
    // Written straight to the preferences, past the sliders, so the limits must be applied on
    // reading: 250 comes back as 100, -3 as 0 and quality 9 as High. A volume that was never
    // stored reads as 100.
    prefs.setInt(keys::SettingsMasterVolume, 250);
    prefs.setInt(keys::SettingsMusicVolume, -3);
    prefs.setInt(keys::SettingsGraphicsQuality, 9);
    EXPECT_EQ(game::settings::volume(prefs, keys::SettingsMasterVolume), 100);
    EXPECT_EQ(game::settings::volume(prefs, keys::SettingsMusicVolume), 0);
    EXPECT_EQ(game::settings::volume(prefs, keys::SettingsEffectsVolume), 100) << "absent";
    EXPECT_EQ(game::settings::graphicsQuality(prefs), game::settings::Quality::High);
}

TEST(SettingsPage, ThePrivacyLinkShowsOnlyWhenAPrivacyPageIsSet) {
    for (const std::string url : {"", "https://example.org/privacy"}) {
        testing_support::TinyLevel level;
        // Set before the first frame and before the page opens, so the page finds the address in
        // place when it decides about the link.
        level.engine.system<game::ServiceConfig>().settings.privacyUrl = url;
        level.frames(1);
        pageOf(level.engine).Open();
        EXPECT_EQ(level.engine.find("PrivacyButton") != nullptr, !url.empty()) << url;
    }
}

TEST(SettingsPage, AKeyTakesTheChosenPlaceAndTheBackKeyCancelsTheWaitNotThePage) {
    testing_support::TinyLevel level;
    level.frames(1);
    game::SettingsPage& page = pageOf(level.engine);
    page.Open();
    tap(level.engine, "ControlsButton");
    ASSERT_NE(level.engine.find("ControlsPanel"), nullptr);

    // Tapping a key's place starts a wait, and the next key pressed is taken for it.
    tap(level.engine, "HornKey1");
    tl::Input& input = level.engine.system<tl::Input>();
    input.pressKey(tl::Key::J);
    level.frames(1);
    input.releaseKey(tl::Key::J);
    level.frames(1);
    // A reference to the live bindings, so the later check on the brake sees their state at that
    // time.
    const game::KeyBindings& bindings = level.engine.system<game::PlayerInput>().bindings();
    // The whole list is compared: J must replace the horn's earlier keys and not join them.
    EXPECT_EQ(bindings.keys(game::ControlAction::Horn), std::vector<tl::Key>{tl::Key::J});
    // Looks for the entry within the stored text, which may hold other actions too.
    EXPECT_NE(level.engine.prefs().getString(keys::SettingsKeyBindings).find("Horn=J"),
              std::string::npos);

    // From here three back presses each undo one layer: first the wait for a key, then the
    // controls panel, then the page. The brake keeps Space, so the back key is not taken as its
    // new binding.
    tap(level.engine, "BrakeKey1");
    pressBack(level.engine);
    EXPECT_EQ(bindings.keys(game::ControlAction::Brake), std::vector<tl::Key>{tl::Key::Space});
    EXPECT_TRUE(page.isOpen()) << "the back key ended the wait only";
    EXPECT_NE(level.engine.find("ControlsPanel"), nullptr);
    pressBack(level.engine);
    EXPECT_EQ(level.engine.find("ControlsPanel"), nullptr);
    EXPECT_TRUE(page.isOpen());
    pressBack(level.engine);
    EXPECT_FALSE(page.isOpen());
}

} // namespace
