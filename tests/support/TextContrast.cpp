/*
 * Measures how well each visible text stands out from what is really drawn behind it. The
 * interface is rendered twice, once as it is and once with every text fully transparent, and the
 * pixels that differ inside a text's rectangle are taken as its glyphs. Their luminance in the two
 * pictures gives a contrast ratio per text. Texts that are transparent, blank or covered by a
 * later image are left out.
 */
#include "support/TextContrast.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Screenshot.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PopUpQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"

namespace testing_support {

namespace {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 800;
// Below this change between the two pictures (0..255, any channel) a pixel is not the text's.
constexpr int kGlyphThreshold = 12;

// Undoes the sRGB transfer curve for one channel in 0..1, as luminance has to be summed from
// linear light.
double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminanceAt(const tl::PixelImage& image, int x, int y) {
    const glm::u8vec4 p = image.at(x, y);
    return relativeLuminance(p.r / 255.0, p.g / 255.0, p.b / 255.0);
}

std::string path(const tl::GameObject& o) {
    return o.parent() ? path(*o.parent()) + "/" + o.name() : o.name();
}

bool isAncestor(const tl::GameObject& maybeParent, const tl::GameObject& o) {
    for (const tl::GameObject* p = o.parent(); p; p = p->parent())
        if (p == &maybeParent) return true;
    return false;
}

// Each edge may miss by half a unit, so rounding in the layout does not make a covering image
// count as too small.
bool contains(const tl::Rect& outer, const tl::Rect& inner) {
    return outer.min.x <= inner.min.x + 0.5f && outer.min.y <= inner.min.y + 0.5f &&
           outer.min.x + outer.size.x >= inner.min.x + inner.size.x - 0.5f &&
           outer.min.y + outer.size.y >= inner.min.y + inner.size.y - 0.5f;
}

/// Whether an image drawn after `text` lies over the whole of it.
bool covered(const std::vector<tl::Graphic*>& graphics, std::size_t index, const tl::Rect& rect) {
    const tl::GameObject& text = graphics[index]->gameObject();
    for (std::size_t i = index + 1; i < graphics.size(); ++i) {
        const auto* image = dynamic_cast<const tl::Image*>(graphics[i]);
        // A faint image leaves the text readable, and an ancestor's image is the text's own
        // backing, so neither counts as a cover.
        if (!image || image->alpha() < 0.33f || isAncestor(image->gameObject(), text)) continue;
        const auto* rt = image->gameObject().getComponent<tl::RectTransform>();
        if (rt && contains(rt->screenRect(), rect)) return true;
    }
    return false;
}

} // namespace

// The weights add up to 1, so black gives 0 and white gives 1.
double relativeLuminance(double r, double g, double b) {
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

// Returns an empty list when either render fails, with the reason left to `error`.
std::vector<TextContrast> measureTextContrast(tl::Engine& engine, std::string& error) {
    tl::PixelImage shown, background;
    if (!tl::renderOffscreen(engine, kScreenWidth, kScreenHeight, shown, error)) return {};
    // Lay out for the picture's size, as the render did.
    const std::vector<tl::Graphic*> graphics = engine.system<tl::UiEvents>().graphicsInDrawOrder();
    // Each text's alpha is kept beside it, so that the second render can hide them all and the
    // loop after it can put back the exact values.
    std::vector<std::pair<tl::Text*, float>> texts;
    for (tl::Graphic* g : graphics)
        if (auto* t = dynamic_cast<tl::Text*>(g)) texts.emplace_back(t, t->alpha());
    for (auto& [t, alpha] : texts)
        t->setAlpha(0.0f);
    const bool drawn = tl::renderOffscreen(engine, kScreenWidth, kScreenHeight, background, error);
    // Restored before the result of the render is looked at, so a failed render does not leave the
    // interface without its texts. The alpha test further down also relies on the real values
    // being back.
    for (auto& [t, alpha] : texts)
        t->setAlpha(alpha);
    if (!drawn) return {};

    std::vector<TextContrast> results;
    for (std::size_t index = 0; index < graphics.size(); ++index) {
        auto* text = dynamic_cast<tl::Text*>(graphics[index]);
        if (!text || text->alpha() <= 0.0f) continue;
        if (std::all_of(text->text().begin(), text->text().end(),
                        [](unsigned char c) { return std::isspace(c); }))
            continue;
        const auto* rt = text->gameObject().getComponent<tl::RectTransform>();
        if (!rt) continue;
        // Screen pixels from the bottom-left, as the interface counts them; the picture runs
        // from the top.
        const tl::Rect rect = rt->screenRect();
        if (covered(graphics, index, rect)) continue;
        // Clamped to the picture, because a text may hang over the edge; one wholly outside gives
        // an empty range and no samples.
        const int x0 = std::max(0, static_cast<int>(std::floor(rect.min.x)));
        const int x1 =
            std::min(kScreenWidth, static_cast<int>(std::ceil(rect.min.x + rect.size.x)));
        const int y0 = std::max(0, static_cast<int>(std::floor(rect.min.y)));
        const int y1 =
            std::min(kScreenHeight, static_cast<int>(std::ceil(rect.min.y + rect.size.y)));
        struct Sample {
            int change;
            double ratio;
        };
        std::vector<Sample> samples;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Flips the row: y = 0, the bottom line, is row 799 of the picture.
                const int row = kScreenHeight - 1 - y;
                const glm::ivec4 a(shown.at(x, row)), b(background.at(x, row));
                const int change =
                    std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                if (change < kGlyphThreshold) continue;
                const double la = luminanceAt(shown, x, row), lb = luminanceAt(background, x, row);
                // The lighter luminance goes on top, so the ratio is at least 1 whichever of text
                // and background is brighter; white on black gives 1.05 / 0.05 = 21.
                samples.push_back({change, (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05)});
            }
        // The ratio stays at 1.0, no contrast at all, when no pixel changed enough, so a text that
        // cannot be told from its background is still reported.
        TextContrast result{path(text->gameObject()), text->text(), 1.0};
        if (!samples.empty()) {
            // The glyphs' cores: the quarter of the text's pixels that changed most.
            std::sort(samples.begin(), samples.end(),
                      [](const Sample& l, const Sample& r) { return l.change > r.change; });
            // Smoothed glyph edges blend into the background and would pull the ratio down, so
            // only the strongest changes count. With 40 samples the top 10 are kept and the one at
            // index 5 by ratio is the result; with fewer than 4, one is kept.
            const std::size_t cores = std::max<std::size_t>(1, samples.size() / 4);
            samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(cores), samples.end());
            std::sort(samples.begin(), samples.end(),
                      [](const Sample& l, const Sample& r) { return l.ratio < r.ratio; });
            result.ratio = samples[samples.size() / 2].ratio;
        }
        results.push_back(std::move(result));
    }
    return results;
}

} // namespace testing_support
