/*
 * Remembers which keys, mouse button and fingers are down, so that the input gets one release for
 * each press. A repeated down, or an up with no matching down, is dropped against that state.
 * Positions are converted with the sizes last given to setSizes, and a focus loss empties the held
 * state through releaseAll.
 */
#include "engine/platform/WindowInput.h"

#include <algorithm>

namespace tl {

void WindowInput::setSizes(glm::ivec2 points, glm::ivec2 pixels) {
    // A zero or negative size keeps the last good one, since mousePixels divides by m_points.
    if (points.x > 0 && points.y > 0) m_points = glm::vec2(points);
    if (pixels.x > 0 && pixels.y > 0) m_pixels = glm::vec2(pixels);
}

glm::vec2 WindowInput::mousePixels(glm::vec2 p) const {
    // With 1280x800 points and 2560x1600 pixels, the point (100, 200) scales to (200, 400) and
    // flips to (200, 1200).
    const glm::vec2 scaled = p * (m_pixels / m_points);
    return glm::vec2(scaled.x, m_pixels.y - scaled.y);
}

glm::vec2 WindowInput::fingerPixels(glm::vec2 f) const {
    return glm::vec2(f.x * m_pixels.x, (1.0f - f.y) * m_pixels.y);
}

void WindowInput::releaseAll(Input& input) {
    for (Key k : m_heldKeys)
        input.releaseKey(k);
    m_heldKeys.clear();
    // No position is passed in here, so the button goes up where the mouse was last seen.
    if (m_mouseHeld) input.pointerUp(m_mouse.x, m_mouse.y);
    m_mouseHeld = false;
    for (const auto& [finger, id] : m_fingers)
        input.touchCancel(id);
    m_fingers.clear();
}

void WindowInput::apply(const WindowInputEvent& e, Input& input) {
    using Kind = WindowInputEvent::Kind;
    switch (e.kind) {
    case Kind::KeyDown:
        if (!e.repeat && m_heldKeys.insert(e.key).second) input.pressKey(e.key);
        return;
    case Kind::KeyUp:
        if (m_heldKeys.erase(e.key)) input.releaseKey(e.key);
        return;
    case Kind::MouseDown:
    case Kind::MouseUp:
    case Kind::MouseMove: {
        if (e.fromTouch) return; // the finger itself is a touch already
        m_mouse = mousePixels(e.position);
        if (e.kind == Kind::MouseMove) {
            input.pointerMove(m_mouse.x, m_mouse.y);
        } else if (e.kind == Kind::MouseDown && !m_mouseHeld) {
            m_mouseHeld = true;
            input.pointerDown(m_mouse.x, m_mouse.y);
        } else if (e.kind == Kind::MouseUp && m_mouseHeld) {
            m_mouseHeld = false;
            input.pointerUp(m_mouse.x, m_mouse.y);
        }
        return;
    }
    case Kind::FingerDown: {
        if (m_fingers.count(e.finger)) return;
        // Touch ids count up and are never reused within a run, so a lifted finger's last
        // frame cannot be confused with a new one.
        const int id = m_nextTouchId++;
        m_fingers[e.finger] = id;
        const glm::vec2 p = fingerPixels(e.position);
        input.touchBegin(id, p.x, p.y);
        return;
    }
    case Kind::FingerMove: {
        const auto it = m_fingers.find(e.finger);
        // A finger that releaseAll has already cancelled is no longer in the map, so its later
        // moves are ignored until it goes down again.
        if (it == m_fingers.end()) return;
        const glm::vec2 p = fingerPixels(e.position);
        input.touchMove(it->second, p.x, p.y);
        return;
    }
    case Kind::FingerUp: {
        const auto it = m_fingers.find(e.finger);
        if (it == m_fingers.end()) return;
        const glm::vec2 p = fingerPixels(e.position);
        input.touchEnd(it->second, p.x, p.y);
        m_fingers.erase(it);
        return;
    }
    case Kind::FocusLost:
        releaseAll(input);
        return;
    }
}

} // namespace tl
