// A signal and a level crossing of a small route, drawn offscreen by the level's own builders on
// a line that does not run along an axis: the lowered barrier arms lie across the road and keep
// off the tracks (the main line and an AI train's track beside it), and the signal's picture
// changes with its aspect where each lamp sits.
#include <gtest/gtest.h>

#include <functional>

#include "../../engine/render/RenderFixture.h"
#include "../../game/RouteLevelFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace {

using testing_support::colour;

// Turned off the axes and lifted, so a part placed in world coordinates under a moved object
// lands somewhere else.
const char* kFeatureRoute = R"({
  "level": 1, "origin": [40, 3, -20], "heading": 35,
  "track": [{"straight": 900}],
  "stations": [{"name": "A", "at": 60, "start": true}, {"name": "B", "at": 660}],
  "signals": [{"name": "Signal1", "at": 420, "side": "right"}],
  "crossings": [{"at": 300, "hornZone": 120}],
  "aiTrains": [{"track": {"side": 7, "from": 150, "to": 800}, "start": 60, "hidden": false}]
})";
constexpr float kBeside = 7.0f; // the AI train's track, right of the main line

constexpr int kFeatureShotW = 320, kFeatureShotH = 200;

class TrackFeaturePicture : public testing_support::RenderTest {
  protected:
    TrackFeaturePicture() : level(kFeatureRoute) {
        level.run(0.5);
        for (tl::Canvas* canvas : level.engine.findObjectsOfType<tl::Canvas>())
            canvas->gameObject().setActive(false);
        tl::GameObject* o = level.engine.scenes().active().createObject("TestCamera");
        camera = o->addComponent<tl::Camera>([](tl::Camera& c) { c.depth = 100.0f; });
    }

    tl::PixelImage picture(const std::string& name) {
        tl::PixelImage image;
        std::string error;
        EXPECT_TRUE(tl::renderOffscreen(level.engine, kFeatureShotW, kFeatureShotH, image, error))
            << error;
        if (const char* dir = std::getenv("TRACKLIGHT_TEST_PICTURES"))
            tl::writePng(image, std::string(dir) + "/" + name + ".png", error);
        return image;
    }
    glm::ivec2 pixelOf(glm::vec3 world) const {
        const glm::vec3 s =
            camera->worldToScreenPoint(world, glm::vec2(kFeatureShotW, kFeatureShotH));
        return {static_cast<int>(s.x), kFeatureShotH - 1 - static_cast<int>(s.y)};
    }
    static glm::vec3 inFrameOf(tl::GameObject& o, glm::vec3 local) {
        return glm::vec3(o.transform().localToWorldMatrix() * glm::vec4(local, 1.0f));
    }
    static bool barrierRed(glm::vec3 c) {
        return c.r > 0.2f && c.r > 2.5f * c.g && c.r > 2.5f * c.b;
    }
    // Pixels passing `test` among those that a rectangle of `o`'s own x–z plane covers.
    int countIn(const tl::PixelImage& image, tl::GameObject& o, glm::vec2 xFromTo,
                glm::vec2 zFromTo, const std::function<bool(glm::vec3)>& test) const {
        int count = 0;
        for (float x = xFromTo.x; x <= xFromTo.y; x += 0.05f)
            for (float z = zFromTo.x; z <= zFromTo.y; z += 0.05f) {
                const glm::ivec2 p = pixelOf(inFrameOf(o, {x, 0.0f, z}));
                if (p.x >= 0 && p.y >= 0 && p.x < kFeatureShotW && p.y < kFeatureShotH &&
                    test(colour(image, p)))
                    ++count;
            }
        return count;
    }

    testing_support::RouteLevel level;
    tl::Camera* camera = nullptr;
};

