#pragma once
/// The interface's icons, drawn in code when the renderer starts and packed into one RGBA
/// texture, so the repository ships no image files. Names the HUD and menus use:
///   panel, button                       rounded rectangles, drawn nine-sliced
///   limit_sign                          a round speed-limit sign: white disc, red ring
///   pause, horn, brake, door_open, door_close, lock, close, arrow_left, arrow_right
///   cam_view_0 … cam_view_4             the camera views: end view, cabin, trackside,
///                                       driver, orbit
///   slider_track, slider_fill           capsules, nine-sliced; slider_handle a knob
///   star, star_empty, coin
///   sound_on, sound_off, trophy, podium  the front end's sound, achievement and leaderboard
///                                        buttons; glow a soft white disc
/// Icons are white where the image colour should tint them, and coloured where the colour is
/// the meaning (the sign, the stars, the coin).
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace tl {

struct Sprite {
    /// The sprite's rectangle in the atlas (v = 0 at the bottom).
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{0.0f};
    /// Its size in atlas pixels.
    glm::vec2 pixelSize{0.0f};
    /// Nine-slice borders in atlas pixels (left, bottom, right, top); all 0 for a plain
    /// sprite. Drawn, a border keeps its size in canvas units while the middle stretches.
    glm::vec4 border{0.0f};
    bool sliced() const { return border != glm::vec4(0.0f); }
};

class SpriteAtlas {
  public:
    /// Draws every icon: tens of milliseconds of CPU, spread over up to eight threads.
    SpriteAtlas();

    /// The sprite of that name, or null.
    const Sprite* find(std::string_view name) const;
    /// A patch of white, for plain rectangles.
    const Sprite& white() const { return m_white; }
    /// Every name, sorted.
    std::vector<std::string> names() const;
    const Texture& texture() const { return m_texture; }

    /// Lets the pixels go once the GPU holds its copy (about 3 MB): the sprites keep their
    /// places, and `texture()` is one blank pixel until `repaint()`.
    void releasePixels();
    bool hasPixels() const;
    /// Paints the pixels again, the same as before (for a new drawing context).
    void repaint();

    /// The icon's pixel at (x, y) of its own rectangle (y from the bottom), 0..255 per channel;
    /// all 0 while the pixels are let go.
    glm::u8vec4 pixel(const Sprite& sprite, int x, int y) const;

  private:
    std::unordered_map<std::string, Sprite> m_sprites;
    Sprite m_white;
    Texture m_texture;
};

} // namespace tl
