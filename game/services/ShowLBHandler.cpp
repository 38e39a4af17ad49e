/*
 * Binds the click of the button on its own object by the name registered in describe; without a
 * button nothing is bound, and without a hub the click is only logged.
 */
#include "game/services/ShowLBHandler.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/AdManager.h"

namespace game {

void ShowLBHandler::start() {
    if (auto* button = gameObject().getComponent<tl::Button>())
        button->addOnClick(*this, "OnClick");
}

void ShowLBHandler::OnClick() {
    engine().log().info("--- Show Leaderboards click");
    if (AdManager* hub = AdManager::instance) hub->ShowLeaderBoards();
}

} // namespace game
