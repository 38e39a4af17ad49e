#pragma once
/// The autopilot's player between levels: it works the front end's screens through their own
/// buttons, so a long run plays the career. In the garage it claims the daily bonus, buys the
/// next train as soon as the balance covers its price, shows the best train owned and plays; on
/// the map it claims the reward board and the free gift, then plays the newest open level from
/// its objective pop-up; it goes on from the complete screen, declines the rate pop-up with its
/// close button, and retries a failed level.
///
/// Like a player it waits for a screen to settle (the fade over, the buttons grown into place)
/// before pressing, presses one button at a time and waits for the screen to answer before the
/// next press. Each press is logged as "autopilot presses NAME in SCENE", and each free gift
/// taken as "autopilot claimed the free gift".
#include <map>
#include <string>
#include <string_view>

#include "tools/PlayerControls.h"

namespace tl {
class Engine;
class GameObject;
} // namespace tl

namespace tools {

class FrontEndPilot {
  public:
    explicit FrontEndPilot(tl::Engine& engine) : m_engine(engine), m_controls(engine) {}
    /// Looks at the front-end screen and presses what it calls for; call once before each
    /// frame. True while a front-end scene is open (there is no level to drive then).
    bool beforeFrame();

    /// Seconds a screen is left after it opens before the first press: the fade (0.8 s) and the
    /// complete screen's stars (about 1.4 s) are over by then.
    static constexpr double kSettleSeconds = 1.6;
    /// Seconds between two presses.
    static constexpr double kPressGapSeconds = 0.5;
    /// The longest wait for a screen to answer a press before the pilot looks at it afresh.
    static constexpr double kAnswerSeconds = 3.0;
    /// Longer than any one-shot button takes to answer (the slowest, the reward board's claim,
    /// closes it after 2 s).
    static constexpr double kRepressSeconds = 6.0;

  private:
    void garage();
    void levelMap();
    void complete();
    void failed();
    void menu();

    /// Whether the screen is ready for a press of `element`: settled, the fader clear, no tween
    /// moving the element or its parents, and kPressGapSeconds since the last press. Times are
    /// the engine's real time, so a level's slow motion or pause does not hold the pilot up.
    bool ready(const tl::GameObject& element) const;
    /// Presses the element when it is on screen and ready; true when it was pressed.
    bool press(std::string_view name);
    /// Presses a button that does its work once per screen (play, next, retry, claims): again
    /// only when kRepressSeconds have passed with it still on screen, as after a lost tap.
    bool pressOnce(std::string_view name);
    /// Claims a free gift whose panel is `shown` with its button; "autopilot claimed the free
    /// gift" is logged when the panel has closed. True while the panel is up.
    bool claimGift(bool shown, std::string_view button);
    /// After a press the pilot waits for the screen to change from the state noted with
    /// expectChange(), for at most kAnswerSeconds.
    bool waitingForAnswer() const;
    void expectChange(int stateNow) {
        m_awaitState = stateNow;
        m_awaiting = true;
    }

    tl::Engine& m_engine;
    PlayerControls m_controls;
    std::string m_scene;
    const void* m_sceneIdentity = nullptr;
    double m_sceneSince = 0.0;
    double m_lastPress = -1e9;
    std::map<std::string, double, std::less<>> m_pressedOnce; ///< name → time of the press
    bool m_awaiting = false;
    int m_awaitState = 0; ///< the garage state (shown train, trains owned) at the last press
    bool m_giftClaimPending = false;
};

} // namespace tools
