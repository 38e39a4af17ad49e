/*
 * Checks colour input before storing it, so a rejected call leaves the previous colour whole.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tl {

void Graphic::setColor(glm::vec4 color) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(color[i]))
            throw std::invalid_argument("Graphic: colour channels must be finite");
    m_color = color;
}

void Graphic::setAlpha(float alpha) {
    if (!std::isfinite(alpha)) throw std::invalid_argument("Graphic: alpha must be finite");
    m_color.a = std::clamp(alpha, 0.0f, 1.0f);
}

const MethodTable& Graphic::staticMethods() {
    // One empty table, built on the first call and shared by later ones.
    static const MethodTable none;
    return none;
}

} // namespace tl
