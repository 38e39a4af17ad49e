#pragma once
/// The autopilot's answer to the service pages that hold up the start of a run: like a player
/// who takes what is offered, it accepts the welcome gift once the page has slid into place.
namespace tl {
class Engine;
}

namespace tools {

class ServicePagesPilot {
  public:
    explicit ServicePagesPilot(tl::Engine& engine) : m_engine(engine) {}
    /// Looks at the service pages and taps what they offer; true while one is being answered.
    bool beforeFrame();

    /// Frames a page is left to slide in before its button is tapped.
    static constexpr int kSettleFrames = 40;

  private:
    tl::Engine& m_engine;
    int m_giftFrames = 0;
};

} // namespace tools
