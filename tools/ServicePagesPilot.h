#pragma once
/// The autopilot's answer to the service pages. Like a player who takes what is offered, it
/// accepts the welcome gift once the page has slid into place; like a player in a hurry, it
/// closes every dialog the services lay over a page (the rate and share pop-ups, the menu
/// advertisement, the more-games list, the coins-added pop-up) once its close button is there,
/// and presses again when a press was lost.
#include <string_view>

namespace tl {
class Engine;
class GameObject;
} // namespace tl

namespace tools {

class ServicePagesPilot {
  public:
    explicit ServicePagesPilot(tl::Engine& engine) : m_engine(engine) {}
    /// Looks at the service pages and taps what they offer; true while one is being answered.
    bool beforeFrame();

    /// Frames a page is left to slide in before its button is tapped (and between two taps).
    static constexpr int kSettleFrames = 40;

  private:
    bool answerGift();
    /// The page showing over everything else, with the name of its close button; null when
    /// none is.
    const tl::GameObject* dialogShowing(std::string_view& closeButton) const;
    bool settled(const tl::GameObject& button) const;

    tl::Engine& m_engine;
    int m_giftFrames = 0;
    const tl::GameObject* m_dialog = nullptr;
    int m_dialogFrames = 0;
};

} // namespace tools