TEST_F(TrackFeaturePicture, LoweredBarrierArmsCoverTheRoadAndNotTheTrack) {
    tl::GameObject* crossing = level.engine.find("LevelCrossing1");
    ASSERT_NE(crossing, nullptr);
    // Straight down on the crossing, the lines running up the picture.
    camera->orthographic = true;
    camera->orthographicSize = 9.0f;
    const glm::vec3 middle{kBeside / 2.0f, 0, 0};
    camera->transform().setPosition(inFrameOf(*crossing, middle + glm::vec3(0, 40, 0)));
    camera->transform().lookAt(inFrameOf(*crossing, middle), crossing->transform().forward());

    // The road is there under the crossing, in its own place: asphalt from side to side.
    const tl::PixelImage raised = picture("crossing-raised");
    const auto grey = [](glm::vec3 c) { return c.g < c.r * 1.05f && c.r < 0.5f; };
    for (float x : {-6.5f, kBeside + 6.5f})
        EXPECT_GT(countIn(raised, *crossing, {x - 0.3f, x + 0.3f}, {-1.0f, 1.0f}, grey), 200)
            << "road at x " << x;

    crossing->sendMessage("CloseGates");
    level.run(6.0);
    const tl::PixelImage lowered = picture("crossing-lowered");
    // Each arm, beside the outermost track on its own side, across the whole width of the road: a
    // red band of it in every third of the road (bands are 0.85 m, red and white in turn).
    for (float x : {-4.2f, kBeside + 4.2f})
        for (float z : {-2.0f, 0.0f, 2.0f}) {
            const glm::vec2 xs{x - 0.3f, x + 0.3f}, zs{z - 1.0f, z + 1.0f};
            EXPECT_EQ(countIn(raised, *crossing, xs, zs, barrierRed), 0)
                << "raised, at " << x << ", " << z;
            EXPECT_GT(countIn(lowered, *crossing, xs, zs, barrierRed), 10)
                << "lowered, at " << x << ", " << z;
        }
    // Nothing of them over the rails, the sleepers and the ballast of either track.
    EXPECT_EQ(countIn(lowered, *crossing, {-2.7f, kBeside + 2.7f}, {-6.0f, 6.0f}, barrierRed), 0);
}

TEST_F(TrackFeaturePicture, TheSignalShowsItsAspectByWhichLampIsLit) {
    tl::GameObject* post = level.engine.find("Signal1");
    ASSERT_NE(post, nullptr);
    // From the driver's side, a little before the post, zoomed on its head.
    camera->fieldOfView = 14.0f;
    camera->transform().setPosition(inFrameOf(*post, {-2.0f, 3.6f, -16.0f}));
    camera->transform().lookAt(inFrameOf(*post, {0, 4.4f, 0}));
    const glm::vec3 redLamp = inFrameOf(*post, {0, 4.35f, -0.24f});
    const glm::vec3 greenLamp = inFrameOf(*post, {0, 3.75f, -0.24f});
    const glm::vec3 armTip = inFrameOf(*post, {0.8f, 5.3f, -0.22f}); // where the arm lies at stop

    const auto around = [&](const tl::PixelImage& image, glm::vec3 at) {
        glm::vec3 sum(0.0f);
        const glm::ivec2 p = pixelOf(at);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                sum += colour(image, p + glm::ivec2(dx, dy));
        return sum / 9.0f;
    };
    const auto lit = [](glm::vec3 c) { return std::max({c.r, c.g, c.b}) > 0.75f; };
    const auto dark = [](glm::vec3 c) { return std::max({c.r, c.g, c.b}) < 0.35f; };

    post->sendMessage("Stop");
    level.run(6.0);
    const tl::PixelImage red = picture("signal-red");
    post->sendMessage("Go");
    level.run(6.0);
    const tl::PixelImage green = picture("signal-green");

    const glm::vec3 redTop = around(red, redLamp), redBottom = around(red, greenLamp);
    EXPECT_TRUE(lit(redTop) && redTop.r > 2.0f * redTop.g) << "red lit at the top";
    EXPECT_TRUE(dark(redBottom)) << "green dark at the bottom";
    const glm::vec3 greenTop = around(green, redLamp), greenBottom = around(green, greenLamp);
    EXPECT_TRUE(dark(greenTop)) << "red dark at the top";
    EXPECT_TRUE(lit(greenBottom) && greenBottom.g > 2.0f * greenBottom.r)
        << "green lit at the bottom";
    // The arm: out across at stop, turned up and away at clear.
    EXPECT_TRUE(barrierRed(around(red, armTip)));
    EXPECT_FALSE(barrierRed(around(green, armTip)));
}

} // namespace
