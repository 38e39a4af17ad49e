/*
 * Simulates two advertising providers inside the engine, using a full-screen card, banner strips
 * and a queue of events. Load and show calls change state at once but put their listener calls in
 * the queue through later(); beforeUpdate() delivers them in order. Both providers share one card,
 * so a show is refused while another is up. openCard() starts the countdown, afterUpdate() runs it
 * down, and endCard() clears the card and reports whether it was skipped. The readiness flags read
 * from the settings file decide what can be filled.
 */
#include "engine/services/Ads.h"

#include <fstream>
#include <sstream>

#include "engine/base/Strings.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/services/WebViewPanels.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Index of this file:
// [SECTION] Readiness settings
// [SECTION] Making the platform
// [SECTION] Provider A
// [SECTION] Provider B
// [SECTION] The card

namespace tl {

namespace {

// Compared in isReadyB() and again in showB(), where it selects the video's title and length.
constexpr std::string_view kRewardedPlacement = "rewardedVideo";

// [SECTION] Readiness settings

glm::vec2 anchorOf(BannerPosition p) {
    // Anchors are fractions of the canvas: x runs from 0 at the left to 1 at the right, y from 0
    // at the bottom to 1 at the top.
    switch (p) {
    case BannerPosition::TopLeft:
        return {0.0f, 1.0f};
    case BannerPosition::Top:
        return {0.5f, 1.0f};
    case BannerPosition::TopRight:
        return {1.0f, 1.0f};
    case BannerPosition::CenterLeft:
        return {0.0f, 0.5f};
    case BannerPosition::Center:
        return {0.5f, 0.5f};
    case BannerPosition::CenterRight:
        return {1.0f, 0.5f};
    case BannerPosition::BottomLeft:
        return {0.0f, 0.0f};
    case BannerPosition::Bottom:
        return {0.5f, 0.0f};
    case BannerPosition::BottomRight:
        return {1.0f, 0.0f};
    }
    // Reached only by a value outside the nine named positions, which then counts as the centre.
    return {0.5f, 0.5f};
}

// Calls a listener through a copy: the listener may load a new advertisement, which replaces
// the very function being called.
template <class Fn, class... Args> void fire(const Fn& listener, Args&&... args) {
    // A listener may leave members unset; events without a function are dropped.
    if (!listener) return;
    const Fn copy = listener;
    copy(std::forward<Args>(args)...);
}

// Rounds up, so the text does not run ahead of the clock: 4.2 gives 5.199 and shows 5, while
// exactly 5 gives 5.999 and still shows 5. The floor of 1 covers remainders under a thousandth of
// a second, which would otherwise show 0.
std::string secondsText(double seconds) {
    const int whole = static_cast<int>(seconds + 0.999);
    return std::to_string(whole < 1 ? 1 : whole);
}

} // namespace

// Applies lines from top to bottom, so a later one overrides an earlier one: "all = none" followed
// by "a.banners = ready" leaves only the banners on. In the opposite order everything ends up off.
std::vector<std::string> parseAdReadiness(std::string_view text, AdReadiness& r) {
    std::vector<std::string> faults;
    int lineNo = 0;
    std::istringstream in{std::string(text)};
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so the numbers in the faults match
        // the file.
        ++lineNo;
        std::string_view line = raw;
        if (const auto hash = line.find('#'); hash != std::string_view::npos)
            line = line.substr(0, hash);
        line = trimBlanks(line);
        if (line.empty()) continue;
        const auto eq = line.find('=');
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        if (eq == std::string_view::npos) {
            faults.push_back(where + "expected name = ready|none");
            continue;
        }
        const std::string_view name = trimBlanks(line.substr(0, eq));
        const std::string_view value = trimBlanks(line.substr(eq + 1));
        // Checked before the name, so a line with both wrong reports only its value.
        if (value != "ready" && value != "none") {
            faults.push_back(where + "the value must be ready or none, not \"" +
                             std::string(value) + "\"");
            continue;
        }
        const bool ready = value == "ready";
        if (name == "all")
            r = AdReadiness{ready, ready, ready, ready, ready};
        else if (name == "a.interstitial")
            r.interstitialA = ready;
        else if (name == "a.rewarded")
            r.rewardedA = ready;
        else if (name == "a.banners")
            r.bannersA = ready;
        else if (name == "b.interstitial")
            r.interstitialB = ready;
        else if (name == "b.rewarded")
            r.rewardedB = ready;
        else
            faults.push_back(where + "unknown name \"" + std::string(name) + "\"");
    }
    return faults;
}

