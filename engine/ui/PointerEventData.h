#pragma once
/// What an interface element learns about the pointer with each pointer event. The data is
/// transient: it lives for the call only, so do not keep a reference or its object pointers.
#include <glm/vec2.hpp>

namespace tl {

class GameObject;

struct PointerEventData {
    /// -1 for the mouse, the touch id for a finger.
    int pointerId = -1;
    /// Screen pixels (origin bottom-left, y up).
    glm::vec2 position{0.0f};
    /// Pixels moved since the last frame.
    glm::vec2 delta{0.0f};
    /// Where the pointer went down (pixels); its position when it is not pressed.
    glm::vec2 pressPosition{0.0f};
    /// The element under the pointer when it went down; null when not pressed or pressed over
    /// nothing.
    GameObject* pressedObject = nullptr;
    /// The element under the pointer now, or null.
    GameObject* currentObject = nullptr;
    /// A drag is under way for this press.
    bool dragging = false;
};

} // namespace tl
