#pragma once
/// The autopilot's answer to the platform's own screens, which cover the game until answered:
/// like a player who takes what is offered, it watches an advertisement to the end and closes
/// it, and signs in on the games service's sign-in screen. It taps their buttons through the
/// real input path.
namespace tl {
class Engine;
}

namespace tools {

class PlatformScreensPilot {
  public:
    explicit PlatformScreensPilot(tl::Engine& engine) : m_engine(engine) {}
    /// Looks at the platform's screens and taps what they offer; true while one is up (the
    /// game behind it cannot be played then).
    bool beforeFrame();

  private:
    tl::Engine& m_engine;
};

} // namespace tools
