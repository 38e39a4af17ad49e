/*
 * Runs the rate pop-up and the event that tells others about a rating. Open resets the page,
 * StarClick picks which finishing button appears, and RateClick or ThankYouClick stores the rated
 * flag, raises the event and closes. The flag is written before the event is raised, so a listener
 * that reads the preferences already finds the game rated.
 */
#include "game/services/RatePage.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/services/WebView.h"
#include "engine/ui/Text.h"
#include "game/core/CoinBalance.h"
#include "game/core/PrefKeys.h"
#include "game/core/UiRefs.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceConfig.h"
#include "game/services/WelcomeGiftPage.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptRatePageInstance(RatePage::instance);
const tl::KeptStatic keptRatePageRateSuccessCallBack(RatePage::RateSuccessCallBack);
} // namespace

RateSuccessCheck::Id RateSuccessCheck::add(std::function<void()> listener) {
    // Ids only count up and are not reused, so removing with an old id cannot hit a listener added
    // later.
    const Id id = m_nextId++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void RateSuccessCheck::remove(Id id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

void RateSuccessCheck::invoke() const {
    const auto listeners = m_listeners; // a listener may unsubscribe itself
    for (const auto& [id, listener] : listeners)
        if (listener) listener();
}

void RatePage::describe(tl::Methods<RatePage>& m) {
    m.add("Open", &RatePage::Open);
    m.add("StarClick", &RatePage::StarClick);
    m.add("RateClick", &RatePage::RateClick);
    m.add("ThankYouClick", &RatePage::ThankYouClick);
    m.add("Close", &RatePage::Close);
}

void RatePage::awake() {
    instance = this;
    gameObject().setActive(false);
}

void RatePage::onDestroy() {
    if (instance == this) instance = nullptr;
}

void RatePage::remapReferences(const tl::CloneMap& map) {
    map.remap(PopUp);
    // Taken by reference so that the entries in the list itself are remapped and not copies of
    // them.
    for (auto& star : FillStars)
        map.remap(star);
    map.remap(RateBtn);
    map.remap(ThankYouBtn);
    map.remap(Desc);
}

void RatePage::Open() {
    gameObject().setActive(true);
    // StarClick only lights stars, so those left from an earlier visit have to be darkened here.
    for (const auto& star : FillStars)
        show(star, false);
    show(ThankYouBtn, false);
    show(RateBtn, false);
    if (const AdManager* hub = AdManager::instance; hub && !hub->RateDesc.empty())
        if (tl::Text* desc = Desc.get()) desc->setText(hub->RateDesc);
    if (tl::GameObject* panel = PopUp.get()) slideInPopUp(*panel);
}

void RatePage::StarClick(int StarCount) {
    // Both buttons are hidden first, so a player who goes from five stars to two does not end up
    // with both showing.
    show(RateBtn, false);
    show(ThankYouBtn, false);
    // Limits the loop to the images there are: with five images, 7 lights five and -1 lights none.
    // The button choice below uses the unclamped count: 4 shows the store button if a store page
    // is set, 3 the thank-you button.
    const int lit = std::clamp(StarCount, 0, static_cast<int>(FillStars.size()));
    for (int i = 0; i < lit; ++i)
        show(FillStars[static_cast<std::size_t>(i)], true);
    show(StarCount > kStoreStars && hasStorePage() ? RateBtn : ThankYouBtn, true);
}

bool RatePage::hasStorePage() {
    return !engine().system<ServiceConfig>().settings.storeUrl.empty();
}

void RatePage::markRated() {
    engine().prefs().setString(keys::IsRated, "true");
}

void RatePage::RateClick() {
    markRated();
    const std::string& store = engine().system<ServiceConfig>().settings.storeUrl;
    // The coins are for going to the store: with no page to open there are none.
    if (store.empty()) {
        engine().log().info("no store page is set");
    } else {
        engine().system<tl::WebView>().openUrl(store);
        // RateCoins only switches the payment on or off here: 0 pays nothing, while 50 pays the
        // full kRateCoins of 1000.
        if (const AdManager* hub = AdManager::instance; hub && hub->RateCoins > 0)
            addCoins(engine(), kRateCoins);
    }
    // Raised without a store page too, since the game has been marked as rated either way.
    if (!RateSuccessCallBack.empty()) RateSuccessCallBack.invoke();
    Close();
}

void RatePage::ThankYouClick() {
    // A low star count also counts as rated, so rate buttons go non-interactive after this path as
    // well.
    markRated();
    if (!RateSuccessCallBack.empty()) RateSuccessCallBack.invoke();
    Close();
}

void RatePage::Close() {
    gameObject().setActive(false);
}

} // namespace game
