#pragma once
/// The train's engine sound, on the train's root with two audio sources: [0] the idle engine
/// loop and [1] the moving loop. The engine-sound routine of TrainSelfControll switches between
/// them and sets the moving loop's pitch and volume by speed band.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace tl {
class AudioSource;
}

namespace game {

class TrainSound : public tl::Behaviour<TrainSound> {
  public:
    /// The most recently created train's sound.
    static inline TrainSound* instance = nullptr;
    /// The object's audio sources in component order: [0] idle loop, [1] moving loop.
    std::vector<tl::Ref<tl::AudioSource>> Sources;
    /// The moving loop heard in rain (scene data).
    tl::ClipPtr trainWithRain;

    static void describe(tl::Methods<TrainSound>& m);
    void awake() override;
    void onDestroy() override;

    /// Starts the moving loop at pitch 1, half positional.
    void StartMovingSound();
    /// Back to the idle loop.
    void StopMovingSound();
    /// From now on the moving loop is the rain loop.
    void changeTrainSound();

    tl::AudioSource* idleSource() const;
    tl::AudioSource* movingSource() const;
};

} // namespace game
