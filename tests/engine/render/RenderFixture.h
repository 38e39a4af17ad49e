#pragma once
// A tiny scene drawn offscreen: a camera, a sun, a grey ground, and whatever a test adds;
// pictures are checked by regions, never against stored images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "engine/platform/GlWindow.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace testing_support {

class RenderTest : public ::testing::Test {
  protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 200;

    /// Whether this machine can give an OpenGL ES 3.0 context at all; asked once.
    static void SetUpTestSuite() {
        // CTest sets these; a developer running the binary by hand gets the same.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("MESA_GLES_VERSION_OVERRIDE", "3.0", 0);
        if (s_probed) return;
        s_probed = true;
        tl::GlWindowOptions o;
        o.offscreen = true;
        o.width = o.height = 8;
        std::string error;
        if (!tl::GlWindow::open(o, error)) s_noContext = error;
    }
    void SetUp() override {
        if (!s_noContext.empty())
            GTEST_SKIP() << "no OpenGL ES 3.0 context on this machine: " << s_noContext;
    }

    tl::Engine& engine() { return world.engine; }
    tl::RenderSettings& settings() { return engine().system<tl::RenderSettings>(); }
    const tl::RenderStats& stats() { return engine().system<tl::Renderer>().stats(); }

    /// Camera at (0, 2, -6) looking at (0, 0.5, 0), a sun, and a grey ground of 40 × 40 m.
    void buildStage(bool ground = true) {
        m_camera = world.object("Camera");
        m_camera->addComponent<tl::Camera>();
        m_camera->transform().setPosition({0, 2, -6});
        m_camera->transform().lookAt({0, 0.5f, 0});
        tl::GameObject* sun = world.object("Directional Light");
        sun->addComponent<tl::Light>();
        sun->transform().setEulerAngles({50, -30, 0});
        // One flat sky colour, so a test can ask for it exactly.
        settings().skybox->topColor = settings().skybox->horizonColor = kSky;
        settings().skybox->bottomColor = kSky;
        settings().skybox->sunDisc = false;
        if (ground)
            addMesh("Ground", std::make_shared<tl::Mesh>(tl::MeshBuilder::grid({40, 40}, {2, 2})),
                    tl::Material::make({0.5f, 0.5f, 0.5f, 1}), {0, 0, 0});
    }

    tl::GameObject* addMesh(const std::string& name, std::shared_ptr<tl::Mesh> mesh,
                            std::shared_ptr<tl::Material> material, glm::vec3 at) {
        tl::GameObject* o = world.object(name);
        o->transform().setPosition(at);
        o->addComponent<tl::MeshRenderer>([&](tl::MeshRenderer& r) {
            r.mesh = std::move(mesh);
            r.material = std::move(material);
        });
        return o;
    }

    /// Draws the scene; fails the test (and returns false) when drawing fails.
    bool draw(tl::PixelImage& out, int width = kWidth, int height = kHeight) {
        std::string error;
        const bool ok = tl::renderOffscreen(engine(), width, height, out, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    /// Where a world point shows in a picture of the test's size: column, row from the top.
    glm::ivec2 pixelOf(glm::vec3 world, int width = kWidth, int height = kHeight) const {
        const glm::vec3 s = m_camera->getComponent<tl::Camera>()->worldToScreenPoint(
            world, glm::vec2(width, height));
        return {static_cast<int>(s.x), height - 1 - static_cast<int>(s.y)};
    }

    static constexpr glm::vec4 kSky{0.2f, 0.35f, 0.9f, 1.0f};

    World world;
    tl::GameObject* m_camera = nullptr;

  private:
    static inline bool s_probed = false;
    static inline std::string s_noContext;
};

/// Colour channels 0..1 of a picture's pixel.
inline glm::vec3 colour(const tl::PixelImage& image, glm::ivec2 p) {
    return glm::vec3(image.at(p.x, p.y)) / 255.0f;
}

/// Pixels within `radius` of `centre` (column, row from the top) that differ between two
/// pictures of one size.
inline int changedAround(const tl::PixelImage& a, const tl::PixelImage& b, glm::ivec2 centre,
                         int radius) {
    int changed = 0;
    for (int y = std::max(0, centre.y - radius); y < std::min(a.height, centre.y + radius); ++y)
        for (int x = std::max(0, centre.x - radius); x < std::min(a.width, centre.x + radius); ++x)
            if (glm::length(colour(a, {x, y}) - colour(b, {x, y})) > 0.05f) ++changed;
    return changed;
}

inline bool near(glm::vec3 a, glm::vec3 b, float tolerance = 0.03f) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tolerance)));
}

} // namespace testing_support
