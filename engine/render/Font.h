#pragma once
/// A TrueType font and its glyph atlas. Glyphs are baked on first use as signed distance
/// fields into one single-channel atlas, so text stays sharp at any size on screen or in the
/// world from one bake.
///
/// Units: the font's line height (ascent − descent + line gap) is 1, so a glyph quad scaled
/// by a text's line height in canvas units or metres is the glyph at that size.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

class Font {
  public:
    struct Glyph {
        /// The quad around the glyph, relative to the pen on the baseline (y up), in line
        /// heights; empty for blanks.
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        /// Its place in the atlas, 0..1 (v = 0 at the atlas's first row).
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
        /// How far the pen moves on, in line heights.
        float advance = 0.0f;
        /// Whether there is anything to draw (false for blanks, and when the atlas is full).
        bool visible = false;
    };

    /// The family every text of the game is drawn in (fonts-dejavu-core).
    static constexpr const char* kInterfaceFamily = "DejaVu Sans";

    /// The file of the font fontconfig picks for `family` (e.g. "DejaVu Sans"); empty, with the
    /// reason in `error`, when none is found.
    static std::string findFile(const std::string& family, std::string& error);
    /// Reads a TrueType file; null with the reason in `error` when it cannot be read or parsed.
    static std::unique_ptr<Font> load(const std::string& path, std::string& error);
    /// findFile then load.
    static std::unique_ptr<Font> loadFamily(const std::string& family, std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The glyph of a code point (the font's missing-glyph box for ones it lacks), baked into
    /// the atlas on first use.
    const Glyph& glyph(char32_t codepoint);
    /// Makes the distances of these code points' glyphs now (the costly part of a glyph's
    /// bake), so that their first use only places them in the atlas, in the order of use as
    /// ever: for a font loaded on a worker before the first frame needs its texts. Call it on
    /// the thread that has the font, like every other member.
    void bakeAhead(std::u32string_view codepoints);
    /// Whether the font has a glyph of its own for a code point (else the box is drawn).
    bool covers(char32_t codepoint) const;
    /// Extra advance between two code points, in line heights (negative pulls them together).
    float kerning(char32_t left, char32_t right) const;
    /// Distance from the top of a line to its baseline, in line heights.
    float baseline() const { return m_baseline; }

    /// The atlas: atlasSize() × atlasSize() bytes of distance (128 = on the outline).
    int atlasSize() const { return kAtlasSize; }
    const std::vector<std::uint8_t>& atlas() const { return m_atlas; }
    /// Grows each time a glyph is baked; the renderer re-uploads when it differs.
    std::uint64_t atlasVersion() const { return m_atlasVersion; }
    /// Set once a glyph did not fit any more.
    bool atlasFull() const { return m_atlasFull; }
    /// The distance, in atlas texels, that one step of 1/255 in the atlas stands for.
    static constexpr float kSdfTexelsPerStep = 5.0f / 128.0f;

  private:
    Font();
    bool place(int w, int h, int& x, int& y);

    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakePixels = 40.0f;
    static constexpr int kPadding = 5;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::unordered_map<char32_t, Glyph> m_glyphs;
    std::vector<std::uint8_t> m_atlas;
    std::uint64_t m_atlasVersion = 1;
    bool m_atlasFull = false;
    int m_shelfX = 0, m_shelfY = 0, m_shelfHeight = 0;
    float m_baseline = 0.8f;
    float m_unitsToLines = 0.0f; // font units to line heights
};

} // namespace tl
