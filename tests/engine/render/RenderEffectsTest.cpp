/*
 * Draws small scenes offscreen and checks shadows, blending, texture scrolling, lights, particles,
 * world text and the fallbacks for a missing camera, sky or usable mesh. A test builds the stage,
 * adds its objects, draws, and reads colours at pixels that pixelOf() projects from world points,
 * so the stage's camera must exist first. Many draw again after changing a light, material or
 * setting, and compare the pictures or check each one. Most leave the ground out, so that whatever
 * is not the test's object shows the flat sky colour.
 */
#include "RenderFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace {

using testing_support::colour;
using testing_support::near;
using testing_support::RenderTest;

using RenderEffects = RenderTest;

/// A flat quad of `size` metres facing the camera of the stage (its normal towards −z).
std::shared_ptr<tl::Mesh> wall(float size) {
    auto m = std::make_shared<tl::Mesh>(tl::MeshBuilder::grid({size, size}, {1, 1}));
    // The grid faces +y; turned upright it faces −z, towards the camera at z = −6.
    for (glm::vec3& p : m->positions)
        p = glm::vec3(p.x, p.z, -p.y);
    // The turn above takes the grid's normal (0, 1, 0) to (0, 0, −1), the same for the whole quad;
    // a stale normal would light the wall as if it lay flat.
    for (glm::vec3& n : m->normals)
        n = glm::vec3(0, 0, -1);
    // Bounds are kept until the mesh is marked, so without this the wall could be culled as the
    // flat grid it was.
    m->markChanged();
    return m;
}

// Counts over the whole picture, so a result of 0 proves that nothing but colour c was drawn.
int pixelsDifferentFrom(const tl::PixelImage& p, glm::vec3 c, float tolerance) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            n += !near(colour(p, {x, y}), c, tolerance);
    return n;
}

TEST_F(RenderEffects, ShadowsDarkenTheGroundBehindABoxFromTheSun) {
    buildStage();
    addMesh("Box", std::make_shared<tl::Mesh>(tl::MeshBuilder::box({1, 2, 1})), {}, {0, 1, 0});
    // The sun behind the box, so its shadow falls towards the camera.
    tl::GameObject* light = engine().find("Directional Light");
    light->transform().setEulerAngles({50, 160, 0});
    const glm::vec3 sun = light->transform().forward();
    // Where a ray from the box's middle along the light meets the ground, and a spot beside
    // it, clear of the box.
    const glm::vec3 middle(0, 1, 0);
    // The light drops by −sun.y for each unit along it, so this factor takes the ray from height 1
    // exactly to 0. It needs a light that points downwards; at a pitch of 50° the factor is about
    // 1.3.
    const glm::vec3 shaded = middle + sun * (1.0f / -sun.y);
    const glm::vec3 sunny = shaded + glm::vec3(2.5f, 0, 0);
    tl::PixelImage on, off;
    ASSERT_TRUE(draw(on));
    settings().shadows = false;
    ASSERT_TRUE(draw(off));
    const float shadowed = colour(on, pixelOf(shaded)).g, lit = colour(on, pixelOf(sunny)).g;
    EXPECT_LT(shadowed, lit - 0.1f);
    // With shadows off both spots must match, which shows that the difference above came from the
    // shadow and not from the shading of the ground.
    EXPECT_NEAR(colour(off, pixelOf(shaded)).g, colour(off, pixelOf(sunny)).g, 0.03f);
    EXPECT_EQ(stats().shadowDrawCalls, 0);
}

TEST_F(RenderEffects, TransparentMaterialsBlendOverWhatIsBehind) {
    buildStage(false);
    auto glass = tl::Material::make({1, 0, 0, 0.5f});
    glass->transparent = true;
    // Unlit keeps the sun out of the sum: half of red (1, 0, 0) and half of the sky (0.2, 0.35,
    // 0.9) give (0.6, 0.175, 0.45).
    glass->unlit = true;
    addMesh("Glass", wall(2), glass, {0, 0.5f, 0});
    tl::PixelImage p;
    ASSERT_TRUE(draw(p));
    const glm::vec3 expected = 0.5f * glm::vec3(1, 0, 0) + 0.5f * glm::vec3(kSky);
    EXPECT_TRUE(near(colour(p, pixelOf({0, 0.5f, 0})), expected, 0.03f));
}

