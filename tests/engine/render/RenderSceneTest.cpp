/*
 * Draws whole scenes offscreen and checks both the picture and the renderer's counters: sky,
 * meshes and canvas together, fog, culling, instancing, packed meshes and images. World objects
 * are checked at pixels projected through the stage's camera, canvas objects at pixels scaled from
 * layout units, which needs no camera. The counters describe the latest draw, so tests read them
 * straight after it and switch off the objects of one case before the next. Tests that skip
 * buildStage() have no camera and get a black background behind their images.
 */
#include "RenderFixture.h"

#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using testing_support::colour;
using testing_support::near;
using testing_support::RenderTest;

// Each call builds a new mesh, so objects meant to share one must hold the same pointer.
std::shared_ptr<tl::Mesh> cube(float side = 1.0f) {
    return std::make_shared<tl::Mesh>(tl::MeshBuilder::box({side, side, side}));
}

class RenderScene : public RenderTest {
  protected:
    // Made on first use, so scenes without images have no canvas. Later calls return the same one,
    // which makes its last child the image added last.
    tl::GameObject* canvas() {
        if (!m_canvas) {
            m_canvas = world.object("Canvas");
            m_canvas->addComponent<tl::Canvas>();
        }
        return m_canvas;
    }
    /// An image pinned at the canvas's bottom-left corner: position and size in canvas units
    /// of the 1280 × 800 layout (a quarter of that in the test's pixels).
    tl::Image* image(glm::vec2 at, glm::vec2 size, const std::string& sprite, glm::vec4 color) {
        tl::GameObject* o = world.object("Image", canvas());
        o->addComponent<tl::RectTransform>([&](tl::RectTransform& rt) {
            rt.place({0, 0}, at, size);
        });
        return o->addComponent<tl::Image>([&](tl::Image& i) {
            i.setSprite(sprite);
            i.setColor(color);
        });
    }
    // The layout's 1280 × 800 units cover 320 × 200 pixels, 4 units to a pixel, and rows count
    // down while canvas y counts up. Canvas (140, 100) becomes column 35, row 199 − 25 = 174. This
    // holds for pictures of the fixture's default size.
    static glm::ivec2 canvasPixel(glm::vec2 canvasUnits) {
        const glm::vec2 p = canvasUnits * 0.25f;
        return {static_cast<int>(p.x), kHeight - 1 - static_cast<int>(p.y)};
    }

    tl::GameObject* m_canvas = nullptr;
};

TEST_F(RenderScene, TinySceneShowsSkyBoxGroundImageAndText) {
    buildStage();
    addMesh("Box", cube(), tl::Material::make({0.1f, 0.8f, 0.1f, 1}), {0, 0.5f, 0});
    image({40, 40}, {200, 120}, "", {1, 0, 0, 1});
    tl::GameObject* label = world.object("Label", canvas());
    label->addComponent<tl::RectTransform>([](tl::RectTransform& rt) {
        rt.place({0.5f, 1}, {0, -40}, {800, 160});
    });
    label->addComponent<tl::Text>([](tl::Text& t) {
        t.setText("TRACKLIGHT");
        t.setFontSize(120);
        t.setAlignment(tl::Text::Alignment::MiddleCenter);
    });
    world.frames(1);
    tl::PixelImage p;
    ASSERT_TRUE(draw(p));
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);

    EXPECT_TRUE(near(colour(p, {20, 3}), glm::vec3(kSky))) << "sky";
    const glm::vec3 box = colour(p, pixelOf({0, 0.5f, 0}));
    // The box is shaded by the sun, so its exact colour is not known here; the test asks that
    // green clearly leads instead.
    EXPECT_GT(box.g, box.r + 0.3f) << "box";
    EXPECT_GT(box.g, box.b + 0.3f) << "box";
    const glm::vec3 ground = colour(p, pixelOf({3, 0, -3}));
    // Light scales red and blue of a grey surface nearly alike, while in the sky blue leads red by
    // 0.7. The next check rules out the sky itself.
    EXPECT_NEAR(ground.r, ground.b, 0.06f) << "grey ground";
    EXPECT_FALSE(near(ground, glm::vec3(kSky), 0.1f));
    // The red image covers canvas (40..240, 40..160), a quarter of that in pixels.
    EXPECT_TRUE(near(colour(p, canvasPixel({140, 100})), {1, 0, 0}, 0.02f)) << "red image";
    // The image ends at x = 240 and y = 160, so 280 and 190 lie just past its right and top edges.
    EXPECT_FALSE(near(colour(p, canvasPixel({280, 100})), {1, 0, 0}, 0.2f)) << "right of it";
    EXPECT_FALSE(near(colour(p, canvasPixel({140, 190})), {1, 0, 0}, 0.2f)) << "above it";
    // White letters in the label's band at the top, and none outside it.
    int white = 0, strayWhite = 0;
    // The label hangs 40 units below the top centre and measures 800 × 160, covering canvas x
    // 240..1040 and y 600..760. Divided by four and flipped, that is columns 60..260 and rows
    // 10..50, the band tested below.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (glm::all(glm::greaterThan(colour(p, {x, y}), glm::vec3(0.9f))))
                ++(y >= 10 && y < 50 && x > 60 && x < 260 ? white : strayWhite);
    EXPECT_GT(white, 150) << "text";
    EXPECT_EQ(strayWhite, 0);
    EXPECT_GT(stats().drawCalls, 3);
    EXPECT_GT(stats().uiDrawCalls, 0);
}

