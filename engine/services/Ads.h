#pragma once
/// The device's advertising service with its two providers, as local stand-ins: nothing goes
/// over the network. An interstitial or a video shows as a full-screen card with a countdown;
/// an interstitial's close button appears when the countdown ends, a video can be skipped
/// while it runs (no reward) and closed once it has run out (rewarded).
///
/// Provider A works like an ad-unit SDK: one interstitial object and one rewarded-video object,
/// each loaded, then shown once; its events go to the listener given at load. Provider B works
/// like a placement SDK: placements are ready or not, and every show ends with one "finished"
/// event (Failed, Skipped or Finished) to every registered listener.
///
/// Which advertisements can be had is the readiness, read at creation from `ads.conf` in the
/// data directory (see parseAdReadiness) and changeable at run time (tests). A player who wants
/// no advertisements writes `all = none` there.
///
/// Every event is delivered on the main thread, in the frame after the call that caused it
/// (before the components' update), never from inside the call.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/EngineSystem.h"

namespace tl {

class Engine;
class GameObject;
class Text;
class Button;

/// How a provider B show ended.
enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// Which advertisements the stand-in providers can fill.
struct AdReadiness {
    bool interstitialA = true;
    bool rewardedA = true;
    bool bannersA = true;
    bool interstitialB = true;
    bool rewardedB = true;
};

/// Applies the text of an `ads.conf` file: one `name = ready|none` per line, `#` comments and
/// blank lines allowed. Names: `a.interstitial`, `a.rewarded`, `a.banners`, `b.interstitial`,
/// `b.rewarded`, and `all` (sets every one). Returns the faults, each naming its line; a faulty
/// line changes nothing, the good lines still apply.
std::vector<std::string> parseAdReadiness(std::string_view text, AdReadiness& readiness);

/// Banner places on the screen.
enum class BannerPosition {
    TopLeft,
    Top,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    Bottom,
    BottomRight
};
/// Banner sizes: a strip of 320 × 50 or a box of 300 × 250 canvas units.
enum class BannerSize { Banner, MediumRectangle };

class AdsPlatform : public EngineSystem {
  public:
    static constexpr std::string_view kConfigFileName = "ads.conf";
    /// Provider B's placement for interstitials.
    static constexpr std::string_view kInterstitialPlacement = "video";

    explicit AdsPlatform(Engine& engine);
    ~AdsPlatform() override;

    AdReadiness& readiness() { return m_readiness; }

    /// Seconds an interstitial and a video run before they can be closed (real time, so a
    /// paused game does not hold a card open).
    double interstitialSeconds = 5.0;
    double videoSeconds = 8.0;

    // ----- Provider A -----
    struct InterstitialListener {
        std::function<void()> loaded, opened, closed, leavingApplication;
        std::function<void(const std::string& message)> failedToLoad;
    };
    struct RewardedListener {
        std::function<void()> loaded, opening, started, closed, leavingApplication;
        std::function<void(const std::string& message)> failedToLoad;
        /// The player earned the reward: its type and amount.
        std::function<void(const std::string& type, double amount)> rewarded;
    };
    void initializeA(const std::string& applicationId);
    bool initializedA() const { return !m_appIdA.empty(); }
    /// Replaces the interstitial object with a new one and loads it.
    void loadInterstitialA(const std::string& adUnitId, InterstitialListener listener);
    bool isInterstitialLoadedA() const { return m_interstitialA.state == State::Loaded; }
    /// Shows a loaded interstitial (once); does nothing otherwise.
    void showInterstitialA();
    /// Loads the rewarded-video object (the listener replaces the previous one).
    void loadRewardedA(const std::string& adUnitId, RewardedListener listener);
    bool isRewardedLoadedA() const { return m_rewardedA.state == State::Loaded; }
    /// Shows a loaded rewarded video (once); does nothing otherwise.
    void showRewardedA();
    /// Creates a banner of `size` at `position` and loads it; the id hides it. A banner that
    /// cannot be filled is not shown (its id still works, for nothing).
    int showBannerA(const std::string& adUnitId, BannerSize size, BannerPosition position);
    /// Hides (and drops) a banner; unknown ids are ignored.
    void hideBannerA(int bannerId);
    /// Whether the banner is on the screen.
    bool bannerShownA(int bannerId) const;
    /// Banners on the screen.
    int bannersShownA() const;

    // ----- Provider B -----
    using FinishListener = std::function<void(const std::string& placement, AdShowResult)>;
    void initializeB(const std::string& gameId);
    bool initializedB() const { return !m_gameIdB.empty(); }
    /// Registers a listener for "finished" events; the id removes it.
    int addListenerB(FinishListener listener);
    void removeListenerB(int id);
    /// `kInterstitialPlacement` or "rewardedVideo", when provider B can fill it.
    bool isReadyB(std::string_view placement) const;
    /// Shows the placement; one not ready (or a card already up) finishes as Failed.
    void showB(const std::string& placement);

    // ----- The card on the screen -----
    bool cardShowing() const { return m_card.active; }
    /// Which provider's card is up: "A", "B", or "" when none.
    const std::string& cardProvider() const { return m_card.provider; }
    /// Seconds of the countdown still to run; 0 once it has run out.
    double cardSecondsLeft() const { return m_card.active ? m_card.secondsLeft : 0.0; }
    /// The close button is offered (the countdown has run out).
    bool cardClosable() const { return m_card.active && m_card.secondsLeft <= 0.0; }
    /// The skip button is offered (a video whose countdown still runs).
    bool cardSkippable() const {
        return m_card.active && m_card.skippable && m_card.secondsLeft > 0.0;
    }
    /// What the close button does; nothing while it is not offered.
    void closeCard();
    /// What the skip button does; nothing while it is not offered.
    void skipCard();

    void beforeUpdate() override;
    void afterUpdate() override;

  private:
    enum class State { Empty, Loading, Loaded, Used };
    struct Slot {
        State state = State::Empty;
        std::string unitId;
    };
    struct Card {
        bool active = false;
        bool skippable = false;
        std::string provider;
        double secondsLeft = 0.0;
        std::function<void()> onCountdownEnd;
        std::function<void(bool skipped)> onDone;
        Ref<GameObject> root;
        Ref<Text> countdown;
        Ref<Button> close;
        Ref<Button> skip;
    };

    void later(std::function<void()> event) { m_due.push_back(std::move(event)); }
    void openCard(const std::string& provider, const std::string& title, double seconds,
                  bool skippable, std::function<void()> onCountdownEnd,
                  std::function<void(bool skipped)> onDone);
    void endCard(bool skipped);
    void refreshCard();
    void finishB(const std::string& placement, AdShowResult result);

    Engine& m_engine;
    AdReadiness m_readiness;
    std::string m_appIdA, m_gameIdB;
    Slot m_interstitialA, m_rewardedA;
    InterstitialListener m_interstitialListener;
    RewardedListener m_rewardedListener;
    std::map<int, Ref<GameObject>> m_bannersA;
    int m_nextBannerId = 1;
    Ref<GameObject> m_bannerCanvas;
    std::vector<std::pair<int, FinishListener>> m_listenersB;
    int m_nextListenerId = 1;
    Card m_card;
    std::deque<std::function<void()>> m_due;
};

} // namespace tl
