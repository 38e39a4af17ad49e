// The drawing context can be lost while a level runs (Android takes it away in the background)
// and a new one made: the renderer makes every mesh, texture and shader again on the new one,
// so the level looks exactly as before.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "content/LevelBuilder.h"
#include "content/LevelTable.h"
#include "content/RouteFile.h"
#include "content/TrainTable.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"

namespace {

constexpr int kWidth = 320, kHeight = 200;

double meanDifference(const tl::PixelImage& a, const tl::PixelImage& b) {
    double sum = 0.0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto p = a.at(x, y), q = b.at(x, y);
            for (int c = 0; c < 3; ++c)
                sum += std::abs(static_cast<int>(p[c]) - static_cast<int>(q[c]));
        }
    return sum / (kWidth * kHeight * 3.0);
}

/// Distinct colours in the picture, coarsely: a blank or half-drawn frame has few.
int colourCount(const tl::PixelImage& image) {
    std::vector<bool> seen(4096, false);
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto p = image.at(x, y);
            const int key = (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4);
            if (!seen[static_cast<std::size_t>(key)]) ++n;
            seen[static_cast<std::size_t>(key)] = true;
        }
    return n;
}

} // namespace

TEST(ContextLoss, ALevelDrawnOnANewContextLooksAsOnTheOldOne) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
    content::DataErrors errors;
    auto route = content::loadShippedRoute("Level1", errors);
    auto trains = content::loadShippedTrainTable(errors);
    content::DataErrors tableErrors;
    auto table = content::loadShippedLevelTable(tableErrors);
    ASSERT_TRUE(route && trains) << errors.text();
    tl::Engine engine;
    engine.scenes().addScene("Level1", [&](tl::Scene& s) {
        content::buildLevelScene(s, *route, table ? &*table : nullptr, *trains);
    });
    engine.scenes().loadSceneNow("Level1");
    for (int i = 0; i < 90; ++i)
        engine.step(1.0 / 30.0);

    std::string error;
    tl::PixelImage before, after, later;
    {
        auto first = tl::OffscreenRenderer::open(engine, kWidth, kHeight, error);
        if (!first) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
        first->render();
        ASSERT_TRUE(first->read(before, error)) << error;
    } // the context is gone, and with it every GPU copy
    EXPECT_FALSE(engine.system<tl::Renderer>().hasContext());

    auto second = tl::OffscreenRenderer::open(engine, kWidth, kHeight, error);
    ASSERT_TRUE(second) << error;
    second->render();
    ASSERT_TRUE(second->read(after, error)) << error;
    EXPECT_GT(colourCount(before), 40) << "the level and its display are drawn";
    EXPECT_LT(meanDifference(before, after), 0.5) << "the new context draws the same picture";

    // The level goes on on the new context.
    for (int i = 0; i < 30; ++i)
        engine.step(1.0 / 30.0);
    second->render();
    ASSERT_TRUE(second->read(later, error)) << error;
    EXPECT_GT(colourCount(later), 40);
    if (const char* dir = std::getenv("TRACKLIGHT_TEST_PICTURES")) {
        tl::writePng(before, std::string(dir) + "/context-before.png", error);
        tl::writePng(after, std::string(dir) + "/context-after.png", error);
    }
}
