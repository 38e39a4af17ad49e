/*
 * Checks text layout, UTF-8 decoding and glyph baking, using the DejaVu Sans family where a font
 * is needed. The layout fixture loads it once for the suite and skips its tests when it is
 * missing, while the baking test loads two fonts of its own and fails without them. Layout results
 * are compared with numbers worked out from the box and line height, and one test follows a
 * glyph's texture coordinates back into the atlas. Failed loads show as a null font and a filled
 * error string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace {

class TextLayout : public ::testing::Test {
  protected:
    // Runs once before the suite's first test. Glyphs baked by one test stay in the shared font's
    // atlas for the next, so no layout test may count on an empty atlas.
    static void SetUpTestSuite() {
        std::string error;
        s_font = tl::Font::loadFamily("DejaVu Sans", error);
        s_error = error;
    }
    // Frees the font as the suite ends instead of leaving it to static destruction.
    static void TearDownTestSuite() { s_font.reset(); }
    void SetUp() override {
        // Skipping here keeps the test body from running, which is why the bodies dereference
        // s_font without a check.
        if (!s_font) GTEST_SKIP() << "no interface font: " << s_error;
    }
    static std::unique_ptr<tl::Font> s_font;
    static std::string s_error;
};

std::unique_ptr<tl::Font> TextLayout::s_font;
std::string TextLayout::s_error;

// Packs the union of the glyph quads as low corner in x and y, high corner in z and w. A block
// without glyphs returns the inverted starting values, 1e9 and -1e9.
glm::vec4 extent(const tl::TextBlock& b) {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const tl::LaidGlyph& g : b.glyphs) {
        lo = glm::min(lo, g.min);
        hi = glm::max(hi, g.max);
    }
    return {lo, hi};
}

TEST_F(TextLayout, AlignsTheBlockInsideItsBox) {
    struct Case {
        glm::vec2 align;
        const char* name;
    };
    const tl::TextBox base{{100, 50}, {400, 200}, {0, 1}, 0};
    for (const Case c : {Case{{0, 1}, "upper left"}, Case{{0.5f, 0.5f}, "middle centre"},
                         Case{{1, 0}, "lower right"}}) {
        SCOPED_TRACE(c.name);
        tl::TextBox box = base;
        box.align = c.align;
        const tl::TextBlock b = tl::layoutText(*s_font, "Speed 80", 30.0f, box);
        ASSERT_EQ(b.glyphs.size(), 7u); // the blank draws nothing
        EXPECT_EQ(b.lines, 1);
        EXPECT_FLOAT_EQ(b.size.y, 30.0f);
        const glm::vec4 e = extent(b);
        // The alignment shares out the space the block leaves free. Vertically that is 200 - 30 =
        // 170, so align.y of 0, 0.5 and 1 puts the bottom of the line at 50, 135 and 220, with y
        // pointing up.
        const float left = 100 + (400 - b.size.x) * c.align.x;
        const float bottom = 50 + (200 - 30) * c.align.y;
        // Glyph quads carry a margin for the distance field, a sixth of the line at most.
        const float margin = 30.0f / 6.0f;
        EXPECT_NEAR(e.x, left, margin);
        EXPECT_GT(e.y, bottom - margin);
        EXPECT_LT(e.w, bottom + 30.0f + margin);
    }
}

TEST_F(TextLayout, BreaksAtNewLinesAndBetweenWordsToFitTheWidth) {
    tl::TextBox box{{0, 0}, {0, 0}, {0, 1}, 0};
    // The empty line between two breaks counts as well, which makes four.
    EXPECT_EQ(tl::layoutText(*s_font, "one\ntwo\n\nfour", 10.0f, box).lines, 4);
    // A wrap width of 0 sets no limit, so this is the width of the whole sentence on one line.
    const float wide = tl::layoutText(*s_font, "the next station is near", 20.0f, box).size.x;
    box.wrapWidth = wide * 0.7f; // "the next station" fits, "is near" goes on
    const tl::TextBlock wrapped = tl::layoutText(*s_font, "the next station is near", 20.0f, box);
    EXPECT_EQ(wrapped.lines, 2);
    EXPECT_LE(wrapped.size.x, box.wrapWidth);
    // A word longer than the width stays whole on its own line.
    box.wrapWidth = 5.0f;
    const tl::TextBlock narrow = tl::layoutText(*s_font, "Passengers", 20.0f, box);
    EXPECT_EQ(narrow.lines, 1);
    EXPECT_EQ(narrow.glyphs.size(), 10u);
}

TEST_F(TextLayout, GlyphsComeFromTheAtlasAndScaleWithTheLineHeight) {
    const tl::TextBox box{};
    const tl::TextBlock small = tl::layoutText(*s_font, "W", 10.0f, box);
    const tl::TextBlock big = tl::layoutText(*s_font, "W", 40.0f, box);
    ASSERT_EQ(small.glyphs.size(), 1u);
    const glm::vec2 s = small.glyphs[0].max - small.glyphs[0].min;
    const glm::vec2 b = big.glyphs[0].max - big.glyphs[0].min;
    // The quad's margin has to scale along with the glyph, or the ratio would miss 40 / 10 = 4.
    EXPECT_NEAR(b.x / s.x, 4.0f, 1e-3f);
    const tl::LaidGlyph& g = big.glyphs[0];
    EXPECT_GT(g.uvMax.x, g.uvMin.x);
    EXPECT_GT(g.uvMin.y, g.uvMax.y); // atlas rows run down, quads up
    // The glyph's middle is inside the outline: distance above the edge value.
    const int ax = static_cast<int>((g.uvMin.x + g.uvMax.x) * 0.5f * s_font->atlasSize());
    const int ay = static_cast<int>((g.uvMin.y + g.uvMax.y) * 0.5f * s_font->atlasSize());
    int inside = 0;
    // Tries 40 texels along the row, since the exact middle of a W can fall between its strokes.
    // One above 128 is enough.
    for (int x = ax - 20; x < ax + 20; ++x)
        inside += s_font->atlas()[ay * s_font->atlasSize() + x] > 128;
    EXPECT_GT(inside, 0);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(tl::decodeUtf8("A\xc3\xa9\xe2\x82\xac"), (std::vector<char32_t>{U'A', U'é', U'€'}));
    // The literal is split because a hex escape takes in every hex digit that follows, so the b
    // would otherwise become part of it.
    EXPECT_EQ(tl::decodeUtf8("a\xff"
                             "b"),
              (std::vector<char32_t>{U'a', 0xfffd, U'b'}));
    // A sequence cut short yields one replacement character per byte, not one for the whole.
    EXPECT_EQ(tl::decodeUtf8("\xe2\x82"), (std::vector<char32_t>{0xfffd, 0xfffd}));
}

TEST(FontFiles, GlyphsBakedAheadAreTheGlyphsBakedOnFirstUse) {
    // Baked ahead or not, glyphs land in the atlas in the order of their first use, with the
    // same distances: the same atlas and quads, for blanks, the box of a missing glyph and a
    // glyph first asked for twice over.
    std::string error;
    // Two separate fonts, so that neither sees glyphs the other has baked.
    std::unique_ptr<tl::Font> plain = tl::Font::loadFamily("DejaVu Sans", error);
    std::unique_ptr<tl::Font> ahead = tl::Font::loadFamily("DejaVu Sans", error);
    ASSERT_TRUE(plain && ahead) << error;
    // The order differs on purpose from the order of use below, which starts with a W that is not
    // baked ahead. Placing glyphs in the atlas at baking time would therefore give other
    // coordinates.
    ahead->bakeAhead(U"gA b\U0010FFFD");
    ahead->bakeAhead(U"A");
    for (const char32_t c : std::u32string(U"Wb Ag\U0010FFFDA\u00e9")) {
        const tl::Font::Glyph& p = plain->glyph(c);
        const tl::Font::Glyph& a = ahead->glyph(c);
        EXPECT_EQ(a.min, p.min);
        EXPECT_EQ(a.max, p.max);
        EXPECT_EQ(a.uvMin, p.uvMin);
        EXPECT_EQ(a.uvMax, p.uvMax);
        EXPECT_EQ(a.advance, p.advance);
        EXPECT_EQ(a.visible, p.visible);
    }
    EXPECT_EQ(ahead->atlas(), plain->atlas());
    EXPECT_EQ(ahead->atlasVersion(), plain->atlasVersion());
}

TEST(FontFiles, MissingFamiliesAndFilesAreReportedNotThrown) {
    std::string error;
    EXPECT_EQ(tl::Font::load("/no/such/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/no/such/font.ttf"), std::string::npos);
    const std::filesystem::path junk =
        std::filesystem::temp_directory_path() /
        ("tracklight-not-a-font-" + std::to_string(::getpid()) + ".ttf");
    std::ofstream(junk) << "this is not a font";
    // Cleared so that the next check cannot be met by the message of the first failure.
    error.clear();
    EXPECT_EQ(tl::Font::load(junk.string(), error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
    std::filesystem::remove(junk);
}

} // namespace
