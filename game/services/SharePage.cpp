/*
 * Shows and hides the share pop-up by switching its own object on and off. Awake publishes the
 * instance before hiding the object, so other code can still reach the page and call Open. Both
 * ShareClick and the close button's method end in Close.
 */
#include "game/services/SharePage.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdManager.h"
#include "game/services/WelcomeGiftPage.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptSharePageInstance(SharePage::instance);
} // namespace

void growInLate(tl::GameObject& button, float seconds, float delay) {
    // Full size is set first because the tween ends at the scale the button has when it is made.
    button.transform().setLocalScale(glm::vec3(1.0f));
    // Depth stays at 1 throughout; only width and height grow from zero.
    tl::tweenScaleFrom(button, glm::vec3(0.0f, 0.0f, 1.0f), seconds)
        .setDelay(delay)
        .setEase(tl::Ease::Spring);
}

void SharePage::describe(tl::Methods<SharePage>& m) {
    m.add("Open", &SharePage::Open);
    m.add("ShareClick", &SharePage::ShareClick);
    m.add("Close", &SharePage::Close);
}

void SharePage::awake() {
    instance = this;
    gameObject().setActive(false);
}

void SharePage::onDestroy() {
    // A page that has already been replaced must not clear its successor's pointer.
    if (instance == this) instance = nullptr;
}

void SharePage::remapReferences(const tl::CloneMap& map) {
    map.remap(PopUp);
    map.remap(CloseBtn);
    map.remap(Desc);
}

void SharePage::Open() {
    gameObject().setActive(true);
    if (const AdManager* hub = AdManager::instance; hub && !hub->ShareDesc.empty())
        if (tl::Text* desc = Desc.get()) desc->setText(hub->ShareDesc);
    if (tl::GameObject* panel = PopUp.get()) slideInPopUp(*panel);
    // The growth starts at 2.5 s and takes 0.5 s, so the button is full size about 3 s after
    // opening.
    if (tl::GameObject* close = CloseBtn.get()) growInLate(*close, 0.5f, 2.5f);
}

void SharePage::ShareClick() {
    engine().prefs().setString(keys::IsFBShared, "true");
    Close();
}

void SharePage::Close() {
    gameObject().setActive(false);
}

} // namespace game
