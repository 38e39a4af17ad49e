#pragma once
/// The one persistent sound player of the run: background music on its first audio source and
/// interface and train effects on its second. It is placed in an early scene and survives every
/// scene load; a copy met in a later scene destroys itself, so a scene may always carry one.
///
/// Music numbers: 0 menu, 1 garage, 2 level complete, 3 level fail. Effect numbers: 0 horn,
/// 1 brake, 2 crash, 3 button click, 4 door open, 5 door close, 6 siren.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "game/core/Effects.h"

namespace tl {
class AudioSource;
}

namespace game {

class BGSoundManager : public tl::Behaviour<BGSoundManager> {
  public:
    /// The manager of the run; null until the first one has started.
    static inline BGSoundManager* instance = nullptr;

    /// The audio sources of the manager's object, collected when it starts: [0] music, [1] effects.
    std::vector<tl::Ref<tl::AudioSource>> Sources;
    /// Music clips by number (scene data).
    std::vector<tl::ClipPtr> BGClip;
    /// Effect clips by number (scene data).
    std::vector<tl::ClipPtr> SoundClips;

    static void describe(tl::Methods<BGSoundManager>& m);
    void start() override;
    void onDestroy() override;

    /// Restarts the music source with music `music`, looping or not. A number without a clip
    /// stops the music and writes an error line.
    void ChangeBGMusic(int music, bool loop);
    /// Plays effect `clip` on the effects source, cutting the effect that was playing. A number
    /// without a clip writes an error line and leaves the effects source alone.
    void PlaySound(int clip);
    /// The music source, or null before start or without one.
    tl::AudioSource* musicSource() const;
    /// The effects source, or null before start or without one.
    tl::AudioSource* effectsSource() const;
};

} // namespace game
