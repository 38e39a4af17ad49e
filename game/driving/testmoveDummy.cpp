/*
 * Sets isCustomAI before MoveTrain::start runs, so that the base start sees it.
 */
#include "game/driving/testmoveDummy.h"

namespace game {

void testmoveDummy::start() {
    isCustomAI = true;
    MoveTrain::start();
}

} // namespace game
