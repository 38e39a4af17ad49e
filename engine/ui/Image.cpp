/*
 * Stores the fill fraction: 1.5 becomes 1, while NaN or infinity throws and changes nothing.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tl {

void Image::setFillAmount(float amount) {
    if (!std::isfinite(amount))
        throw std::invalid_argument("Image: the fill amount must be finite");
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace tl
