#include "game/frontend/Mute.h"

#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"
#include "game/core/PrefKeys.h"

namespace game {

void Mute::describe(tl::Methods<Mute>& m) {
    m.add("taggleMute", &Mute::taggleMute);
}

void Mute::onEnable() {
    showPicture();
}

void Mute::remapReferences(const tl::CloneMap& map) {
    map.remap(musicSprite);
}

void Mute::taggleMute() {
    mute = !mute;
    if (mute) engine().log().info("mute");
    // The mixer's own mute rather than the listener volume, which a level's pause and resume
    // set again: a muted game stays muted through them, and across runs.
    engine().system<tl::Audio>().setMuted(mute);
    engine().prefs().setInt(keys::SettingsMute, mute ? 1 : 0);
    showPicture();
}

void Mute::showPicture() {
    if (tl::Image* image = musicSprite.get()) image->setSprite(mute ? muteSprite : unmuteSprite);
}

} // namespace game
