/*
 * Fills in and animates the pop-up that reports a coin reward. `awake` publishes the instance and
 * hides the object, so `Open` has to activate it again before setting its texts and starting the
 * tweens. The button for another video hands over to the advertising layer.
 */
#include "game/services/CoinsAddedPopUp.h"

#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/services/AdLayer.h"
#include "game/services/WelcomeGiftPage.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptCoinsAddedPopUpInstance(CoinsAddedPopUp::instance);
} // namespace

// Empty and null differ for `Open`: an empty string blanks the line, while null leaves the text
// already there. `WelcomeGift` therefore keeps whatever the line last said.
const char* thankYouLine(RewardDescType rewardType) {
    switch (rewardType) {
    case RewardDescType::WatchVideo:
        return "Thank you for Watching!";
    case RewardDescType::Sharing:
        return "Thank you for Sharing!";
    case RewardDescType::Rating:
        return "Thank you for Rating!";
    case RewardDescType::Notification:
    case RewardDescType::Other:
        return "";
    case RewardDescType::WelcomeGift:
        return nullptr;
    }
    return nullptr;
}

void CoinsAddedPopUp::describe(tl::Methods<CoinsAddedPopUp>& m) {
    m.add("Close", &CoinsAddedPopUp::Close);
    m.add("Watchvideorewardbuttonfunction", &CoinsAddedPopUp::Watchvideorewardbuttonfunction);
}

void CoinsAddedPopUp::awake() {
    instance = this;
    gameObject().setActive(false);
}

void CoinsAddedPopUp::onDestroy() {
    // If a newer pop-up has already taken over `instance`, destroying the older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void CoinsAddedPopUp::Open(int Coins, RewardDescType rewardType) {
    gameObject().setActive(true);
    if (const char* line = thankYouLine(rewardType); line && Desc.get()) Desc.get()->setText(line);
    if (tl::Text* amount = RewardDesc.get())
        amount->setText("Your reward " + std::to_string(Coins) + " Coins");
    if (tl::GameObject* panel = PopUp.get()) slideInPopUp(*panel);
    if (tl::GameObject* close = CloseBtn.get()) {
        // `Close` leaves tweens running, so reopening within about 3 s could catch the button half
        // grown. Cancelling them and restoring full scale gives the new tween a clean target: the
        // button starts growing at 2.5 s and takes 0.5 s.
        engine().system<tl::Tweens>().cancelAll(*close);
        close->transform().setLocalScale(glm::vec3(1.0f));
        tl::tweenScaleFrom(*close, glm::vec3(0.0f, 0.0f, 1.0f), 0.5f)
            .setDelay(2.5f)
            .setEase(tl::Ease::Spring);
    }
}

void CoinsAddedPopUp::Close() {
    gameObject().setActive(false);
}

void CoinsAddedPopUp::Watchvideorewardbuttonfunction() {
    if (admanager* ads = admanager::instance)
        ads->ShowRewardedVideAdGeneric(0);
    else
        engine().log().error("no advertising layer in this build: no reward video");
}

} // namespace game
