#pragma once
/// An axis-aligned rectangle: a corner and a size (canvas units or pixels, as documented where
/// it is returned). y grows upwards, so `min` is the bottom-left corner.
#include <glm/vec2.hpp>

namespace tl {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + 0.5f * size; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    /// Whether the two share any area (touching edges do not count).
    bool overlaps(const Rect& o) const {
        return min.x < o.max().x && o.min.x < max().x && min.y < o.max().y && o.min.y < max().y;
    }
    /// Edges included; an empty or negative rectangle contains nothing.
    bool contains(glm::vec2 p) const {
        return size.x > 0.0f && size.y > 0.0f && p.x >= min.x && p.y >= min.y &&
               p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace tl