TEST_F(RenderEffects, TextureOffsetScrollsTheTexture) {
    buildStage(false);
    // Left half black, right half white.
    auto stripes = tl::Texture::generate(8, 8, [](int x, int) {
        return glm::vec4(x < 4 ? 0.0f : 1.0f, x < 4 ? 0.0f : 1.0f, x < 4 ? 0.0f : 1.0f, 1);
    });
    // Nearest filtering without mipmaps keeps the samples pure black or white, with no grey mixed
    // in at the stripe's edge.
    stripes->filter = tl::Texture::Filter::Nearest;
    stripes->mipmaps = false;
    auto board = tl::Material::make({1, 1, 1, 1}, stripes);
    board->unlit = true;
    addMesh("Board", wall(2), board, {0, 0.5f, 0});
    // The grid's u runs along +x, which the camera looking along +z sees to its right.
    const glm::ivec2 left = pixelOf({-0.5f, 0.5f, 0}), right = pixelOf({0.5f, 0.5f, 0});
    tl::PixelImage before, after;
    ASSERT_TRUE(draw(before));
    EXPECT_TRUE(near(colour(before, left), {0, 0, 0}));
    EXPECT_TRUE(near(colour(before, right), {1, 1, 1}));
    // The left sample sits at u = 0.25; moved by 2.5 widths it lands on −2.25, which repeats to
    // 0.75 in the white half. The two whole widths also check that the texture repeats outside
    // 0..1.
    board->textureOffset = {-2.5f, 0}; // two and a half widths: the halves swap
    ASSERT_TRUE(draw(after));
    EXPECT_TRUE(near(colour(after, left), {1, 1, 1}));
    EXPECT_TRUE(near(colour(after, right), {0, 0, 0}));
}

TEST_F(RenderEffects, LightColourAndIntensityShadeLitSurfaces) {
    buildStage(false);
    tl::Light* sun = engine().find("Directional Light")->getComponent<tl::Light>();
    // Without ambient light the wall shows just what the lamps give it, so it can go fully black
    // once the sun is at zero.
    settings().ambientLight = glm::vec4(0.0f);
    addMesh("Wall", wall(4), tl::Material::make({1, 1, 1, 1}), {0, 0.5f, 0});
    const glm::ivec2 centre = pixelOf({0, 0.5f, 0});
    const glm::ivec2 edge = pixelOf({1.8f, 0.5f, 0});
    // Straight onto the wall, then dimmer and orange, then off with a red lamp near one edge.
    sun->transform().setEulerAngles({0, 0, 0});
    tl::PixelImage full, evening, night;
    ASSERT_TRUE(draw(full));
    EXPECT_TRUE(near(colour(full, centre), {1, 1, 1}, 0.03f));
    sun->color = {1, 0.8f, 0.5f, 1};
    sun->intensity = 0.5f;
    ASSERT_TRUE(draw(evening));
    // Colour times intensity on a white wall lit head-on: 0.5 × (1, 0.8, 0.5).
    EXPECT_TRUE(near(colour(evening, centre), {0.5f, 0.4f, 0.25f}, 0.03f));
    sun->intensity = 0;
    tl::GameObject* lamp = world.object("Lamp");
    lamp->transform().setPosition({1.8f, 0.5f, -0.5f});
    lamp->addComponent<tl::Light>([](tl::Light& l) {
        l.type = tl::Light::Type::Point;
        l.color = {1, 0, 0, 1};
        // The lamp hangs 0.5 m in front of the wall at x = 1.8. The spot checked at x = −1.8 is
        // more than 3.6 m away, beyond this range, and must stay black.
        l.range = 2.0f;
        l.intensity = 2.0f;
    });
    ASSERT_TRUE(draw(night));
    const glm::vec3 lit = colour(night, edge);
    EXPECT_GT(lit.r, 0.5f);
    EXPECT_LT(lit.g, 0.05f);
    EXPECT_TRUE(near(colour(night, pixelOf({-1.8f, 0.5f, 0})), {0, 0, 0}, 0.02f)) << "out of range";
}

/// The mean length, in pixels, of the vertical runs of pixels lighter than the sky.
float meanVerticalRun(const tl::PixelImage& p, glm::vec3 sky) {
    // A run is counted at its first light pixel, and the count restarts at the top of each column.
    // Runs of 3 and 5 pixels give 8 / 2 = 4; a picture without any gives 0 instead of dividing by
    // zero.
    int runs = 0, lightPixels = 0;
    for (int x = 0; x < p.width; ++x)
        for (int y = 0, run = 0; y < p.height; ++y) {
            // Red tells white particles from the sky best: the sky has 0.2 of it, so the limit is
            // 0.35.
            const bool light = colour(p, {x, y}).r > sky.r + 0.15f;
            run = light ? run + 1 : 0;
            runs += run == 1;
            lightPixels += light;
        }
    return runs ? static_cast<float>(lightPixels) / runs : 0.0f;
}

