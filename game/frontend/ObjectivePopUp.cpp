#include "game/frontend/ObjectivePopUp.h"

namespace game {

void ObjectivePopUp::awake() { instance = this; }

ObjectivePopUp::~ObjectivePopUp() {
    if (instance == this) instance = nullptr;
}

bool ObjectivePopUp::hasLevel(int level) const {
    return level >= 1 && static_cast<std::size_t>(level) <= TotalTime.size() &&
           static_cast<std::size_t>(level) <= TotalStops.size();
}

} // namespace game
