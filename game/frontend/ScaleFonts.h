#pragma once
/// Keeps a screen text's size and offset proportional to the screen: the font is a fraction of
/// the screen width and the offset a fraction of the screen's width and height. Screen pixels
/// are turned into the units of the canvas the text sits on.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace game {

class ScaleFonts : public tl::Behaviour<ScaleFonts> {
  public:
    /// The text's offset from its anchor as fractions of the screen width (x) and height (y).
    glm::vec2 offset{0.0f};
    /// Screen width over font size, in pixels; positive.
    float ratio = 10.0f;

    void lateUpdate() override;
};

} // namespace game
