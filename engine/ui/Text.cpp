/*
 * Checks a label's font size and throws on zero or less before the stored size changes.
 */
#include "engine/ui/Text.h"

#include <stdexcept>
#include <string>

namespace tl {

void Text::setFontSize(int size) {
    if (size <= 0)
        throw std::invalid_argument("Text: the font size must be positive, not " +
                                    std::to_string(size));
    m_fontSize = size;
}

} // namespace tl
