/*
 * Runs whole engines on simulated frame times and checks how a graphics quality is chosen, stored
 * and applied. Two tests load the scene from buildStage: one also draws each step offscreen and
 * expects the frame time to settle the quality, the other only steps and expects nothing stored.
 * The remaining test goes the opposite way: it stores a quality first, builds a shipped level and
 * counts what was planted. In each case the engine is new, and the scene is loaded before it is
 * stepped or inspected.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/Screenshot.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/GraphicsQualityProbe.h"
#include "game/frontend/PlayerSettings.h"

namespace {

namespace keys = game::keys;
using game::settings::Quality;

// A camera looking at a box, and the probe.
void buildStage(tl::Scene& s) {
    tl::GameObject* camera = s.createObject("Camera");
    camera->addComponent<tl::Camera>();
    camera->transform().setPosition({0, 1, -5});
    tl::GameObject* box = s.createObject("Box");
    box->addComponent<tl::MeshRenderer>([](tl::MeshRenderer& r) {
        r.mesh = std::make_shared<tl::Mesh>(tl::MeshBuilder::box(glm::vec3(1.0f)));
    });
    s.createObject("Probe")->addComponent<game::GraphicsQualityProbe>();
}

TEST(GraphicsQuality, TheFirstDrawnFramesPickTheQualityAndStoreIt) {
    // The last argument 0 keeps a value already set in the environment, so a machine can pick its
    // own driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    const struct {
        double frameSeconds;
        Quality expected;
    } cases[] = {
        {1.0 / 60.0, Quality::High}, {1.0 / 30.0, Quality::Medium}, {1.0 / 15.0, Quality::Low}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameSeconds);
        tl::Engine engine;
        engine.scenes().addScene("Stage", buildStage);
        engine.scenes().loadSceneNow("Stage");
        std::string error;
        auto context = tl::OffscreenRenderer::open(engine, 64, 40, error);
        // The skip returns from the test body, so the remaining frame times are not tried either.
        if (!context) GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << error;
        const double seconds = game::GraphicsQualityProbe::kSettleSeconds +
                               game::GraphicsQualityProbe::kMeasureSeconds;
        // The cast drops a part frame; the three extra frames carry the run past the end of both
        // periods.
        for (int i = 0; i < static_cast<int>(seconds / c.frameSeconds) + 3; ++i) {
            engine.step(c.frameSeconds);
            context->render();
        }
        EXPECT_EQ(game::settings::graphicsQuality(engine.prefs()), c.expected);
        // Medium still allows shadows; only Low is expected to turn them off.
        EXPECT_EQ(engine.system<tl::RenderSettings>().allowShadows, c.expected != Quality::Low);
    }
}

TEST(GraphicsQuality, NothingIsMeasuredOrStoredWithoutADrawingContext) {
    tl::Engine engine;
    engine.scenes().addScene("Stage", buildStage);
    engine.scenes().loadSceneNow("Stage");
    for (int i = 0; i < 300; ++i)
        engine.step(0.1);
    EXPECT_FALSE(engine.prefs().hasKey(keys::SettingsGraphicsQuality));
}

TEST(GraphicsQuality, ALowerQualityPlantsItsShareOfTheTreesAndKeepsTheRestOfTheLevel) {
    content::DataErrors errors;
    auto route = content::loadShippedRoute("Level1", errors);
    auto trains = content::loadShippedTrainTable(errors);
    // Both results are dereferenced inside build, so the test must stop here if either failed to
    // load.
    ASSERT_TRUE(route && trains) << errors.text();
    struct Counts {
        int trees = 0, houses = 0;
        glm::vec3 lastHouse{0.0f};
    };
    // The quality has to be stored before the scene loads, because the level is built during the
    // load. An empty optional leaves the key absent, which must count as full quality.
    const auto build = [&](std::optional<int> quality) {
        tl::Engine engine;
        if (quality) engine.prefs().setInt(keys::SettingsGraphicsQuality, *quality);
        engine.scenes().addScene(
            "Level1", [&](tl::Scene& s) { content::buildLevelScene(s, *route, nullptr, *trains); });
        engine.scenes().loadSceneNow("Level1");
        Counts c;
        for (const auto& o : engine.scenes().active().objects()) {
            if (o->name() == "Tree" || o->name() == "Pine") ++c.trees;
            if (o->name() == "House") {
                ++c.houses;
                c.lastHouse = o->transform().position();
            }
        }
        return c;
    };
    const Counts full = build(std::nullopt), high = build(2), low = build(0);
    // With at least 31 trees a third is 10 or more, so the tolerance of one tree cannot hide a
    // level that was not thinned.
    ASSERT_GT(full.trees, 30);
    EXPECT_EQ(high.trees, full.trees);
    EXPECT_NEAR(low.trees, full.trees / 3, 1);
    EXPECT_EQ(low.houses, full.houses);
    // An unmoved last house shows that leaving trees out does not shift what else the level
    // places.
    EXPECT_EQ(low.lastHouse, full.lastHouse);
}

} // namespace
