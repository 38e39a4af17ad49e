/*
 * Sizes an interface element from its parent's rectangle and writes the pivot's place into the
 * Transform. The layout first folds any outside move of the Transform into the anchored position,
 * then writes the placement and remembers what it wrote, so that the next outside move can be told
 * apart. Rectangles and finished layouts are kept per generation number taken from UiEvents.
 * Queries in screen pixels lay out the chain of parents first, while rect() works from the anchors
 * alone and needs no placed Transform.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiEvents.h"

namespace tl {

namespace {
void requireFinite(glm::vec2 v, const char* what) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
        throw std::invalid_argument(std::string("RectTransform: ") + what + " must be finite");
}

float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}
} // namespace

std::uint64_t RectTransform::generation() const {
    // A component not yet attached to an object can still be set up; engine() is not asked for
    // until there is one.
    if (!hasObject()) return 0;
    const UiEvents* ui = engine().findSystem<UiEvents>();
    return ui ? ui->layoutGeneration() : 0;
}

// A change of the rectangle moves this element's children too: the interface lays out again.
// Setting what is already there changes nothing, so the kept layouts stay.
template <class Change> void RectTransform::change(Change&& apply) {
    // Without this, writePlacement() would overwrite a move made on the Transform since the last
    // write.
    if (m_placed) absorbTransformMove();
    // The anchored position is left out because rect() is relative to the pivot and does not
    // depend on it.
    const glm::vec2 before[] = {m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta};
    apply();
    if (m_placed) writePlacement();
    const glm::vec2 after[] = {m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta};
    if (!std::equal(std::begin(before), std::end(before), std::begin(after))) notifyLayout();
}

void RectTransform::notifyLayout() const {
    if (hasObject())
        if (UiEvents* ui = engine().findSystem<UiEvents>()) ui->layoutChanged();
}

void RectTransform::setAnchorMin(glm::vec2 anchor) {
    requireFinite(anchor, "anchorMin");
    change([&] { m_anchorMin = anchor; });
}

void RectTransform::setAnchorMax(glm::vec2 anchor) {
    requireFinite(anchor, "anchorMax");
    change([&] { m_anchorMax = anchor; });
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    requireFinite(min, "anchorMin");
    requireFinite(max, "anchorMax");
    change([&] {
        m_anchorMin = min;
        m_anchorMax = max;
    });
}

void RectTransform::setPivot(glm::vec2 pivot) {
    requireFinite(pivot, "pivot");
    change([&] { m_pivot = pivot; });
}

glm::vec2 RectTransform::anchoredPosition() const {
    if (m_placed) absorbTransformMove();
    return m_anchoredPosition;
}

// The new position replaces any outside move, so nothing is absorbed first. No rectangle changes,
// so the interface is not notified.
void RectTransform::setAnchoredPosition(glm::vec2 position) {
    requireFinite(position, "anchoredPosition");
    m_anchoredPosition = position;
    if (m_placed) writePlacement();
}

void RectTransform::setSizeDelta(glm::vec2 size) {
    requireFinite(size, "sizeDelta");
    change([&] { m_sizeDelta = size; });
}

// All three checks come before the first assignment, so a throw leaves the element as it was.
void RectTransform::place(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size) {
    requireFinite(anchorAndPivot, "anchor");
    requireFinite(position, "anchoredPosition");
    requireFinite(size, "sizeDelta");
    m_anchorMin = m_anchorMax = m_pivot = anchorAndPivot;
    m_sizeDelta = size;
    m_anchoredPosition = position;
    if (m_placed) writePlacement();
    notifyLayout();
}

bool RectTransform::drivenByCanvas() const {
    return gameObject().getComponent<Canvas>() != nullptr;
}

// Looks at the direct parent only. One with neither a Canvas nor a RectTransform gives an empty
// rectangle at the origin, which leaves sizeDelta as the element's whole size.
Rect RectTransform::parentRect() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) return Rect{};
    if (const Canvas* canvas = parent->getComponent<Canvas>()) return canvas->rect();
    if (const RectTransform* rt = parent->getComponent<RectTransform>()) return rt->rect();
    return Rect{};
}

Rect RectTransform::rect() const {
    const std::uint64_t now = generation();
    if (now != 0 && now == m_rectGeneration) return m_rect;
    Rect r;
    if (const Canvas* canvas = gameObject().getComponent<Canvas>()) {
        r = canvas->rect();
    } else {
        const Rect parent = parentRect();
        // With a parent 800 wide, anchors 0.25 and 0.75 and a sizeDelta of 20, the width is 800 *
        // 0.5 + 20 = 420; a pivot of 0.5 then puts the left edge at -210.
        const glm::vec2 size = parent.size * (m_anchorMax - m_anchorMin) + m_sizeDelta;
        r = Rect{-m_pivot * size, size};
    }
    m_rect = r;
    m_rectGeneration = now;
    return r;
}

// For a parent running from -400 to 400 with anchors 0.25 and 0.75, low is -200 and high is 200: a
// pivot of 0.5 gives 0, a pivot of 0 gives -200.
glm::vec2 RectTransform::anchorReference() const {
    const Rect parent = parentRect();
    const glm::vec2 low = parent.min + parent.size * m_anchorMin;
    const glm::vec2 high = parent.min + parent.size * m_anchorMax;
    return low + (high - low) * m_pivot;
}

void RectTransform::absorbTransformMove() const {
    const glm::vec3 local = transform().localPosition();
    const glm::vec2 now(local.x, local.y);
    // Compared exactly with the last written value, so an untouched element keeps its anchored
    // position without rounding drift. If 130 was written for reference 100 and a tween moved it
    // to 150, the anchored position becomes 50.
    if (now != m_writtenLocal) m_anchoredPosition = now - m_writtenReference;
}

void RectTransform::writePlacement() const {
    const glm::vec2 reference = anchorReference();
    const glm::vec2 local = reference + m_anchoredPosition;
    // The layout owns x and y only; the depth set on the Transform is kept.
    const float z = transform().localPosition().z;
    transform().setLocalPosition(glm::vec3(local, z));
    m_writtenLocal = local;
    m_writtenReference = reference;
    m_placed = true;
}

void RectTransform::layout() const {
    if (drivenByCanvas()) return;
    if (m_placed) absorbTransformMove();
    writePlacement();
}

void RectTransform::layoutAt(std::uint64_t generation) const {
    layout();
    // Marking the element here lets layoutChain() return at once for queries in the same
    // generation.
    m_laidOutGeneration = generation;
}

void RectTransform::layoutChain() const {
    // Laid out in this generation already: nothing that places it has changed since.
    const std::uint64_t now = generation();
    if (now != 0 && now == m_laidOutGeneration) return;
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        chain.push_back(o);
    // The chain was gathered from this element upwards, so it is walked backwards: parents must be
    // placed before what depends on them.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (Canvas* canvas = (*it)->getComponent<Canvas>())
            canvas->refresh();
        else if (const RectTransform* rt = (*it)->getComponent<RectTransform>())
            rt->layout();
    }
    m_laidOutGeneration = now;
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    layoutChain();
    const Rect r = rect();
    const glm::vec2 lo = r.min, hi = r.max();
    const Transform& t = transform();
    return {t.transformPoint(glm::vec3(lo.x, lo.y, 0.0f)),
            t.transformPoint(glm::vec3(lo.x, hi.y, 0.0f)),
            t.transformPoint(glm::vec3(hi.x, hi.y, 0.0f)),
            t.transformPoint(glm::vec3(hi.x, lo.y, 0.0f))};
}

// The box is aligned to the screen, so it exceeds a rotated element: a 100 by 100 square turned by
// 45 degrees gives about 141 by 141.
Rect RectTransform::screenRect() const {
    const auto corners = worldCorners();
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return Rect{lo, hi - lo};
}

bool RectTransform::containsScreenPoint(glm::vec2 p) const {
    const auto c = worldCorners();
    // The placed element is a parallelogram; a point inside it is on the inner side of all
    // four edges. A collapsed one (scale 0) contains nothing.
    const glm::vec2 a(c[0]), b(c[1]), d(c[3]);
    const float area = cross(b - a, d - a);
    if (std::abs(area) < 1e-6f) return false;
    // The corner order gives a negative area for an upright element and a positive one for a
    // mirrored element; the sign makes the edge test work for both. A point exactly on an edge
    // gives zero and counts as inside.
    const float sign = area > 0.0f ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 from(c[i]), to(c[(i + 1) % 4]);
        if (sign * cross(to - from, p - from) < 0.0f) return false;
    }
    return true;
}

glm::vec2 RectTransform::screenToLocal(glm::vec2 screen) const {
    layoutChain();
    // The point takes the pivot's world depth, as a screen position has none of its own.
    return glm::vec2(
        transform().inverseTransformPoint(glm::vec3(screen, transform().position().z)));
}

void RectTransform::awake() {
    layoutChain();
}

} // namespace tl