// [SECTION] Making the platform

AdsPlatform::AdsPlatform(Engine& engine) : m_engine(engine) {
    // The settings file sits beside the preferences file. Without a preferences path, or without
    // the settings file, the defaults stand and everything is ready.
    const std::filesystem::path store = engine.prefs().filePath();
    if (store.empty()) return;
    const std::filesystem::path file = store.parent_path() / kConfigFileName;
    std::ifstream in(file);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    // Faults are only logged; the lines that parsed have already taken effect.
    for (const std::string& fault : parseAdReadiness(text.str(), m_readiness))
        engine.log().error(file.string() + ": " + fault);
}

AdsPlatform::~AdsPlatform() = default;

// [SECTION] Provider A

void AdsPlatform::initializeA(const std::string& applicationId) {
    // initializedA() tests for a non-empty id, so an empty one needs a substitute to count as
    // initialised.
    m_appIdA = applicationId.empty() ? std::string("unnamed") : applicationId;
}

void AdsPlatform::loadInterstitialA(const std::string& adUnitId, InterstitialListener listener) {
    m_interstitialA = Slot{State::Loading, adUnitId};
    m_interstitialListener = std::move(listener);
    // Readiness and initialisation are tested at delivery, not here, so initializeA() called later
    // in the same frame still counts.
    later([this, unit = adUnitId] {
        // Drops the answer to a load that a newer one with another unit has replaced. For two
        // loads of the same unit, the first event settles the slot and the second finds it no
        // longer Loading.
        if (m_interstitialA.state != State::Loading || m_interstitialA.unitId != unit) return;
        if (initializedA() && m_readiness.interstitialA) {
            // Set before the listener runs, so a loaded handler can call showInterstitialA()
            // straight away.
            m_interstitialA.state = State::Loaded;
            fire(m_interstitialListener.loaded);
        } else {
            m_interstitialA.state = State::Empty;
            fire(m_interstitialListener.failedToLoad,
                 initializedA() ? "No fill" : "Not initialised");
        }
    });
}

void AdsPlatform::showInterstitialA() {
    if (!isInterstitialLoadedA() || m_card.active) return;
    // Spends the advertisement: another show needs a new load first.
    m_interstitialA.state = State::Used;
    later([this] { fire(m_interstitialListener.opened); });
    // Not skippable, so the card can only be closed after the countdown. The closed event goes to
    // whichever listener is held at delivery, which may be one given by a load made while the card
    // was up.
    openCard("A", "Advertisement", interstitialSeconds, false, {},
             [this](bool) { later([this] { fire(m_interstitialListener.closed); }); });
}

void AdsPlatform::loadRewardedA(const std::string& adUnitId, RewardedListener listener) {
    m_rewardedA = Slot{State::Loading, adUnitId};
    m_rewardedListener = std::move(listener);
    later([this, unit = adUnitId] {
        // The same guard as for interstitials: only a slot still waiting for this unit takes the
        // answer.
        if (m_rewardedA.state != State::Loading || m_rewardedA.unitId != unit) return;
        if (initializedA() && m_readiness.rewardedA) {
            m_rewardedA.state = State::Loaded;
            fire(m_rewardedListener.loaded);
        } else {
            m_rewardedA.state = State::Empty;
            fire(m_rewardedListener.failedToLoad, initializedA() ? "No fill" : "Not initialised");
        }
    });
}

void AdsPlatform::showRewardedA() {
    if (!isRewardedLoadedA() || m_card.active) return;
    m_rewardedA.state = State::Used;
    // Queued before openCard(), because a video of zero length queues its reward inside that call
    // and these events must come first.
    later([this] {
        fire(m_rewardedListener.opening);
        fire(m_rewardedListener.started);
    });
    // The reward is queued when the countdown ends, and the close button works only from then on,
    // so rewarded comes before closed. A skip ends the card earlier and leads to closed alone.
    openCard(
        "A", "Rewarded video", videoSeconds, true,
        [this] { later([this] { fire(m_rewardedListener.rewarded, "coins", 1.0); }); },
        [this](bool) { later([this] { fire(m_rewardedListener.closed); }); });
}

