/*
 * Runs the gift pop-up as a step the start sequence waits on: awake hides it, Open slides it in,
 * and Close hands control back to the hub. Accepting pays the coins and then takes the same way
 * out through Close. The slide-in is a free function so that other pop-ups can share it.
 */
#include "game/services/WelcomeGiftPage.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/services/WebView.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoinBalance.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdManager.h"
#include "game/services/ServiceConfig.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptWelcomeGiftPageInstance(WelcomeGiftPage::instance);
} // namespace

void slideInPopUp(tl::GameObject& panel) {
    // The tween ends where the panel stands, so the panel is first put back at its origin, even if
    // an earlier slide was cut short.
    panel.transform().setLocalPosition(glm::vec3(0.0f));
    tl::tweenMoveLocalFrom(panel, glm::vec3(0.0f, 1000.0f, 0.0f), 0.4f).setEase(tl::Ease::Spring);
}

void WelcomeGiftPage::describe(tl::Methods<WelcomeGiftPage>& m) {
    m.add("Open", &WelcomeGiftPage::Open);
    m.add("AcceptPolicy", &WelcomeGiftPage::AcceptPolicy);
    m.add("Close", &WelcomeGiftPage::Close);
    m.add("Prviacy", &WelcomeGiftPage::Prviacy);
}

void WelcomeGiftPage::awake() {
    instance = this;
    gameObject().setActive(false);
}

void WelcomeGiftPage::onDestroy() {
    if (instance == this) instance = nullptr;
}

void WelcomeGiftPage::Open() {
    gameObject().setActive(true);
    if (tl::GameObject* panel = PopUp.get()) slideInPopUp(*panel);
}

void WelcomeGiftPage::AcceptPolicy() {
    // The coins are paid before Close, because Close lets the hub move on to another scene.
    addCoins(engine(), kGiftCoins);
    Close();
}

// Closing without accepting pays nothing but still lets the start sequence go on.
void WelcomeGiftPage::Close() {
    gameObject().setActive(false);
    if (AdManager* hub = AdManager::instance) hub->LoadFirstScene();
}

void WelcomeGiftPage::Prviacy() {
    const std::string& url = engine().system<ServiceConfig>().settings.privacyUrl;
    if (url.empty()) {
        engine().log().info("no privacy-policy page is set");
        return;
    }
    engine().system<tl::WebView>().openUrl(url);
}

} // namespace game
