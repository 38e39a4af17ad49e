#pragma once
/// The driving controls as a player finds them: by looking at the screen, not by their names.
/// A point of the screen shows a control when the interface element on top there belongs to the
/// throttle slider or shows the brake icon, or when the ray through it from the camera on screen
/// meets a cab lever whose model is drawn.
#include <optional>

#include <glm/glm.hpp>

namespace tl {
class Engine;
class GameObject;
} // namespace tl

namespace tools {

enum class ControlKind { None, ScreenThrottle, ScreenBrake, CabThrottle, CabBrake };
/// "screen throttle", "cab brake", … for logs.
const char* nameOf(ControlKind kind);

struct FoundControl {
    ControlKind kind = ControlKind::None;
    glm::vec2 at{0.0f}; ///< screen pixels, from the bottom-left corner
    tl::GameObject* object = nullptr;
};

class ScreenControls {
  public:
    explicit ScreenControls(tl::Engine& engine) : m_engine(engine) {}

    /// What a press at this screen point would take hold of.
    FoundControl at(glm::vec2 screen) const;
    /// Where the throttle or the brake shows now (the middle of the points that show it, on a
    /// grid over the screen), whichever kind of control it is; none when nothing shows one.
    /// The last places found are checked first, so the grid is searched only when they fail,
    /// and then only where a control there is could show (its elements, its lever's bounds).
    std::optional<FoundControl> throttle() { return find(true); }
    std::optional<FoundControl> brake() { return find(false); }

  private:
    std::optional<FoundControl> find(bool throttle);
    void scan();

    tl::Engine& m_engine;
    std::optional<FoundControl> m_throttle, m_brake;
    long m_scannedFrame = -1000;
};

} // namespace tools
