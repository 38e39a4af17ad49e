#pragma once
/// Turns window events into the engine's input: window points from the top-left into pixels
/// from the bottom-left, finger ids into small touch ids, and a focus loss into the release of
/// whatever was held (the window will not hear those releases).
#include <cstdint>
#include <map>
#include <set>

#include <glm/glm.hpp>

#include "engine/input/Input.h"

namespace tl {

struct WindowInputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        MouseDown,
        MouseUp,
        MouseMove,
        FingerDown,
        FingerMove,
        FingerUp,
        FocusLost
    };
    Kind kind = Kind::MouseMove;
    Key key = Key::W;
    /// A key event repeated by the keyboard while held.
    bool repeat = false;
    /// A mouse event the system made up from a touch (the touch itself arrives too).
    bool fromTouch = false;
    /// Mouse: window points from the top-left. Fingers: fractions 0..1 of the window from the
    /// top-left.
    glm::vec2 position{0.0f};
    std::int64_t finger = 0;
};

class WindowInput {
  public:
    /// The window in points and its drawable in pixels (they differ on high-density screens).
    void setSizes(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);
    /// Feeds one event to the input; events that mean nothing new are dropped.
    void apply(const WindowInputEvent& event, Input& input);

  private:
    glm::vec2 mousePixels(glm::vec2 points) const;
    glm::vec2 fingerPixels(glm::vec2 fraction) const;
    void releaseAll(Input& input);

    glm::vec2 m_points{1280.0f, 800.0f};
    glm::vec2 m_pixels{1280.0f, 800.0f};
    std::set<Key> m_heldKeys;
    bool m_mouseHeld = false;
    glm::vec2 m_mouse{0.0f};
    std::map<std::int64_t, int> m_fingers; // device finger id → touch id
    int m_nextTouchId = 0;
};

} // namespace tl
