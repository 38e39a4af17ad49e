#include "game/services/AdLayer.h"

namespace game {

void admanager::describe(tl::Methods<admanager>&) {}

void admanager::awake() { instance = this; }

void admanager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void admanager::ShowGenericVideoAd() {}

void admanager::ShowRewardedVideAdGeneric(int) {}

} // namespace game