int AdsPlatform::showBannerA(const std::string&, BannerSize size, BannerPosition position) {
    // The id is taken before the checks, so a banner that cannot be filled still gets its own,
    // which simply has no entry in the map.
    const int id = m_nextBannerId++;
    if (!initializedA() || !m_readiness.bannersA) return id;
    // One canvas is made for the first filled banner and shared by those after it.
    if (!m_bannerCanvas)
        m_bannerCanvas = panels::overlayCanvas(m_engine, "AdBanners", panels::kBannerOrder);
    const glm::vec2 extent = size == BannerSize::Banner ? glm::vec2(320, 50) : glm::vec2(300, 250);
    Image* strip = panels::box(m_bannerCanvas.get(), "Banner", anchorOf(position), {0, 0}, extent,
                               glm::vec4(0.93f, 0.93f, 0.9f, 0.95f));
    // A banner shows the game beside it; it must not swallow touches meant for the game.
    strip->setRaycastTarget(false);
    panels::label(&strip->gameObject(), "BannerText", {0.5f, 0.5f}, {0, 0}, extent, "Advertisement",
                  22)
        ->setColor(glm::vec4(0.25f, 0.25f, 0.25f, 1));
    m_bannersA[id] = &strip->gameObject();
    return id;
}

void AdsPlatform::hideBannerA(int bannerId) {
    auto it = m_bannersA.find(bannerId);
    if (it == m_bannersA.end()) return;
    // The object may already be gone; the entry is erased either way.
    if (GameObject* o = it->second.get()) m_engine.destroy(o);
    m_bannersA.erase(it);
}

bool AdsPlatform::bannerShownA(int bannerId) const {
    auto it = m_bannersA.find(bannerId);
    return it != m_bannersA.end() && it->second.get() != nullptr;
}

int AdsPlatform::bannersShownA() const {
    int n = 0;
    // Entries whose object no longer exists are not counted.
    for (const auto& [id, banner] : m_bannersA)
        if (banner.get()) ++n;
    return n;
}

// [SECTION] Provider B

void AdsPlatform::initializeB(const std::string& gameId) {
    m_gameIdB = gameId.empty() ? std::string("unnamed") : gameId;
}

int AdsPlatform::addListenerB(FinishListener listener) {
    // Stores the current id and then advances it, so ids start at 1 and are not reused after a
    // removal.
    m_listenersB.emplace_back(m_nextListenerId, std::move(listener));
    return m_nextListenerId++;
}

void AdsPlatform::removeListenerB(int id) {
    std::erase_if(m_listenersB, [id](const auto& l) { return l.first == id; });
}

bool AdsPlatform::isReadyB(std::string_view placement) const {
    if (!initializedB()) return false;
    if (placement == kInterstitialPlacement) return m_readiness.interstitialB;
    if (placement == kRewardedPlacement) return m_readiness.rewardedB;
    // Unknown placements are never ready, so showB() reports them as Failed.
    return false;
}

void AdsPlatform::showB(const std::string& placement) {
    // The failure belongs to the new request; a card already up keeps running and reports its own
    // result later.
    if (!isReadyB(placement) || m_card.active) {
        finishB(placement, AdShowResult::Failed);
        return;
    }
    const bool video = placement == kRewardedPlacement;
    // Unlike provider A's interstitial, both placements can be skipped here. The result depends
    // only on how the card ended, so no countdown callback is passed.
    openCard("B", video ? "Rewarded video" : "Advertisement",
             video ? videoSeconds : interstitialSeconds, true, {}, [this, placement](bool skipped) {
                 finishB(placement, skipped ? AdShowResult::Skipped : AdShowResult::Finished);
             });
}

void AdsPlatform::finishB(const std::string& placement, AdShowResult result) {
    later([this, placement, result] {
        // Copied at delivery because a listener may add or remove listeners while the loop runs.
        // One removed during the loop still gets this event, and one added during it waits for the
        // next.
        const auto listeners = m_listenersB;
        for (const auto& [id, listener] : listeners)
            if (listener) listener(placement, result);
    });
}