TEST_F(RenderScene, FogPullsDistantPixelsTowardsTheFogColour) {
    buildStage(false);
    addMesh("Near", cube(), tl::Material::make({0.1f, 0.8f, 0.1f, 1}), {0, 0.5f, 0});
    addMesh("Far", cube(30.0f), tl::Material::make({0.9f, 0.1f, 0.9f, 1}), {0, 5, 150});
    tl::PixelImage clear, fogged;
    ASSERT_TRUE(draw(clear));
    const glm::vec3 fogColour(0.95f, 0.85f, 0.3f);
    settings().fog = true;
    settings().fogColor = glm::vec4(fogColour, 1);
    settings().fogDensity = 0.03f;
    ASSERT_TRUE(draw(fogged));
    // The far cube is 30 m wide around z = 150, so its front face, the part that shows, is at z =
    // 135.
    const glm::ivec2 far = pixelOf({0, 5, 135}), nearBox = pixelOf({0, 0.5f, 0});
    // Makes sure the far pixel was not close to the fog's colour to begin with, or the next check
    // would prove nothing.
    EXPECT_GT(glm::length(colour(clear, far) - fogColour), 0.5f);
    EXPECT_TRUE(near(colour(fogged, far), fogColour, 0.05f)) << "150 m away: e^-4.5 of the box";
    // Six metres away the fog takes a sixth: the box is still plainly green.
    const glm::vec3 n = colour(fogged, nearBox);
    // At a density of 0.03, 6 m leave e^-0.18, about 0.84 of the box's own colour.
    EXPECT_GT(n.g, n.b + 0.2f);
    EXPECT_LT(glm::length(n - colour(clear, nearBox)),
              glm::length(colour(clear, nearBox) - fogColour));
}

