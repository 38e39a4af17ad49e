/*
 * Close sets the time scale to exactly 1, whatever it was before, then deactivates the object
 * carrying this component.
 */
#include "game/level/HelpPop.h"

#include "engine/scene/Engine.h"

namespace game {

void HelpPop::describe(tl::Methods<HelpPop>& m) {
    m.add("Close", &HelpPop::Close);
}

void HelpPop::Close() {
    engine().log().info("Help closed: " + gameObject().name());
    engine().time().setTimeScale(1.0f);
    gameObject().setActive(false);
}

} // namespace game
