#pragma once
/// A picture on the interface: a sprite tinted by the colour, optionally filled only in part
/// (a progress bar, a countdown ring).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace tl {

class Texture;

class Image : public Behaviour<Image, Graphic> {
  public:
    /// How a fill amount below 1 crops the sprite.
    enum class FillMethod {
        None,       ///< the whole sprite, whatever the fill amount
        Horizontal, ///< from the left edge
        Vertical,   ///< from the bottom edge
        Radial,     ///< a sector from the top, clockwise
    };

    /// The sprite's name in the sprite set; empty draws a plain rectangle of the colour.
    const std::string& sprite() const { return m_sprite; }
    void setSprite(std::string sprite) { m_sprite = std::move(sprite); }
    /// A picture of its own (a level picture, a downloaded image), drawn whole over the
    /// element instead of the sprite and tinted by the colour; null goes back to the sprite.
    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    FillMethod fillMethod() const { return m_fillMethod; }
    void setFillMethod(FillMethod method) { m_fillMethod = method; }
    /// The filled fraction, 0..1.
    float fillAmount() const { return m_fillAmount; }
    /// Clamped to [0, 1]; std::invalid_argument if not finite.
    void setFillAmount(float amount);

  private:
    std::string m_sprite;
    std::shared_ptr<Texture> m_texture;
    FillMethod m_fillMethod = FillMethod::None;
    float m_fillAmount = 1.0f;
};

} // namespace tl
