/*
 * Turns a font family or file into glyph quads that sample one shared distance-field atlas.
 * Fontconfig resolves a family to a path, stb_truetype parses the file's bytes, and a font comes
 * into being only through load, which fixes the scales the other methods use. The first request
 * for a code point takes its distances from those made ahead or computes them, finds room on a
 * shelf, copies the rows into the atlas and caches the result. Later requests only read that
 * cache.
 */
#include "engine/render/Font.h"

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace tl {

// The stb font info keeps pointers into data, so the bytes must stay unchanged and in place for as
// long as the font is used.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float bakeScale = 1.0f; // font units to pixels in the atlas

    // A glyph's distances as stb makes them, before they have a place in the atlas.
    struct Distances {
        int width = 0, height = 0, xoff = 0, yoff = 0;
        std::vector<unsigned char> bytes; // empty for blanks
    };
    // Made ahead (bakeAhead), each taken out when its glyph is first placed.
    std::unordered_map<char32_t, Distances> ahead;

    // Copies stb's bitmap so that it can be freed here. The outline has the value 128 and each
    // texel away from it changes that by 128 / 5 = 25.6, so the value reaches 0 at the edge of the
    // padding, five texels outside. kSdfTexelsPerStep is the inverse of this slope and must change
    // with it.
    Distances distancesOf(int index) const {
        Distances d;
        unsigned char* sdf =
            stbtt_GetGlyphSDF(&info, bakeScale, index, kPadding, 128, 128.0f / kPadding, &d.width,
                              &d.height, &d.xoff, &d.yoff);
        if (sdf && d.width > 0 && d.height > 0)
            d.bytes.assign(sdf, sdf + static_cast<std::size_t>(d.width) * d.height);
        if (sdf) stbtt_FreeSDF(sdf, nullptr);
        return d;
    }
};

// Distance 0 means far outside an outline, so unused atlas space and the gaps between glyphs read
// as empty.
Font::Font() : m_impl(std::make_unique<Impl>()), m_atlas(kAtlasSize * kAtlasSize, 0) {}
Font::~Font() = default;

// Loads a configuration for this call alone and destroys it at the end, after the match and the
// pattern. The path is copied into a std::string because fontconfig's own string belongs to the
// match.
std::string Font::findFile(const std::string& family, std::string& error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "fontconfig could not load its configuration";
        return {};
    }
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern) {
        // Matching needs both substitutions first: they apply the configured rules and fill in the
        // properties the name left open.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            FcChar8* matchedFamily = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            // fontconfig always answers with something; a different family is a miss when the
            // game asked for one by name, because its metrics would differ.
            if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                matchedFamily &&
                std::strncmp(reinterpret_cast<const char*>(matchedFamily), family.c_str(),
                             family.size()) != 0)
                file.clear();
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    // An unparsable name, no match and a match of another family all end here with the same
    // message.
    if (file.empty())
        error = "no font of the family \"" + family + "\" is installed (fonts-dejavu-core)";
    return file;
}

std::unique_ptr<Font> Font::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the font file " + path;
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    Impl& impl = *font->m_impl;
    impl.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(impl.data.data(), 0);
    if (impl.data.empty() || offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
        error = "the font file " + path + " is not a TrueType font";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl.info, &ascent, &descent, &gap);
    // stb gives the descent as a negative number, so subtracting it adds the part below the
    // baseline.
    const float line = static_cast<float>(ascent - descent + gap);
    if (line <= 0.0f) {
        error = "the font file " + path + " has no line height";
        return nullptr;
    }
    font->m_unitsToLines = 1.0f / line;
    // Half the gap goes above the ascent: with ascent 800, descent -200 and gap 100 the line is
    // 1100 units and the baseline lies 850 / 1100, about 0.77, from its top.
    font->m_baseline = (0.5f * gap + ascent) / line;
    // This scale fits ascent minus descent, without the gap, into kBakePixels, so it is not simply
    // m_unitsToLines times the bake size.
    impl.bakeScale = stbtt_ScaleForPixelHeight(&impl.info, kBakePixels);
    return font;
}

