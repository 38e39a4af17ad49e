/*
 * Checks the sprite atlas by reading painted pixels back through its own accessors, with no
 * graphics context set up. Some tests count solid pixels or sample chosen points, and one compares
 * the whole buffer before a release with the one after a repaint. Sprites are looked up by name,
 * and the pointers are used only while the test's atlas is alive.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteAtlas.h"

namespace {

// Pixels with an alpha of 128 or less, such as soft edges, do not count as ink.
int inkedPixels(const tl::SpriteAtlas& atlas, const tl::Sprite& s) {
    int inked = 0;
    for (int y = 0; y < static_cast<int>(s.pixelSize.y); ++y)
        for (int x = 0; x < static_cast<int>(s.pixelSize.x); ++x)
            if (atlas.pixel(s, x, y).a > 128) ++inked;
    return inked;
}

TEST(SpriteAtlas, PaintsTheSamePixelsAgainAfterLettingThemGo) {
    tl::SpriteAtlas atlas;
    // Held as a copy, so the last comparison still has the first painting whatever releasePixels
    // does to the buffer.
    const std::vector<std::uint8_t> painted = atlas.texture().pixels();
    const tl::Sprite* star = atlas.find("star");
    ASSERT_NE(star, nullptr);
    // The pointer must stay valid across the repaint, so the old texture coordinates are copied
    // for comparison with what it shows later.
    const tl::Sprite placed = *star;
    atlas.releasePixels();
    EXPECT_FALSE(atlas.hasPixels());
    EXPECT_EQ(atlas.texture().pixels().size(), 4u);
    // Reading a pixel while the buffer is released must give transparent black rather than index
    // the shrunken buffer.
    EXPECT_EQ(atlas.pixel(*star, 64, 64), glm::u8vec4(0));
    atlas.repaint();
    EXPECT_TRUE(atlas.hasPixels());
    EXPECT_EQ(atlas.texture().pixels(), painted);
    EXPECT_EQ(atlas.find("star"), star);
    EXPECT_EQ(star->uvMin, placed.uvMin);
    EXPECT_EQ(star->uvMax, placed.uvMax);
}

TEST(SpriteAtlas, DrawsEveryIconTheInterfaceNames) {
    const tl::SpriteAtlas atlas;
    const char* names[] = {
        "panel",      "button",       "limit_sign",  "pause",         "cam_view_0", "cam_view_1",
        "cam_view_2", "cam_view_3",   "cam_view_4",  "horn",          "brake",      "door_open",
        "door_close", "slider_track", "slider_fill", "slider_handle", "arrow_left", "arrow_right",
        "star",       "star_empty",   "lock",        "coin",          "close"};
    // Filled in the order of names. The camera comparison below relies on cam_view_0 to cam_view_4
    // being entries 4 to 8, so a name added before them shifts its range.
    std::vector<int> ink;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const tl::Sprite* s = atlas.find(name);
        ASSERT_NE(s, nullptr);
        const int inked = inkedPixels(atlas, *s);
        const int area = static_cast<int>(s->pixelSize.x * s->pixelSize.y);
        // Something is drawn, and it is a shape rather than a filled square.
        EXPECT_GT(inked, area / 20);
        // Searching with rfind from position 0 matches only a prefix, which exempts all slider
        // parts along with the panel and button, as they may fill their rectangle. For the others,
        // a 128 by 128 sprite would need more than 819 and fewer than 14745 solid pixels.
        if (std::string(name) != "panel" && std::string(name) != "button" &&
            std::string(name).rfind("slider_", 0) != 0) {
            EXPECT_LT(inked, area * 9 / 10);
        }
        ink.push_back(inked);
    }
    // The five camera icons are five different drawings.
    for (int a = 4; a < 9; ++a)
        for (int b = a + 1; b < 9; ++b)
            EXPECT_NE(ink[a], ink[b]) << names[a] << " vs " << names[b];
    EXPECT_EQ(atlas.find("no_such_icon"), nullptr);
    EXPECT_EQ(atlas.find(""), nullptr);
}

TEST(SpriteAtlas, SpeedLimitSignIsAWhiteDiscInARedRing) {
    const tl::SpriteAtlas atlas;
    const tl::Sprite& s = *atlas.find("limit_sign");
    const glm::u8vec4 centre = atlas.pixel(s, 64, 64);
    EXPECT_GT(centre.r, 240);
    EXPECT_GT(centre.g, 240);
    EXPECT_GT(centre.b, 240);
    // Samples 52 pixels to the right of the centre, at (116, 64), where the ring must be red.
    const glm::u8vec4 ring = atlas.pixel(s, 64 + 52, 64);
    EXPECT_GT(ring.r, 180);
    EXPECT_LT(ring.g, 60);
    EXPECT_LT(ring.b, 60);
    EXPECT_EQ(atlas.pixel(s, 0, 0).a, 0); // the corners stay clear
}

TEST(SpriteAtlas, StretchableSpritesCarryBordersAndOthersNone) {
    const tl::SpriteAtlas atlas;
    for (const char* name : {"panel", "button", "slider_track", "slider_fill"}) {
        const tl::Sprite& s = *atlas.find(name);
        EXPECT_TRUE(s.sliced()) << name;
        // Components x and z are the borders across the width, y and w those across the height.
        // Together they may not exceed the sprite, or the slices would overlap.
        EXPECT_LE(s.border.x + s.border.z, s.pixelSize.x) << name;
        EXPECT_LE(s.border.y + s.border.w, s.pixelSize.y) << name;
    }
    EXPECT_FALSE(atlas.find("coin")->sliced());
    const tl::Sprite& white = atlas.white();
    EXPECT_EQ(atlas.pixel(white, 0, 0), glm::u8vec4(255));
    EXPECT_EQ(atlas.pixel(white, 7, 7), glm::u8vec4(255));
}

} // namespace
