/*
 * Keeps a rate button in step with the rated state. start reads the stored flag once and wires the
 * click, while a subscription to the page's static event, held from onEnable to onDisable, covers
 * a rating made while the button is up.
 */
#include "game/services/RateBtnHandler.h"

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/PrefKeys.h"
#include "game/services/AdManager.h"

namespace game {

void RateBtnHandler::start() {
    tl::Button* button = gameObject().getComponent<tl::Button>();
    if (!button) {
        engine().log().error("RateBtnHandler on \"" + gameObject().name() + "\" without a button");
        return;
    }
    if (engine().prefs().getString(keys::IsRated, "false") == "true") {
        button->setInteractable(false);
        return;
    }
    button->setInteractable(true);
    // The hub is looked up at click time, so it may be created after this button starts; without
    // one the click does nothing.
    button->addOnClick([] {
        if (AdManager* hub = AdManager::instance) hub->ShowRatePopUp();
    });
}

void RateBtnHandler::onEnable() {
    // Drops an earlier subscription first, because overwriting m_listener would lose its id and
    // leave that listener registered for good.
    stopListening();
    // The event is static and outlives scenes and engines; the handle finds a gone button.
    m_listener = RatePage::RateSuccessCallBack.add([self = tl::Ref<RateBtnHandler>(this)] {
        if (RateBtnHandler* handler = self.get()) handler->InAppSuccessCallBack();
    });
}

void RateBtnHandler::onDisable() {
    stopListening();
}

void RateBtnHandler::onDestroy() {
    stopListening();
}

void RateBtnHandler::stopListening() {
    // Zero stands for no subscription, which works because the event hands out ids from 1.
    // Resetting it lets onDisable and onDestroy both call this.
    if (m_listener != 0) RatePage::RateSuccessCallBack.remove(m_listener);
    m_listener = 0;
}

void RateBtnHandler::InAppSuccessCallBack() {
    engine().log().info("-------------- InAppSuccessCallBack");
    if (tl::Button* button = gameObject().getComponent<tl::Button>())
        button->setInteractable(false);
}

} // namespace game
