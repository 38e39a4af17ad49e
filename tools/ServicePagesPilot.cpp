#include "tools/ServicePagesPilot.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PopUpQueue.h"
#include "game/services/CoinsAddedPopUp.h"
#include "game/services/LCMoreGames.h"
#include "game/services/MenuAdPage.h"
#include "game/services/RatePage.h"
#include "game/services/SharePage.h"
#include "game/services/WelcomeGiftPage.h"
#include "tools/PlayerControls.h"

namespace tools {

namespace {

bool up(const tl::Component* page) {
    return page && page->gameObject().activeInHierarchy();
}

} // namespace

bool ServicePagesPilot::beforeFrame() {
    if (answerGift()) return true;
    std::string_view close;
    const tl::GameObject* dialog = dialogShowing(close);
    if (dialog != m_dialog) {
        m_dialog = dialog;
        m_dialogFrames = 0;
    }
    if (!dialog) return false;
    // The first tap once the page has settled, then again every while it stays up.
    if (++m_dialogFrames >= kSettleFrames) {
        PlayerControls controls(m_engine);
        const tl::GameObject* button = m_engine.find(close);
        if (button && settled(*button) && controls.tapElement(close)) {
            m_engine.log().info("autopilot presses " + std::string(close) + " of " +
                                dialog->name());
            m_dialogFrames = 0;
        }
    }
    return true;
}

bool ServicePagesPilot::answerGift() {
    game::WelcomeGiftPage* gift = game::WelcomeGiftPage::instance;
    tl::GameObject* claim = gift ? gift->ClaimBtn.get() : nullptr;
    if (!claim || !gift->gameObject().activeInHierarchy()) {
        m_giftFrames = 0;
        return false;
    }
    if (++m_giftFrames == kSettleFrames) PlayerControls(m_engine).tapElement(claim->name());
    return true;
}

const tl::GameObject* ServicePagesPilot::dialogShowing(std::string_view& closeButton) const {
    // One pop-up is on the screen at a time; one waiting its turn is left to the pilot that
    // answers the pop-up in front of it.
    const struct {
        const tl::Component* page;
        std::string_view close;
    } dialogs[] = {
        {game::CoinsAddedPopUp::instance, "CoinsCloseBtn"},
        {game::RatePage::instance, "RateCloseBtn"},
        {game::SharePage::instance, "ShareCloseBtn"},
        {game::MenuAdPage::instance, "MenuAdCloseBtn"},
        {game::LCMoreGames::instance, "MGCloseBtn"},
    };
    for (const auto& d : dialogs)
        if (up(d.page) && !tl::PopUpQueue::hiddenInQueue(m_engine, d.page->gameObject())) {
            closeButton = d.close;
            return &d.page->gameObject();
        }
    return nullptr;
}

bool ServicePagesPilot::settled(const tl::GameObject& button) const {
    // A close button that grows in late (the menu advertisement's, the share page's) cannot be
    // hit before it has grown.
    if (const auto* tweens = m_engine.findSystem<tl::Tweens>())
        for (const tl::GameObject* o = &button; o; o = o->parent())
            if (tweens->isTweening(*o)) return false;
    return true;
}

} // namespace tools
