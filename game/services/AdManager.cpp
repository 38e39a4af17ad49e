#include "game/services/AdManager.h"

namespace game {

void AdManager::describe(tl::Methods<AdManager>&) {}

void AdManager::awake() { instance = this; }

void AdManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void AdManager::RunActions(PageType, int, int) {}

} // namespace game
