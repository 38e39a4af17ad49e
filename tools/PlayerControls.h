#pragma once
/// What a player can do with the on-screen controls, for scripted runs and the autopilot: set
/// the throttle slider, tap buttons (through the real input and interface event path), hold the
/// horn. An operation on a control that is hidden or inactive does nothing, as a player could
/// not press it.
#include <string_view>

#include <glm/glm.hpp>

namespace tl {
class Engine;
class GameObject;
} // namespace tl

namespace tools {

class PlayerControls {
  public:
    explicit PlayerControls(tl::Engine& engine) : m_engine(engine) {}

    /// Moves the throttle slider to `value` (0..1). False when the slider is not on screen.
    bool setThrottle(float value);
    /// Taps the on-screen element of that name at its centre. False when it is not on screen.
    bool tapElement(std::string_view name);
    /// A tap at a point of the 1280 × 800 reference screen.
    void tap(glm::vec2 reference);
    /// Presses (true) or releases (false) the horn button.
    bool horn(bool on);
    /// Whether an element of that name is on screen now.
    bool visible(std::string_view name) const;
    /// The screen centre (pixels) of an element on screen.
    bool centreOf(std::string_view name, glm::vec2& out) const;

  private:
    tl::GameObject* onScreen(std::string_view name) const;
    tl::Engine& m_engine;
};

} // namespace tools
