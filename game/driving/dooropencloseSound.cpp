/*
 * Turns one click handler into alternating door sounds by flipping isopen. The flag flips even
 * when no sound manager exists, so the order of the sounds stays in step with the clicks.
 */
#include "game/driving/dooropencloseSound.h"

#include "game/frontend/BGSoundManager.h"

namespace game {

void dooropencloseSound::describe(tl::Methods<dooropencloseSound>& m) {
    m.add("Click", &dooropencloseSound::Click);
}

void dooropencloseSound::Click() {
    BGSoundManager* sound = BGSoundManager::instance;
    if (isopen) {
        if (sound) sound->PlaySound(effectIndex(Effect::DoorClose));
        isopen = false;
    } else {
        if (sound) sound->PlaySound(effectIndex(Effect::DoorOpen));
        isopen = true;
    }
}

} // namespace game
