// The small components the pages share: the click sound, the full-screen switch, keep-alive,
// and the interface helpers that spin, place and stretch things.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "content/GameSounds.h"
#include "content/UiKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/BGSoundManager.h"
#include "game/frontend/ButtonSound.h"
#include "game/frontend/FullScreenSwitch.h"
#include "game/frontend/KeepAlive.h"
#include "game/frontend/NewBehaviourScript.h"
#include "game/frontend/RotateUI.h"
#include "game/frontend/ScaleFonts.h"
#include "game/frontend/scrollscript.h"

namespace {

using testing_support::World;

// ButtonSound has to add its own listener beside those already on the button. The counter shows
// that the ordinary listener still ran once, and the effects source shows that the click sound
// started.
TEST(ButtonSound, AClickOnTheButtonPlaysTheClickEffect) {
    World world;
    content::buildSoundManager(world.scene());
    tl::GameObject* canvas = content::ui::canvas(world.scene(), "Canvas");
    tl::Button* button = content::ui::button(world.scene(), canvas, "Play", {0.5f, 0.5f}, {0, 0},
                                             {200, 80}, "button", "PLAY");
    button->gameObject().addComponent<game::ButtonSound>();
    int clicks = 0;
    button->addOnClick([&] { ++clicks; });
    world.frames(1);
    tl::Input& input = world.engine.system<tl::Input>();
    // On the 1280 x 800 screen this is the centre, where the button is anchored. Press and release
    // get a frame each, because the click comes with the release.
    input.pointerDown(640, 400);
    world.frames(1);
    input.pointerUp(640, 400);
    world.frames(1);
    EXPECT_EQ(clicks, 1) << "the button's own listeners still run";
    tl::AudioSource* effects = game::BGSoundManager::instance->effectsSource();
    ASSERT_TRUE(effects->isPlaying());
    EXPECT_EQ(effects->clip()->name(), "ButtonClick");
}

// One start of the game: the state found beforehand, then the expected screen mode after one frame
// and again after the delay.
struct FullScreenCase {
    const char* name;
    bool storedBefore; // "EnableFullScreen" = 1 from an earlier start
    bool fullScreenBefore;
    bool fullScreenAtOnce, fullScreenAfter;
};

class FullScreenSwitchTest : public testing::TestWithParam<FullScreenCase> {};

TEST_P(FullScreenSwitchTest, SwitchesOnlyAtTheFirstStart) {
    const FullScreenCase& c = GetParam();
    World world;
    // The key is written before the component is added, so the component finds it when it starts.
    if (c.storedBefore) world.engine.prefs().setInt(game::keys::EnableFullScreen, 1);
    tl::Device& device = world.engine.system<tl::Device>();
    device.fullScreen = c.fullScreenBefore;
    world.object("FullScreen")->addComponent<game::FullScreenSwitch>();
    world.frames(1);
    EXPECT_EQ(device.fullScreen, c.fullScreenAtOnce);
    // The wait runs just past one second. By then the first start, which left full screen in its
    // first frame, has gone back to it, while a later start has changed nothing.
    world.run(1.1);
    EXPECT_EQ(device.fullScreen, c.fullScreenAfter);
    EXPECT_EQ(world.engine.prefs().getInt(game::keys::EnableFullScreen), 1);
}

// The last argument names each case in the test's full name, which gtest limits to letters, digits
// and underscores and requires to be unique.
INSTANTIATE_TEST_SUITE_P(Starts, FullScreenSwitchTest,
                         testing::Values(FullScreenCase{"First", false, true, false, true},
                                         FullScreenCase{"Later", true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeepAlive, ItsObjectOutlivesTheSceneItWasBuiltIn) {
    tl::Engine engine;
    engine.scenes().addScene("Start", [](tl::Scene& s) {
        tl::GameObject* hub = s.createObject("Hub");
        s.createObject("Child", hub);
        hub->addComponent<game::KeepAlive>();
        s.createObject("PageOnly");
    });
    engine.scenes().addScene("Menu", [](tl::Scene&) {});
    engine.scenes().loadSceneNow("Start");
    // Menu is empty, so whatever is found afterwards came over from Start. No frame is stepped
    // between the loads, so KeepAlive has to take effect while its scene is being built or loaded.
    // The child has no KeepAlive of its own and survives with its parent.
    engine.scenes().loadSceneNow("Menu");
    EXPECT_NE(engine.find("Hub"), nullptr);
    EXPECT_NE(engine.find("Child"), nullptr);
    EXPECT_EQ(engine.find("PageOnly"), nullptr);
}

TEST(InterfaceHelpers, RotateUITurnsByItsSpeedEachFrame) {
    World world;
    tl::GameObject* wheel = world.object("Wheel");
    wheel->addComponent<game::RotateUI>([](game::RotateUI& r) { r.speed = -15.0f; });
    // The speed is in degrees per frame, not per second: 4 frames * -15 = -60 degrees.
    world.frames(4);
    const glm::quat expected = tl::Transform::quatFromEuler({0.0f, 0.0f, -60.0f});
    // A quaternion and its negative describe the same turn, hence the absolute value. The bound
    // allows an error of about half a degree.
    EXPECT_GT(std::abs(glm::dot(wheel->transform().localRotation(), expected)), 0.99999f);
    EXPECT_NEAR(wheel->transform().localPosition().x, 0.0f, 1e-6f) << "it turns on the spot";
}

TEST(InterfaceHelpers, ScrollscriptPlacesItsObjectByTheBarsFill) {
    World world;
    tl::GameObject* canvas = content::ui::canvas(world.scene(), "Canvas");
    tl::Image* bar = content::ui::image(world.scene(), canvas, "Bar", {0.5f, 0.5f}, {0, 0},
                                        {400, 40}, "slider_fill");
    bar->setFillAmount(0.5f);
    tl::GameObject* marker = world.object("Marker");
    // The starting x of 7 differs from the expected result, so the check shows that x is replaced
    // while y and z are kept.
    marker->transform().setPosition({7.0f, 2.0f, -3.0f});
    marker->addComponent<game::scrollscript>([&](game::scrollscript& s) { s.ScrollImage = bar; });
    world.frames(1);
    const glm::vec3 p = marker->transform().position();
    EXPECT_NEAR(p.x, 0.15f, 1e-6f);
    EXPECT_FLOAT_EQ(p.y, 2.0f);
    EXPECT_FLOAT_EQ(p.z, -3.0f);
}

TEST(InterfaceHelpers, ScaleFontsFollowsTheScreen) {
    World world;
    tl::GameObject* canvas = content::ui::canvas(world.scene(), "Canvas");
    tl::Text* text = content::ui::label(world.scene(), canvas, "Score", {0.0f, 0.0f}, {0, 0},
                                        {300, 60}, "1200", 20);
    text->gameObject().addComponent<game::ScaleFonts>([](game::ScaleFonts& f) {
        // The offset is a fraction of the screen: 0.1 * 1280 = 128 across and 0.25 * 800 = 200 up.
        f.offset = {0.1f, 0.25f};
        f.ratio = 16.0f;
    });
    world.frames(1);
    EXPECT_EQ(text->fontSize(), 80) << "1280 / 16 pixels, one canvas unit each at 1280 x 800";
    EXPECT_EQ(text->gameObject().getComponent<tl::RectTransform>()->anchoredPosition(),
              glm::vec2(128.0f, 200.0f));

    // The font is now 2560 / 16 = 160 pixels, but one canvas unit covers two pixels, so the size
    // in canvas units stays 80.
    world.engine.system<tl::Input>().setScreenSize(2560, 1600);
    world.frames(1);
    EXPECT_EQ(text->fontSize(), 80) << "twice the pixels on a canvas twice the scale";
}

TEST(InterfaceHelpers, NewBehaviourScriptStretchesThePictureToTheCameraHeight) {
    World world;
    tl::GameObject* eye = world.object("Main Camera");
    eye->addComponent<tl::Camera>([](tl::Camera& c) {
        c.orthographic = true;
        c.orthographicSize = 6.0f;
    });
    tl::GameObject* picture = world.object("Backdrop");
    // The starting scale of 3 has to drop out of the result. Measured with it the picture would be
    // 6 high and need a factor of only 2.
    picture->transform().setLocalScale({3.0f, 3.0f, 3.0f});
    auto* renderer = picture->addComponent<tl::MeshRenderer>([](tl::MeshRenderer& r) {
        r.mesh = std::make_shared<tl::Mesh>(tl::MeshBuilder::box({4.0f, 2.0f, 0.1f}));
    });
    picture->addComponent<game::NewBehaviourScript>(
        [&](game::NewBehaviourScript& n) { n.sr = renderer; });
    world.frames(1);
    // The view is 2 * 6 = 12 high and the mesh 2, so y becomes 12 / 2 = 6. The other two axes go
    // back to 1, so the picture is stretched rather than scaled evenly.
    EXPECT_EQ(picture->transform().localScale(), glm::vec3(1.0f, 6.0f, 1.0f));
}

} // namespace
