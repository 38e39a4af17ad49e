#pragma once
/// Lays out a UTF-8 text in a box: lines broken at '\n' and, with a wrap width, between
/// words; each line placed by the alignment; one quad per visible glyph.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace tl {

class Font;

struct LaidGlyph {
    glm::vec2 min{0.0f}, max{0.0f};     ///< box units, y up
    glm::vec2 uvMin{0.0f}, uvMax{0.0f}; ///< in the font atlas
};

struct TextBlock {
    std::vector<LaidGlyph> glyphs;
    /// The size of the laid text: its widest line by lines × line height.
    glm::vec2 size{0.0f};
    int lines = 0;
};

struct TextBox {
    /// The box's bottom-left corner and size; a size of 0 aligns the text on a point.
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};
    /// Fractions of the box the text hugs: x 0 left, 0.5 centred, 1 right; y 0 bottom, 1 top.
    glm::vec2 align{0.0f, 1.0f};
    /// Lines longer than this break between words (≤ 0: only at '\n'). A single word longer
    /// than the width stays whole.
    float wrapWidth = 0.0f;
};

/// `lineHeight` in box units (> 0). Bakes the glyphs it needs into the font's atlas.
TextBlock layoutText(Font& font, std::string_view utf8, float lineHeight, const TextBox& box);

/// The code points of a UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view utf8);

} // namespace tl