std::unique_ptr<Font> Font::loadFamily(const std::string& family, std::string& error) {
    const std::string file = findFile(family, error);
    return file.empty() ? nullptr : load(file, error);
}

// Index 0 is the missing-glyph box in a TrueType font.
bool Font::covers(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codepoint)) != 0;
}

// Fills shelves from left to right, each as high as its tallest glyph, with one texel kept free
// around glyphs so that filtering does not mix neighbours. A first glyph 20 wide and 30 high lands
// at (1, 1), the next at x = 22, and the following shelf starts its glyphs at y = 32. On false, x
// and y are left as they were.
bool Font::place(int w, int h, int& x, int& y) {
    if (w + 1 > kAtlasSize || h + 1 > kAtlasSize) return false;
    if (m_shelfX + w + 1 > kAtlasSize) {
        m_shelfX = 0;
        m_shelfY += m_shelfHeight + 1;
        m_shelfHeight = 0;
    }
    if (m_shelfY + h + 1 > kAtlasSize) return false;
    x = m_shelfX + 1;
    y = m_shelfY + 1;
    m_shelfX += w + 1;
    m_shelfHeight = std::max(m_shelfHeight, h);
    return true;
}

// Skips code points already placed or already made, so repeats in the text cost only a lookup. The
// atlas and its version stay untouched.
void Font::bakeAhead(std::u32string_view codepoints) {
    Impl& impl = *m_impl;
    for (const char32_t c : codepoints)
        if (!m_glyphs.contains(c) && !impl.ahead.contains(c))
            impl.ahead.emplace(
                c, impl.distancesOf(stbtt_FindGlyphIndex(&impl.info, static_cast<int>(c))));
}

// The returned reference stays valid as the cache grows, because an unordered_map does not move
// its elements. A glyph that found no room is cached as invisible too and is not tried again.
const Font::Glyph& Font::glyph(char32_t codepoint) {
    if (auto it = m_glyphs.find(codepoint); it != m_glyphs.end()) return it->second;
    Impl& impl = *m_impl;
    const int index = stbtt_FindGlyphIndex(&impl.info, static_cast<int>(codepoint));
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&impl.info, index, &advance, &bearing);
    // Set before any placing, so blanks and glyphs without room still move the pen.
    g.advance = advance * m_unitsToLines;
    Impl::Distances d;
    if (auto made = impl.ahead.find(codepoint); made != impl.ahead.end()) {
        // Once placed, the distances live in the atlas, so the copy made ahead is given up.
        d = std::move(made->second);
        impl.ahead.erase(made);
    } else {
        d = impl.distancesOf(index);
    }
    const int w = d.width, h = d.height;
    int ax = 0, ay = 0;
    if (!d.bytes.empty() && place(w, h, ax, ay)) {
        for (int row = 0; row < h; ++row)
            std::memcpy(&m_atlas[static_cast<std::size_t>(ay + row) * kAtlasSize + ax],
                        d.bytes.data() + static_cast<std::size_t>(row) * w, w);
        ++m_atlasVersion;
        // Bitmap rows run downwards from the glyph's top; the quad's y runs up.
        const float toLines = 1.0f / (impl.bakeScale / m_unitsToLines);
        // toLines goes from atlas pixels back to font units and on to line heights. With yoff -30
        // and h 32 the quad runs from 2 pixels below the baseline to 30 above.
        g.min = glm::vec2(d.xoff, -(d.yoff + h)) * toLines;
        g.max = glm::vec2(d.xoff + w, -d.yoff) * toLines;
        const float atlas = static_cast<float>(kAtlasSize);
        // The quad's lower edge takes the bitmap's last row, hence ay + h in uvMin and ay in
        // uvMax.
        g.uvMin = glm::vec2(ax, ay + h) / atlas;
        g.uvMax = glm::vec2(ax + w, ay) / atlas;
        g.visible = true;
    } else if (!d.bytes.empty()) {
        m_atlasFull = true;
    }
    return m_glyphs.emplace(codepoint, g).first->second;
}

float Font::kerning(char32_t left, char32_t right) const {
    return stbtt_GetCodepointKernAdvance(&m_impl->info, static_cast<int>(left),
                                         static_cast<int>(right)) *
           m_unitsToLines;
}

} // namespace tl
