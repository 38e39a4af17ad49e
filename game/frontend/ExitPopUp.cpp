/*
 * Opens and closes the quit dialog on the Back action. awake hides the root, update chooses
 * between open and NoClick by isNativeExtiOpened, and both of these change the root and the flag
 * together. The Yes and No handlers are registered by name in describe.
 */
#include "game/frontend/ExitPopUp.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/tween/Tweens.h"
#include "game/core/PlayerInput.h"
#include "game/frontend/SettingsPage.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptExitPopUpInstance(ExitPopUp::instance);
} // namespace

void ExitPopUp::describe(tl::Methods<ExitPopUp>& m) {
    m.add("YesClick", &ExitPopUp::YesClick);
    m.add("NoClick", &ExitPopUp::NoClick);
}

void ExitPopUp::awake() {
    instance = this;
    if (tl::GameObject* root = ExitInNoNet.get()) root->setActive(false);
}

void ExitPopUp::onDestroy() {
    // Leaves the pointer alone if a newer dialog has claimed it in its awake.
    if (instance == this) instance = nullptr;
}

void ExitPopUp::remapReferences(const tl::CloneMap& map) {
    map.remap(ExitInNoNet);
    map.remap(PopUp);
    map.remap(YesBtn);
    map.remap(NoBtn);
}

void ExitPopUp::update() {
    if (!engine().system<PlayerInput>().pressed(ControlAction::Back)) return;
    if (SettingsPage::anyOpen()) return; // the key closes the page, not the game
    if (isNativeExtiOpened)
        NoClick();
    else
        open();
}

void ExitPopUp::open() {
    if (tl::GameObject* root = ExitInNoNet.get()) root->setActive(true);
    tl::Tweens& tweens = engine().system<tl::Tweens>();
    if (tl::GameObject* panel = PopUp.get()) {
        // Reopening can catch an earlier drop still running. Cancelling it and returning the panel
        // to its resting place keeps the old tween from working against the new one.
        tweens.cancelAll(*panel);
        panel->transform().setLocalPosition(glm::vec3(0.0f));
        tl::tweenMoveLocalFrom(*panel, glm::vec3(0.0f, kDropHeight, 0.0f), 0.4f)
            .setEase(tl::Ease::Spring);
    }
    // The buttons wait for the panel's 0.4 second drop: Yes starts at 0.4 and No at 0.5 seconds.
    float delay = 0.4f;
    for (const tl::Ref<tl::GameObject>& ref : {YesBtn, NoBtn}) {
        if (tl::GameObject* button = ref.get()) {
            tweens.cancelAll(*button);
            button->transform().setLocalScale(glm::vec3(1.0f));
            // The growth starts from zero in x and y; z stays at 1.
            tl::tweenScaleFrom(*button, glm::vec3(0.0f, 0.0f, 1.0f), 0.5f)
                .setDelay(delay)
                .setEase(tl::Ease::Spring);
        }
        delay += 0.1f;
    }
    isNativeExtiOpened = true;
}

void ExitPopUp::YesClick() {
    engine().quit();
}

void ExitPopUp::NoClick() {
    if (tl::GameObject* root = ExitInNoNet.get()) root->setActive(false);
    isNativeExtiOpened = false;
}

} // namespace game
