/*
 * Plays a train's engine from two audio sources on its own object. awake collects them by position
 * and publishes the object through the static instance. StartMovingSound and StopMovingSound then
 * switch between them, and changeTrainSound swaps the second source's clip. The methods fetch
 * their source through idleSource or movingSource and skip it when it is missing.
 */
#include "game/driving/TrainSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/StaticHandles.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptTrainSoundInstance(TrainSound::instance);
} // namespace

namespace {
constexpr float kIdleVolume = 0.3f;
constexpr float kMovingVolume = 0.3f;
constexpr float kMovingPitch = 0.3f;
constexpr float kMovingBlend = 0.5f; // half positional: heard in the cab as around the train
} // namespace

void TrainSound::describe(tl::Methods<TrainSound>& m) {
    m.add("StartMovingSound", &TrainSound::StartMovingSound);
    m.add("StopMovingSound", &TrainSound::StopMovingSound);
    m.add("changeTrainSound", &TrainSound::changeTrainSound);
}

void TrainSound::awake() {
    instance = this;
    // Cleared first so that indexes 0 and 1 refer to this object's own sources.
    Sources.clear();
    for (tl::AudioSource* source : gameObject().getComponents<tl::AudioSource>())
        Sources.emplace_back(source);
    tl::AudioSource* idle = idleSource();
    tl::AudioSource* moving = movingSource();
    if (moving) {
        moving->stop();
        moving->setPitch(kMovingPitch);
        moving->setVolume(kMovingVolume);
    }
    if (idle) idle->setVolume(kIdleVolume);
}

void TrainSound::onDestroy() {
    // A newer train may have taken over instance in its awake, so an older one going away must
    // leave that pointer alone.
    if (instance == this) instance = nullptr;
}

tl::AudioSource* TrainSound::idleSource() const {
    return Sources.size() > 0 ? Sources[0].get() : nullptr;
}

tl::AudioSource* TrainSound::movingSource() const {
    return Sources.size() > 1 ? Sources[1].get() : nullptr;
}

// The idle source is not stopped here; its loop stays under the moving one. The pitch goes from
// the 0.3 set in awake up to 1.
void TrainSound::StartMovingSound() {
    if (tl::AudioSource* idle = idleSource()) idle->setVolume(kIdleVolume);
    if (tl::AudioSource* moving = movingSource()) {
        moving->setSpatialBlend(kMovingBlend);
        moving->play();
        moving->setPitch(1.0f);
    }
}

void TrainSound::StopMovingSound() {
    if (tl::AudioSource* moving = movingSource()) moving->stop();
    if (tl::AudioSource* idle = idleSource()) {
        idle->play();
        idle->setVolume(kIdleVolume);
    }
}

void TrainSound::changeTrainSound() {
    tl::AudioSource* moving = movingSource();
    // Without a rain clip the present clip stays.
    if (!moving || !trainWithRain) return;
    // Changing the clip stops the source: a loop that was running goes on with the rain.
    const bool wasPlaying = moving->isPlaying();
    moving->setClip(trainWithRain);
    if (wasPlaying) moving->play();
}

} // namespace game
