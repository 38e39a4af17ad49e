/*
 * Checks how a canvas turns screen pixels into layout units and how anchors, pivot, position and
 * size place a rectangle inside its parent. Each test builds a UI world, adds elements through its
 * helpers, changes a setting or the screen size and compares the resulting screen rectangle with
 * pixels worked out by hand. Screen coordinates have their origin at the bottom left, with y going
 * up. A new screen size is followed by a frame before the rectangle is read, while changes made
 * directly on an element are read straight away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "UiFixture.h"

using testing_support::UiWorld;

namespace {

// Compares to a thousandth of a pixel, since scaling and blending leave rounding in the last
// digits. The text names the case, because a failure is reported at the lines in here and not at
// the caller.
void expectRect(const tl::Rect& actual, glm::vec2 min, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f) << what;
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f) << what;
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f) << what;
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f) << what;
}

struct ScaleCase {
    int width, height;
    // 0 follows the width, 1 follows the height, and values between blend the two ratios.
    float match;
    float scale;
};

} // namespace

TEST(CanvasScale, ScalesFromTheReferenceResolutionByWidthHeightOrABlend) {
    // The reference is 1280 x 800. At 1920 x 800 the ratios are 1.5 and 1, and an even blend gives
    // sqrt(1.5), about 1.22, not the average 1.25: the blend multiplies the ratios, so a doubled
    // and a halved side would cancel out.
    const ScaleCase cases[] = {
        {1280, 800, 0.0f, 1.0f},           {1280, 800, 1.0f, 1.0f},
        {2560, 1600, 0.5f, 2.0f},          {1920, 800, 0.0f, 1.5f},
        {1920, 800, 1.0f, 1.0f},           {1920, 800, 0.5f, std::sqrt(1.5f)},
        {640, 800, 0.5f, std::sqrt(0.5f)},
    };
    for (const ScaleCase& c : cases) {
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 " match " + std::to_string(c.match);
        UiWorld w(c.width, c.height);
        w.canvas->setMatchWidthOrHeight(c.match);
        EXPECT_NEAR(w.canvas->scaleFactor(), c.scale, 1e-5f) << what;
        // The canvas size is in layout units, so multiplied by the scale it has to give back the
        // screen. At 2560 x 1600 that is 1280 units at scale 2.
        EXPECT_NEAR(w.canvas->size().x * c.scale, static_cast<float>(c.width), 1e-2f) << what;
        // A 100-unit square pinned in the top-right corner sits in the screen's corner.
        tl::GameObject* corner = w.element("Corner", nullptr, {1, 1}, {0, 0}, {100, 100});
        // Layout units become pixels through the scale: at scale 2 the square is 200 pixels wide
        // and starts at (2360, 1400).
        const float side = 100.0f * c.scale;
        expectRect(corner->getComponent<tl::RectTransform>()->screenRect(),
                   {static_cast<float>(c.width) - side, static_cast<float>(c.height) - side},
                   {side, side}, what);
    }
}

TEST(CanvasScale, ConstantPixelSizeAndBadSettings) {
    UiWorld w(1920, 1080);
    // In this mode the resolution no longer matters: the factor is 1 on a screen where the
    // reference would give another value.
    w.canvas->setScaleMode(tl::Canvas::ScaleMode::ConstantPixelSize);
    EXPECT_FLOAT_EQ(w.canvas->scaleFactor(), 1.0f);
    w.canvas->setConstantScaleFactor(2.0f);
    // With a factor of 2 the canvas holds half as many units as the screen has pixels: 1920 / 2
    // and 1080 / 2.
    EXPECT_EQ(w.canvas->size(), glm::vec2(960, 540));
    EXPECT_THROW(w.canvas->setConstantScaleFactor(0.0f), std::invalid_argument);
    EXPECT_THROW(w.canvas->setReferenceResolution({0, 800}), std::invalid_argument);
    EXPECT_FLOAT_EQ(w.canvas->scaleFactor(), 2.0f) << "a rejected setting changes nothing";
}

TEST(RectLayout, AnchorsPivotPositionAndSizePlaceAChildInItsParent) {
    struct Case {
        const char* what;
        // The anchors are fractions of the parent. The size is the span between them plus
        // sizeDelta, so sizeDelta is the full size when both anchors coincide and a difference
        // from the parent when they stretch.
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, size; // expected screen rectangle
    };
    // The parent is 400 x 200 in the middle of a 1280 x 800 screen: (440, 300) to (840, 500).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {590, 375},
         {100, 50}},
        {"bottom-left corner, offset",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {30, 40},
         {450, 320},
         {30, 40}},
        {"top-right pivot at the top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {0, 0},
         {50, 50},
         {790, 450},
         {50, 50}},
        {"stretched, inset 10",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {450, 310},
         {380, 180}},
        {"stretched across, pivot at its bottom",
         {0, 0.5f},
         {1, 0.5f},
         {0.5f, 0},
         {0, 5},
         {0, 30},
         {440, 405},
         {400, 30}},
    };
    // Taking "stretched, inset 10": the size is 400 - 20 by 200 - 20, centred on (640, 400), so it
    // starts at (450, 310). For "stretched across" the anchor line is at y = 400, and the offset
    // of 5 puts the bottom pivot at 405.
    for (const Case& c : cases) {
        UiWorld w;
        tl::GameObject* parent = w.box("Parent", {0, 0}, {400, 200});
        tl::GameObject* child = w.object("Child", parent);
        auto* rt = child->addComponent<tl::RectTransform>([&](tl::RectTransform& r) {
            r.setAnchors(c.anchorMin, c.anchorMax);
            r.setPivot(c.pivot);
            r.setAnchoredPosition(c.position);
            r.setSizeDelta(c.sizeDelta);
        });
        expectRect(rt->screenRect(), c.min, c.size, c.what);
        const glm::vec3 pivotPixels = child->transform().position();
        EXPECT_NEAR(pivotPixels.x, c.min.x + c.pivot.x * c.size.x, 1e-3f)
            << c.what << ": world position is the pivot";
        EXPECT_NEAR(pivotPixels.y, c.min.y + c.pivot.y * c.size.y, 1e-3f) << c.what;
    }
}

TEST(RectLayout, FollowsTheScreenAndTransformMovesAndScales) {
    UiWorld w;
    tl::GameObject* bar =
        w.element("Bar", nullptr, {1, 0}, {-20, 20}, {100, 40}); // bottom-right corner
    auto* rt = bar->getComponent<tl::RectTransform>();
    // The offset runs from the bottom-right corner to the element's own bottom-right: 1280 - 20 =
    // 1260 is the right edge, and 100 less is 1160.
    expectRect(rt->screenRect(), {1160, 20}, {100, 40}, "at 1280 x 800");

    // Game code moving the object by its world position (a knob following a finger) moves the
    // element, and the move survives a change of screen size as an offset from the anchor.
    bar->transform().setPosition(glm::vec3(1100, 50, 0));
    // The pivot now stands at x = 1100, which is 180 left of the anchor at 1280. The scale is 1
    // here, so pixels and units agree.
    EXPECT_NEAR(rt->anchoredPosition().x, -180.0f, 1e-3f);
    EXPECT_NEAR(rt->anchoredPosition().y, 50.0f, 1e-3f);
    // The scale becomes 2, so the stored offset (-180, 50) puts the pivot at (2560 - 360, 100) =
    // (2200, 100).
    w.input().setScreenSize(2560, 1600);
    w.frames(1);
    expectRect(rt->screenRect(), {2560 - 360 - 200, 100}, {200, 80}, "at 2560 x 1600");

    // A scale tween on the Transform scales around the pivot.
    bar->transform().setLocalScale(glm::vec3(0.5f, 0.5f, 1.0f));
    // The pivot at (2200, 100) stays fixed while the width shrinks from 200 to 100 pixels, so the
    // left edge moves from 2000 to 2100.
    expectRect(rt->screenRect(), {2100, 100}, {100, 40}, "half scale");
    EXPECT_TRUE(rt->containsScreenPoint({2150, 110}));
    // This point lay inside the element before it was scaled, so the hit test has to use the
    // scaled rectangle.
    EXPECT_FALSE(rt->containsScreenPoint({2050, 110}));
    bar->transform().setLocalScale(glm::vec3(0.0f));
    EXPECT_FALSE(rt->containsScreenPoint({2190, 110})) << "a collapsed element contains nothing";
}

TEST(RectLayout, NonFiniteValuesAreRejected) {
    UiWorld w;
    auto* rt = w.box("Box", {0, 0}, {10, 10})->getComponent<tl::RectTransform>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // One bad coordinate is enough to refuse the whole pair, and the refusal comes before anything
    // is stored, as the rectangle below shows.
    EXPECT_THROW(rt->setAnchoredPosition({nan, 0}), std::invalid_argument);
    EXPECT_THROW(rt->setSizeDelta({0, nan}), std::invalid_argument);
    expectRect(rt->screenRect(), {635, 395}, {10, 10}, "unchanged");
}

TEST(RectLayout, SettingWhatIsAlreadyThereKeepsTheLayoutAndAChangeMovesTheChildren) {
    UiWorld w;
    tl::GameObject* board = w.box("Board", {0, 0}, {200, 100});
    tl::GameObject* row = w.element("Row", board, {0, 1}, {10, -10}, {50, 20}); // top-left
    auto* boardRect = board->getComponent<tl::RectTransform>();
    auto* rowRect = row->getComponent<tl::RectTransform>();
    w.frames(1);
    // Taken after a frame, so that the layout caused by building the elements is already counted.
    const std::uint64_t kept = w.ui().layoutGeneration();
    // This and the next three calls pass the values the elements already have. Code that sets them
    // every frame therefore costs no new layout.
    boardRect->setSizeDelta({200, 100});
    boardRect->setAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    boardRect->setPivot(glm::vec2(0.5f));
    rowRect->setAnchoredPosition({10, -10});
    EXPECT_EQ(w.ui().layoutGeneration(), kept) << "nothing changed, nothing to lay out";
    w.frames(1);
    EXPECT_EQ(w.ui().layoutGeneration(), kept);

    boardRect->setSizeDelta({200, 160});
    // The count moves as soon as the setter has run, before the next frame.
    EXPECT_NE(w.ui().layoutGeneration(), kept);
    w.frames(1);
    // The board grows about its centre, so its top rises from 450 to 480. The row hangs 10 below
    // the top and is 20 high, which puts its lower edge at 450.
    expectRect(rowRect->screenRect(), {540 + 10, 480 - 10 - 20}, {50, 20}, "the taller board");
}
