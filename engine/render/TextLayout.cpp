/*
 * Turns UTF-8 text into glyph quads in three steps: the bytes become code points, the code points
 * are divided into index ranges, one per line, and a pen walks each range to place its glyphs.
 * Widths and pen positions are measured in units of one line height and scaled by `lineHeight`
 * when they become box coordinates. The placing loop must advance the pen exactly as `advanceOf`
 * measures, or right-aligned and centred lines would sit off their mark.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

#include "engine/render/Font.h"

namespace tl {

std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The leading byte's high bits tell how many continuation bytes follow; -1 marks a byte
        // that cannot start a sequence.
        int extra = b < 0x80           ? 0
                    : (b >> 5) == 0x6  ? 1
                    : (b >> 4) == 0xe  ? 2
                    : (b >> 3) == 0x1e ? 3
                                       : -1;
        // A sequence cut off by the end of the text counts as malformed too. One byte is skipped,
        // so decoding picks up again at the very next byte.
        if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the leading byte's payload bits: C3 A9 gives 0xC3 & 0x1f = 3, then (3 <<
        // 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? b : b & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xc0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3f);
        }
        if (!ok) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

namespace {

struct Line {
    std::size_t begin, end; // code points [begin, end)
    float width;
};

// Kerning counts between neighbours inside the range alone, so a line's width does not depend on
// what follows the break.
float advanceOf(Font& font, const std::vector<char32_t>& cps, std::size_t begin, std::size_t end) {
    float w = 0.0f;
    for (std::size_t i = begin; i < end; ++i) {
        w += font.glyph(cps[i]).advance;
        if (i + 1 < end) w += font.kerning(cps[i], cps[i + 1]);
    }
    return w;
}

std::vector<Line> breakLines(Font& font, const std::vector<char32_t>& cps, float wrap) {
    std::vector<Line> lines;
    std::size_t start = 0;
    // Running to `cps.size()` inclusive closes the last paragraph without a final '\n'; an empty
    // text therefore yields one empty line.
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != U'\n') continue;
        // One paragraph [start, i); break it greedily between words.
        std::size_t lineStart = start;
        while (true) {
            std::size_t lineEnd = i;
            if (wrap > 0.0f && advanceOf(font, cps, lineStart, i) > wrap) {
                std::size_t lastFit = lineStart;
                for (std::size_t k = lineStart; k < i; ++k)
                    if (cps[k] == U' ' && k > lineStart &&
                        advanceOf(font, cps, lineStart, k) <= wrap)
                        lastFit = k;
                if (lastFit == lineStart) { // the first word alone is too wide: keep it whole
                    lastFit = lineStart;
                    while (lastFit < i && cps[lastFit] != U' ')
                        ++lastFit;
                }
                lineEnd = lastFit;
            }
            lines.push_back({lineStart, lineEnd, advanceOf(font, cps, lineStart, lineEnd)});
            if (lineEnd >= i) break;
            lineStart = lineEnd;
            // The spaces at a break belong to neither line, and trailing spaces do not open
            // another one.
            while (lineStart < i && cps[lineStart] == U' ')
                ++lineStart;
            if (lineStart >= i) break;
        }
        start = i + 1;
    }
    return lines;
}

} // namespace

TextBlock layoutText(Font& font, std::string_view utf8, float lineHeight, const TextBox& box) {
    TextBlock block;
    // Written as a negation so that NaN is refused along with zero and negative heights, before
    // the division below.
    if (!(lineHeight > 0.0f)) return block;
    const std::vector<char32_t> cps = decodeUtf8(utf8);
    const float wrap = box.wrapWidth > 0.0f ? box.wrapWidth / lineHeight : 0.0f;
    const std::vector<Line> lines = breakLines(font, cps, wrap);
    block.lines = static_cast<int>(lines.size());
    float widest = 0.0f;
    for (const Line& l : lines)
        widest = std::max(widest, l.width);
    block.size = glm::vec2(widest * lineHeight, block.lines * lineHeight);

    // With a box 100 high, text 40 high and align.y = 1, the bottom is 60 and the top 100. With a
    // box size of 0 and 0.5, the text is centred on the point.
    const float bottom = box.min.y + (box.size.y - block.size.y) * box.align.y;
    const float top = bottom + block.size.y;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        const float left = box.min.x + (box.size.x - l.width * lineHeight) * box.align.x;
        const float baseline = top - (static_cast<float>(n) + font.baseline()) * lineHeight;
        float pen = 0.0f;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            const Font::Glyph& g = font.glyph(cps[i]);
            if (g.visible) {
                LaidGlyph q;
                q.min =
                    glm::vec2(left + (pen + g.min.x) * lineHeight, baseline + g.min.y * lineHeight);
                q.max =
                    glm::vec2(left + (pen + g.max.x) * lineHeight, baseline + g.max.y * lineHeight);
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                block.glyphs.push_back(q);
            }
            pen += g.advance;
            if (i + 1 < l.end) pen += font.kerning(cps[i], cps[i + 1]);
        }
    }
    return block;
}

} // namespace tl
