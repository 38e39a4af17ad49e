#include "game/driving/dooropencloseSound.h"

#include "game/frontend/BGSoundManager.h"

namespace game {

namespace {
constexpr int kDoorOpenEffect = 4;
constexpr int kDoorCloseEffect = 5;
} // namespace

void dooropencloseSound::describe(tl::Methods<dooropencloseSound>& m) {
    m.add("Click", &dooropencloseSound::Click);
}

void dooropencloseSound::Click() {
    BGSoundManager* sound = BGSoundManager::instance;
    if (isopen) {
        if (sound) sound->PlaySound(kDoorCloseEffect);
        isopen = false;
    } else {
        if (sound) sound->PlaySound(kDoorOpenEffect);
        isopen = true;
    }
}

} // namespace game