TEST_F(RenderEffects, RainDrawsStreaksAndSnowDrawsFlakes) {
    buildStage(false);
    struct Case {
        const char* name;
        tl::ParticleSystem::RenderMode mode;
        float speed, size;
    };
    // At 12 m/s a streakTime of 0.05 s spans 0.6 m of fall, twelve times the drop's size, while a
    // flake is 0.08 m across.
    const Case cases[] = {{"rain", tl::ParticleSystem::RenderMode::Streak, 12.0f, 0.05f},
                          {"snow", tl::ParticleSystem::RenderMode::Billboard, 1.0f, 0.08f}};
    float run[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        tl::GameObject* weather = world.object(c.name);
        weather->transform().setPosition({0, 1, 0});
        auto* ps = weather->addComponent<tl::ParticleSystem>([&](tl::ParticleSystem& p) {
            p.renderMode = c.mode;
            p.emissionRate = 200;
            p.lifetime = 2;
            p.startSpeed = c.speed;
            p.startSize = c.size;
            p.boxSize = {6, 2, 2};
            // Equal start and end colours keep a particle equally bright at every age, so the
            // brightness limit finds old and new ones alike.
            p.startColor = p.endColor = {1, 1, 1, 1};
            p.streakTime = 0.05f;
        });
        world.run(0.5);
        // Half a second at 200 a second gives about 100 births, and none has yet reached the 2 s
        // lifetime.
        ASSERT_GT(ps->particleCount(), 80);
        tl::PixelImage p;
        ASSERT_TRUE(draw(p));
        EXPECT_EQ(stats().particles, ps->particleCount());
        EXPECT_GT(pixelsDifferentFrom(p, glm::vec3(kSky), 0.1f), 150);
        run[i] = meanVerticalRun(p, glm::vec3(kSky));
        // Switched off so that the snow is drawn and counted without the rain.
        weather->setActive(false);
    }
    // Falling streaks are tall and thin on the screen; flakes are dots.
    EXPECT_GT(run[0], 6.0f);
    EXPECT_LT(run[1], 4.0f);
}

TEST_F(RenderEffects, TextMeshesWriteInTheWorldAndKeepTheirAnchor) {
    buildStage(false);
    tl::GameObject* board = world.object("SpeedBoard");
    board->transform().setPosition({0, 0.5f, 0});
    auto* text = board->addComponent<tl::TextMesh>([](tl::TextMesh& t) {
        t.text = "80";
        t.lineHeight = 1.5f;
        t.color = {1, 1, 0, 1};
        t.anchor = tl::TextMesh::Anchor::MiddleLeft;
    });
    tl::PixelImage p;
    ASSERT_TRUE(draw(p));
    // Yellow ink only right of the anchor, within the line's height.
    int ink = 0, misplaced = 0;
    const glm::ivec2 anchor = pixelOf({0, 0.5f, 0});
    // The 1.5 m line is centred on y = 0.5 and so spans −0.25 to 1.25; rows count downwards, so
    // the lower point has the larger row.
    const int lineRows = pixelOf({0, -0.25f, 0}).y - pixelOf({0, 1.25f, 0}).y;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const glm::vec3 c = colour(p, {x, y});
            // Letter edges blended with the sky hold too much blue to pass, so they count neither
            // as ink nor as misplaced.
            if (c.r > 0.8f && c.g > 0.8f && c.b < 0.3f) {
                ++ink;
                // One pixel of slack on each side absorbs the rounding of projected points to
                // whole pixels.
                if (x < anchor.x - 1 || std::abs(y - anchor.y) > lineRows / 2 + 1) ++misplaced;
            }
        }
    EXPECT_GT(ink, 100);
    EXPECT_EQ(misplaced, 0);
    text->text.clear();
    ASSERT_TRUE(draw(p));
    EXPECT_EQ(pixelsDifferentFrom(p, glm::vec3(kSky), 0.05f), 0);
}

TEST_F(RenderEffects, NoCameraDrawsBlackAndNoSkyDrawsTheClearColour) {
    buildStage(false);
    tl::Camera* camera = m_camera->getComponent<tl::Camera>();
    camera->clearColor = {0.9f, 0.1f, 0.5f, 1};
    settings().skybox = nullptr;
    tl::PixelImage p;
    ASSERT_TRUE(draw(p));
    EXPECT_EQ(pixelsDifferentFrom(p, {0.9f, 0.1f, 0.5f}, 0.01f), 0);
    // The clear colour is still set on the camera, but a disabled camera does not apply it, and
    // the picture falls back to black.
    camera->setEnabled(false);
    ASSERT_TRUE(draw(p));
    EXPECT_EQ(pixelsDifferentFrom(p, {0, 0, 0}, 0.01f), 0);
}

TEST_F(RenderEffects, ABrokenMeshIsSkippedWithOneErrorLine) {
    buildStage(false);
    auto broken = std::make_shared<tl::Mesh>(tl::MeshBuilder::box({1, 1, 1}));
    broken->name = "bent rail";
    // Index 1000 lies past the box's vertices; the two after it keep the count a multiple of
    // three, so the bad index is the one fault. The box's own triangles are sound, yet the mesh is
    // dropped as a whole.
    broken->indices.push_back(1000);
    broken->indices.push_back(0);
    broken->indices.push_back(1);
    addMesh("Rail", broken, {}, {0, 0.5f, 0});
    tl::PixelImage p;
    ASSERT_TRUE(draw(p));
    ASSERT_TRUE(draw(p));
    int errors = 0;
    // Matching the mesh's name leaves out unrelated errors in the same log.
    for (const tl::LogLine& line : engine().log().lines())
        if (line.level == tl::LogLevel::Error && line.text.find("bent rail") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 2) << "once for each attached drawing context, not once a frame";
    EXPECT_EQ(pixelsDifferentFrom(p, glm::vec3(kSky), 0.05f), 0);
}

} // namespace
