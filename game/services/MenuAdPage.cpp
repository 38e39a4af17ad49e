#include "game/services/MenuAdPage.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/services/Ads.h"
#include "engine/services/WebView.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/frontend/Loading.h"
#include "game/level/TrainController.h"
#include "game/services/AdManager.h"
#include "game/services/SharePage.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptMenuAdPageInstance(MenuAdPage::instance);
} // namespace

void MenuAdPage::describe(tl::Methods<MenuAdPage>& m) {
    m.add("Open", &MenuAdPage::Open);
    m.add("showMenuAd", &MenuAdPage::showMenuAd);
    m.add("MenuAdClick", &MenuAdPage::MenuAdClick);
    m.add("Close", &MenuAdPage::Close);
    m.add("SetMenuAdTexture", &MenuAdPage::SetMenuAdTexture);
}

void MenuAdPage::awake() {
    instance = this;
    gameObject().setActive(false);
}

void MenuAdPage::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuAdPage::remapReferences(const tl::CloneMap& map) {
    map.remap(MenuAdImg);
    map.remap(CloseBtn);
}

void MenuAdPage::Open() {
    const AdManager* hub = AdManager::instance;
    invoke("showMenuAd", hub ? hub->menuAdDelay : 1.0f);
}

bool MenuAdPage::notNow() {
    // The loaded scene's own components: a finished level's controller outlives its scene.
    if (engine().findObjectOfType<TrainController>() || engine().findObjectOfType<Loading>())
        return true;
    const auto* ads = engine().findSystem<tl::AdsPlatform>();
    return ads && ads->cardShowing();
}

void MenuAdPage::showMenuAd() {
    // The menu passes straight on; when it leads into a level (a new player's tutorial) the
    // advertisement waits for the first page after it rather than covering the drive, and it
    // never comes up under an advertisement card, whose close button sits where its own does.
    if (notNow()) {
        invoke("showMenuAd", kWaitForPageSeconds);
        return;
    }
    gameObject().setActive(true);
    if (tl::Image* picture = MenuAdImg.get()) {
        // Real time: the page may come up while a pop-up has paused the game.
        tl::tweenAlpha(picture->gameObject(), picture->alpha(), 1.0f, kFadeSeconds,
                       [ref = MenuAdImg](float a) {
                           if (tl::Image* p = ref.get()) p->setAlpha(a);
                       })
            .setRealTime();
    }
    if (tl::GameObject* close = CloseBtn.get()) growInLate(*close, 0.4f, 2.5f);
}

void MenuAdPage::MenuAdClick() {
    const AdManager* hub = AdManager::instance;
    const std::string link = hub ? hub->MenuAdLinkTo : std::string();
    engine().log().info("MenuAdLink=" + link);
    engine().system<tl::WebView>().openUrl(link);
    Close();
}

void MenuAdPage::Close() {
    gameObject().setActive(false);
}

void MenuAdPage::SetMenuAdTexture() {
    const AdManager* hub = AdManager::instance;
    if (tl::Image* picture = MenuAdImg.get()) picture->setTexture(hub ? hub->menuAdImg : nullptr);
}

} // namespace game
