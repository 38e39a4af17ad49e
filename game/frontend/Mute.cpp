#include "game/frontend/Mute.h"

#include "engine/audio/Audio.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Image.h"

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
    engine().system<tl::Audio>().setListenerVolume(mute ? 0.0f : 1.0f);
    showPicture();
}

void Mute::showPicture() {
    if (tl::Image* image = musicSprite.get()) image->setSprite(mute ? muteSprite : unmuteSprite);
}

} // namespace game
