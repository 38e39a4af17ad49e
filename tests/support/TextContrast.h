#pragma once
// How readable the interface is, measured on the pixels: the current scene is drawn offscreen
// twice, as it is and with every text made invisible, and each text's glyphs are compared with
// what lies under them in the second picture. The contrast ratio is the accessibility
// guideline's (L1 + 0.05) / (L2 + 0.05) on relative luminance, taken over the glyphs' cores
// (the quarter of the text's pixels that changed most), pixel against the same pixel.
//
// Texts the page itself covers (a later element over the whole text, at least a third opaque:
// a dialog's shade over the page) are not measured; neither are empty texts and texts of
// pop-ups waiting their turn.
#include <string>
#include <vector>

namespace tl {
class Engine;
}

namespace testing_support {

struct TextContrast {
    std::string object; ///< the text's object, with its parents' names
    std::string text;
    double ratio = 0.0; ///< 1 when the text cannot be told from its background at all
};

/// Every measured text of the engine's current scene; empty with the reason in `error` when no
/// picture could be drawn.
std::vector<TextContrast> measureTextContrast(tl::Engine& engine, std::string& error);

/// The relative luminance of an sRGB colour (0..1 channels).
double relativeLuminance(double r, double g, double b);

} // namespace testing_support
