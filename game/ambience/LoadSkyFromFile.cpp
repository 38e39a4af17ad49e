/*
 * Falls back on the engine's own sky system when no sky was assigned.
 */
#include "game/ambience/LoadSkyFromFile.h"

#include "engine/scene/Engine.h"
#include "engine/sky/Sky.h"

namespace game {

void LoadSkyFromFile::start() {
    if (!sky) sky = &engine().system<tl::Sky>();
    if (textAsset) sky->loadParameters(*textAsset);
}

} // namespace game
