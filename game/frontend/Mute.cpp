#include "game/frontend/Mute.h"

#include "engine/audio/Audio.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptMuteMute(Mute::mute);
} // namespace

void Mute::describe(tl::Methods<Mute>& m) {
    m.add("taggleMute", &Mute::taggleMute);
}

void Mute::onEnable() {
    showState();
}

void Mute::remapReferences(const tl::CloneMap& map) {
    map.remap(musicSprite);
    map.remap(stateText);
}

void Mute::taggleMute() {
    mute = !mute;
    if (mute) engine().log().info("mute");
    // The mixer's own mute rather than the listener volume, which a level's pause and resume
    // set again: a muted game stays muted through them, and across runs.
    engine().system<tl::Audio>().setMuted(mute);
    engine().prefs().setInt(keys::SettingsMute, mute ? 1 : 0);
    showState();
}

void Mute::showState() {
    if (tl::Image* image = musicSprite.get()) image->setSprite(mute ? muteSprite : unmuteSprite);
    if (tl::Text* text = stateText.get()) text->setText(mute ? muteCaption : unmuteCaption);
}

} // namespace game
