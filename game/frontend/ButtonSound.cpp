/*
 * Passes a pointer click on to the shared sound manager, and stays silent while there is none.
 */
#include "game/frontend/ButtonSound.h"

#include "game/frontend/BGSoundManager.h"

namespace game {

void ButtonSound::onPointerClick(const tl::PointerEventData&) {
    if (BGSoundManager* sound = BGSoundManager::instance)
        sound->PlaySound(effectIndex(Effect::ButtonClick));
}

} // namespace game