TEST_F(RenderScene, CullingLeavesOutWhatTheCameraCannotSee) {
    buildStage(false);
    struct Case {
        const char* where;
        glm::vec3 at;
        bool visible;
    };
    const Case cases[] = {
        {"in front", {0, 0.5f, 0}, true},
        {"behind the camera", {0, 0.5f, -20}, false},
        {"far to the side", {60, 0.5f, 0}, false},
        {"beyond the far plane", {0, 0, 2500}, false},
        {"half in view at the edge", {4.2f, 0.5f, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // No material is given; the box must be counted all the same.
        tl::GameObject* o = addMesh("Box", cube(), {}, c.at);
        tl::PixelImage p;
        ASSERT_TRUE(draw(p));
        // Without the ground the box is the one mesh in the scene, so it is counted exactly once,
        // as visible or as culled.
        EXPECT_EQ(stats().visibleObjects, c.visible ? 1 : 0);
        EXPECT_EQ(stats().culledObjects, c.visible ? 0 : 1);
        // Otherwise this box would be counted again in the next case.
        o->setActive(false);
    }
    tl::PixelImage p;
    ASSERT_TRUE(draw(p));
    EXPECT_EQ(stats().visibleObjects + stats().culledObjects, 0)
        << "inactive objects are not drawn";
}

// The renderer keeps each renderer's placement between frames: whatever moves it afterwards
// (the object, a parent, a new parent, an edited or swapped mesh) must show where it is now.
TEST_F(RenderScene, WhatMovesAfterItWasDrawnIsCulledWhereItIsNow) {
    buildStage(false);
    struct Case {
        const char* how;
        std::function<void(tl::GameObject& box, tl::GameObject& holder)> moveOutOfView;
    };
    // Each case starts with the box 20 m ahead at z = 20, under a holder at the origin. It is
    // drawn once in view so that a placement is kept, then moved out of view by a different route.
    const Case cases[] = {
        {"the object moves",
         [](tl::GameObject& box, tl::GameObject&) {
             box.transform().setLocalPosition({0, 0.5f, -20});
         }},
        {"its parent moves",
         [](tl::GameObject&, tl::GameObject& holder) {
             holder.transform().setLocalPosition({60, 0, 0});
         }},
        {"its parent turns",
         [](tl::GameObject&, tl::GameObject& holder) {
             holder.transform().setLocalEulerAngles({0, 180, 0}); // the box to z = -20
         }},
        {"it changes parents",
         [this](tl::GameObject& box, tl::GameObject&) {
             tl::GameObject* away = world.object("Away");
             away->transform().setLocalPosition({0, 0, -30});
             // With false the box keeps its local position, so it ends at z = 20 − 30 = −10,
             // behind the camera at −6. Were its world position kept, it would stay in view and
             // the case would fail.
             box.transform().setParent(&away->transform(), false);
         }},
        {"its mesh is edited",
         [](tl::GameObject& box, tl::GameObject&) {
             tl::Mesh& mesh = *box.getComponent<tl::MeshRenderer>()->mesh;
             // The vertices move while the transform stays put: the box lands around z = −20, and
             // markChanged() is what makes the bounds follow.
             for (glm::vec3& p : mesh.positions)
                 p.z -= 40.0f;
             mesh.markChanged();
         }},
        {"its mesh is swapped",
         [](tl::GameObject& box, tl::GameObject&) {
             auto far = std::make_shared<tl::Mesh>(tl::MeshBuilder::box({1, 1, 1}));
             for (glm::vec3& p : far->positions)
                 p.x += 80.0f;
             // No transform changes and the renderer is not told, so the new pointer alone must
             // lead it to the new bounds, 80 m to the side.
             box.getComponent<tl::MeshRenderer>()->mesh = far;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        tl::GameObject* holder = world.object("Holder");
        tl::GameObject* box = addMesh("Box", cube(), {}, {0, 0.5f, 20});
        box->transform().setParent(&holder->transform(), false);
        tl::PixelImage p;
        ASSERT_TRUE(draw(p));
        ASSERT_EQ(stats().visibleObjects, 1);
        c.moveOutOfView(*box, *holder);
        ASSERT_TRUE(draw(p));
        EXPECT_EQ(stats().visibleObjects, 0);
        EXPECT_EQ(stats().culledObjects, 1);
        holder->setActive(false);
        // Needed as well as the holder, because the case that changes parents has taken the box
        // out from under it.
        box->setActive(false);
    }
}

TEST_F(RenderScene, CopiesOfOneMeshAndMaterialDrawAsOneInstancedCall) {
    buildStage(false);
    const auto mesh = cube(0.3f);
    const auto stone = tl::Material::make({0.6f, 0.6f, 0.6f, 1});
    // Forty columns 0.4 m apart, from x = −8 to 7.6, in 25 rows 0.5 m apart, from z = 10 to 22.
    // The whole field must be in view for the count of 1000 below; i / 40 is a whole-number
    // division that picks the row.
    for (int i = 0; i < 1000; ++i)
        addMesh("Sleeper", mesh, stone, {(i % 40 - 20) * 0.4f, 0, 10 + (i / 40) * 0.5f});
    tl::PixelImage p;
    ASSERT_TRUE(draw(p));
    const int oneMaterial = stats().drawCalls;
    EXPECT_EQ(stats().visibleObjects, 1000);
    EXPECT_LE(oneMaterial, 4) << "shadow map, sky and one instanced draw";
    // Twelve triangles to a box, counted for every copy though they share one call. It is a lower
    // bound, as other passes may add their own.
    EXPECT_GE(stats().triangles, 1000 * 12);

    // A second material is one more draw in the scene and one in the shadow map.
    const auto rust = tl::Material::make({0.6f, 0.3f, 0.1f, 1});
    // The mesh is the same as before, so the material alone splits the batch, and ten copies cost
    // no more calls than one.
    for (int i = 0; i < 10; ++i)
        addMesh("Rusty", mesh, rust, {i * 0.5f, 0, 8});
    ASSERT_TRUE(draw(p));
    EXPECT_EQ(stats().drawCalls, oneMaterial + 2);
}

// A finished mesh kept only in the form the GPU reads draws the same picture, from a new
// drawing context too (each picture here opens one), and keeps its bounds, counts, positions
// and indices; refilled and marked changed, it is its arrays again.
TEST_F(RenderScene, PackedMeshesDrawTheSameAndKeepWhatTheyAreAskedFor) {
    buildStage();
    auto coloured = std::make_shared<tl::Mesh>(tl::MeshBuilder::box({1.2f, 1.0f, 0.8f}));
    tl::MeshBuilder::paint(*coloured, {0.8f, 0.4f, 0.1f, 1.0f});
    // paint() has filled the colour array, which a plain box leaves empty. Recolouring every third
    // vertex makes colours vary within the mesh, so a packed form that mixed vertices up would
    // change the picture.
    for (std::size_t i = 0; i < coloured->colors.size(); i += 3)
        coloured->colors[i] = {0.1f, 0.7f, 0.3f, 1.0f};
    coloured->markChanged();
    addMesh("Box", coloured, tl::Material::make({1, 1, 1, 1}), {-1, 0.5f, 0});
    addMesh("Cube", cube(0.6f), tl::Material::make({0.3f, 0.3f, 0.9f, 1}), {1.2f, 0.3f, 0.5f});
    tl::PixelImage before;
    ASSERT_TRUE(draw(before));

    // A full copy taken before packing, since packing empties the arrays of the mesh itself and
    // leaves nothing to compare with.
    const tl::Mesh unpacked = *coloured;
    tl::packMeshes(world.scene());
    ASSERT_NE(coloured->packed(), nullptr);
    EXPECT_TRUE(coloured->positions.empty() && coloured->colors.empty() &&
                coloured->indices.empty());
    EXPECT_EQ(coloured->vertexCount(), unpacked.vertexCount());
    EXPECT_EQ(coloured->triangleCount(), unpacked.triangleCount());
    EXPECT_EQ(coloured->bounds().min, unpacked.bounds().min);
    EXPECT_EQ(coloured->bounds().max, unpacked.bounds().max);
    // Exact equality: what is read back from the packed form must be the original values, not
    // rounded ones.
    EXPECT_EQ(coloured->readPositions(), unpacked.positions);
    EXPECT_EQ(coloured->readIndices(), unpacked.indices);
    tl::PixelImage after;
    ASSERT_TRUE(draw(after));
    // Compared byte for byte, so packing may not shift any pixel by even one level.
    EXPECT_EQ(after.rgba, before.rgba);

    *coloured = tl::MeshBuilder::box({0.2f, 0.2f, 0.2f});
    coloured->markChanged();
    EXPECT_EQ(coloured->packed(), nullptr);
    EXPECT_EQ(coloured->vertexCount(), coloured->positions.size());
    // The new size of 0.2 and not the old 1.2, so no bounds of the packed mesh have survived.
    EXPECT_NEAR(coloured->bounds().size().x, 0.2f, 1e-6f);
}

TEST_F(RenderScene, ImagesDrawTheirSpriteOrAPlainRectangleInTheirColour) {
    struct Case {
        const char* sprite;
        glm::vec4 color;
        glm::vec3 middle;
    };
    // An empty name and an unknown one both give a plain rectangle in the image's colour. The
    // third has a picture of its own, and white as its colour leaves that picture untinted.
    const Case cases[] = {
        {"", {0, 0, 1, 1}, {0, 0, 1}},
        {"no_such_sprite", {1, 0.5f, 0, 1}, {1, 0.5f, 0}},
        {"limit_sign", {1, 1, 1, 1}, {1, 1, 1}},
    };
    // One canvas holds all three side by side, each 160 canvas units square.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        image({40.0f + 200.0f * i, 40}, {160, 160}, cases[i].sprite, cases[i].color);
    tl::PixelImage p;
    ASSERT_TRUE(draw(p));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].sprite);
        // Each image starts at x = 40 + 200 i and is 160 wide, so the centres are at 120, 320 and
        // 520, at a height of 120.
        const glm::vec2 centre(120.0f + 200.0f * i, 120);
        EXPECT_TRUE(near(colour(p, canvasPixel(centre)), cases[i].middle, 0.03f));
    }
    // The sign's ring is red and its corners show what is behind (black: no camera).
    const glm::vec3 ring = colour(p, canvasPixel({520 + 70, 120}));
    // The ring is sampled 70 units right of the sign's centre at 520, 10 units inside its edge.
    // The corner sample at (443, 43) is 3 units inside the image's corner at (440, 40), where the
    // sprite is transparent.
    EXPECT_GT(ring.r, 0.6f);
    EXPECT_LT(ring.g, 0.25f);
    EXPECT_TRUE(near(colour(p, canvasPixel({443, 43})), {0, 0, 0}, 0.05f));

    // The icons' pixels go once uploaded; a new drawing context paints them again.
    tl::PixelImage again;
    ASSERT_TRUE(draw(again));
    EXPECT_EQ(again.rgba, p.rgba);
}

TEST_F(RenderScene, FillAmountsCropImages) {
    struct Case {
        tl::Image::FillMethod method;
        float amount;
        glm::vec2 filled, empty; // fractions of the image
    };
    // Horizontal fills from the left, vertical from the bottom, radial clockwise from the top. A
    // radial 0.6 covers 216°: the point (0.4, 0.2) lies at about 198° and is filled, (0.25, 0.6)
    // at about 292° and is not. With None the amount is ignored, so its empty point lies outside
    // the image.
    const Case cases[] = {
        {tl::Image::FillMethod::Horizontal, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {tl::Image::FillMethod::Vertical, 0.3f, {0.5f, 0.15f}, {0.5f, 0.5f}},
        {tl::Image::FillMethod::Radial, 0.25f, {0.75f, 0.75f}, {0.25f, 0.75f}},
        {tl::Image::FillMethod::Radial, 0.6f, {0.4f, 0.2f}, {0.25f, 0.6f}},
        {tl::Image::FillMethod::None, 0.1f, {0.9f, 0.9f}, {-0.1f, 0.5f}},
    };
    int slot = 0;
    for (const Case& c : cases) {
        // Slots are 240 apart and images 200 wide, so the last one ends at 1200, within the 1280
        // of the layout. The 40 units between them hold the point at −0.1, 20 units left of its
        // image.
        const glm::vec2 at(40.0f + 240.0f * slot++, 200), size(200, 200);
        image(at, size, "", {0, 1, 0, 1})->setFillMethod(c.method);
        // The image just added is the canvas's last child.
        canvas()->children().back()->getComponent<tl::Image>()->setFillAmount(c.amount);
    }
    tl::PixelImage p;
    ASSERT_TRUE(draw(p, 320, 200));
    // Starts over so that the second loop works out the same corners as the first.
    slot = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(slot);
        const glm::vec2 at(40.0f + 240.0f * slot++, 200), size(200, 200);
        EXPECT_TRUE(near(colour(p, canvasPixel(at + c.filled * size)), {0, 1, 0}));
        EXPECT_TRUE(near(colour(p, canvasPixel(at + c.empty * size)), {0, 0, 0}));
    }
}

} // namespace