// [SECTION] The card

void AdsPlatform::openCard(const std::string& provider, const std::string& title, double seconds,
                           bool skippable, std::function<void()> onCountdownEnd,
                           std::function<void(bool skipped)> onDone) {
    // Callers must have checked that no card is active, since the fields of the old one are
    // overwritten here.
    m_card.active = true;
    m_card.provider = provider;
    m_card.skippable = skippable;
    // A negative length counts as zero, which makes the card closable at once.
    m_card.secondsLeft = seconds > 0.0 ? seconds : 0.0;
    m_card.onCountdownEnd = std::move(onCountdownEnd);
    m_card.onDone = std::move(onDone);

    GameObject* canvas = panels::overlayCanvas(m_engine, "AdCard", panels::kAdCardOrder);
    panels::backdrop(canvas, glm::vec4(0.05f, 0.05f, 0.08f, 0.97f));
    panels::label(canvas, "AdTitle", {0.5f, 0.5f}, {0, 120}, {900, 90}, title, 64);
    panels::label(canvas, "AdNote", {0.5f, 0.5f}, {0, 40}, {900, 50},
                  "Provider " + provider + " (a stand-in for the advertising service)", 28);
    m_card.countdown =
        panels::label(canvas, "AdCountdown", {0.5f, 0.5f}, {0, -60}, {900, 60}, "", 40);
    m_card.close = panels::button(canvas, "AdClose", {1.0f, 1.0f}, {-30, -30}, {80, 80}, "X",
                                  [this] { closeCard(); });
    m_card.skip = panels::button(canvas, "AdSkip", {1.0f, 0.0f}, {-30, 30}, {220, 80}, "Skip",
                                 [this] { skipCard(); });
    m_card.root = canvas;
    refreshCard();
    // afterUpdate() ignores a card with no time left, so for a zero length the end of the
    // countdown has to be reported here.
    if (m_card.secondsLeft <= 0.0 && m_card.onCountdownEnd) m_card.onCountdownEnd();
}

void AdsPlatform::refreshCard() {
    if (Text* t = m_card.countdown.get())
        t->setText(m_card.secondsLeft > 0.0 ? "Ends in " + secondsText(m_card.secondsLeft) + " s"
                                            : std::string("Ended"));
    // Close needs the time to have run out and skip needs some left, so the two buttons are never
    // offered together.
    if (Button* b = m_card.close.get()) b->gameObject().setActive(cardClosable());
    if (Button* b = m_card.skip.get()) b->gameObject().setActive(cardSkippable());
}

void AdsPlatform::closeCard() {
    if (cardClosable()) endCard(false);
}

void AdsPlatform::skipCard() {
    if (cardSkippable()) endCard(true);
}

void AdsPlatform::endCard(bool skipped) {
    if (GameObject* root = m_card.root.get()) m_engine.destroy(root);
    // The callback is moved out and the card reset before it runs, so it sees no card showing, and
    // a card it opened would not be wiped by the reset.
    auto done = std::move(m_card.onDone);
    m_card = Card{};
    if (done) done(skipped);
}

void AdsPlatform::beforeUpdate() {
    // Events raised while delivering wait for the next frame, as a device's would.
    std::deque<std::function<void()>> due;
    // The swap leaves m_due empty for new events; pushing into the deque being walked would
    // invalidate its iterators. An interstitial loaded in frame 1 and shown from its loaded
    // handler in frame 2 reports opened in frame 3.
    due.swap(m_due);
    for (auto& event : due)
        event();
}

void AdsPlatform::afterUpdate() {
    // Also stops a finished countdown from reporting its end again on later frames.
    if (!m_card.active || m_card.secondsLeft <= 0.0) return;
    m_card.secondsLeft -= m_engine.time().unscaledDeltaTime();
    if (m_card.secondsLeft <= 0.0) {
        // Clamped so that no negative time is reported: 0.01 left minus a step of 0.016 becomes 0,
        // not -0.006.
        m_card.secondsLeft = 0.0;
        if (m_card.onCountdownEnd) m_card.onCountdownEnd();
    }
    // Runs after the clamp, so the close button appears in the same frame the countdown ends.
    refreshCard();
}

} // namespace tl
