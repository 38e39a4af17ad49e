/*
 * Keeps a single sound player alive across scene loads and plays numbered clips on two sources.
 * The first instance to start claims the static pointer, collects its sources and starts the
 * music; later copies destroy themselves. ChangeBGMusic and PlaySound check the number against
 * their clip list before using it.
 */
#include "game/frontend/BGSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"
#include "game/core/Format.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptBGSoundManagerInstance(BGSoundManager::instance);
} // namespace

void BGSoundManager::describe(tl::Methods<BGSoundManager>& m) {
    m.add("PlaySound", &BGSoundManager::PlaySound);
}

void BGSoundManager::start() {
    tl::Engine& eng = engine();
    eng.dontDestroyOnLoad(&gameObject());
    if (instance && instance != this) {
        // The copy leaves before collecting sources or playing, so the music does not start a
        // second time.
        eng.destroy(&gameObject());
        return;
    }
    instance = this;
    Sources.clear();
    for (tl::AudioSource* source : gameObject().getComponents<tl::AudioSource>())
        Sources.emplace_back(source);
    if (tl::AudioSource* music = musicSource()) music->play();
}

void BGSoundManager::onDestroy() {
    // A destroyed copy is not the instance, so the surviving player stays reachable.
    if (instance == this) instance = nullptr;
}

tl::AudioSource* BGSoundManager::musicSource() const {
    return Sources.size() > 0 ? Sources[0].get() : nullptr;
}

tl::AudioSource* BGSoundManager::effectsSource() const {
    return Sources.size() > 1 ? Sources[1].get() : nullptr;
}

void BGSoundManager::ChangeBGMusic(int music, bool loop) {
    tl::AudioSource* source = musicSource();
    if (!source) return;
    // Stopping comes before the check, so a bad number leaves silence. PlaySound checks first and
    // lets the current effect go on.
    source->stop();
    if (music < 0 || music >= static_cast<int>(BGClip.size()) ||
        !BGClip[static_cast<std::size_t>(music)]) {
        engine().log().error("No music number " + str(music));
        return;
    }
    source->setClip(BGClip[static_cast<std::size_t>(music)]);
    source->setLoop(loop);
    source->play();
}

void BGSoundManager::PlaySound(int clip) {
    tl::AudioSource* source = effectsSource();
    if (!source) return;
    // With seven clips the valid numbers are 0 to 6, and an empty slot among them is refused too.
    if (clip < 0 || clip >= static_cast<int>(SoundClips.size()) ||
        !SoundClips[static_cast<std::size_t>(clip)]) {
        engine().log().error("No effect number " + str(clip));
        return;
    }
    source->stop();
    source->setClip(SoundClips[static_cast<std::size_t>(clip)]);
    source->play();
}

} // namespace game
