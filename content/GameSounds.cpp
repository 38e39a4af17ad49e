/*
 * Attaches audio sources and the scripts that drive them to scene objects, taking every clip from
 * the one bank in the engine's SoundLibrary. Each builder names its clips to makeAhead before it
 * fetches them with get. A script gets its clips, and in addRunningSounds its sources too, through
 * the lambda passed to addComponent, so the sources are created before the script that uses them.
 */
#include "content/GameSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/driving/RunningSounds.h"
#include "game/driving/StopTones.h"
#include "game/driving/TrainSound.h"
#include "game/frontend/BGSoundManager.h"
#include "game/frontend/GraphicsQualityProbe.h"
#include "game/frontend/PlayerSettings.h"

namespace content {

namespace {
constexpr float kEngineMinDistance = 8.0f; // metres of full loudness around the locomotive
constexpr float kEngineMaxDistance = 120.0f;
constexpr std::string_view kTrainClips[] = {clips::kEngineIdle, clips::kEngineMoving,
                                            clips::kEngineMovingRain};
// Keep this list in step with the clips addRunningSounds fetches; one left out would reach get
// without having gone through makeAhead.
constexpr std::string_view kRunningClips[] = {clips::kStopTone, clips::kStopBeep, clips::kWind,
                                              clips::kWheelClatter};
} // namespace

void buildSoundManager(tl::Scene& scene, bool startWithMenuMusic) {
    // Every scene carries a manager, so the player's stored settings reach the run from its
    // first scene on.
    game::settings::applyStored(scene.engine());
    scene.createObject("GraphicsQualityProbe")->addComponent<game::GraphicsQualityProbe>();
    SoundBank& bank = scene.engine().system<SoundLibrary>().bank;
    bank.makeAhead(kMusicClipOrder);
    bank.makeAhead(kEffectClipOrder);
    tl::GameObject* o = scene.createObject("BGSoundManager");
    o->addComponent<tl::AudioSource>([&](tl::AudioSource& music) {
        if (startWithMenuMusic) music.setClip(bank.get(clips::kMenuMusic));
        music.setLoop(true);
        music.setGroup(tl::AudioGroup::Music);
    });
    // The manager is handed clip tables but neither source, so nothing here tells music from
    // effects except that the music source is added first.
    o->addComponent<tl::AudioSource>();
    o->addComponent<game::BGSoundManager>([&](game::BGSoundManager& m) {
        m.BGClip = clipsInOrder(bank, kMusicClipOrder);
        m.SoundClips = clipsInOrder(bank, kEffectClipOrder);
    });
}

void addTrainSound(tl::Scene& scene, tl::GameObject& locomotive) {
    SoundBank& bank = scene.engine().system<SoundLibrary>().bank;
    bank.makeAhead(kTrainClips);
    auto loop = [&](std::string_view clip, bool playNow) {
        locomotive.addComponent<tl::AudioSource>([&](tl::AudioSource& s) {
            s.setClip(bank.get(clip));
            s.setLoop(true);
            s.setPlayOnAwake(playNow);
            s.setMinDistance(kEngineMinDistance);
            s.setMaxDistance(kEngineMaxDistance);
        });
    };
    // TrainSound receives only the rain clip. The two loops sit on the same object without being
    // passed to it, so keep idle first and moving second.
    loop(clips::kEngineIdle, true);
    loop(clips::kEngineMoving, false);
    locomotive.addComponent<game::TrainSound>(
        [&](game::TrainSound& t) { t.trainWithRain = bank.get(clips::kEngineMovingRain); });
}

void addRunningSounds(tl::Scene& scene, tl::GameObject& trainRoot) {
    SoundBank& bank = scene.engine().system<SoundLibrary>().bank;
    bank.makeAhead(kRunningClips);
    // An empty clip name skips the bank and leaves the source without a clip. No source made here
    // plays on awake; RunningSounds and StopTones hold the pointers.
    auto source = [&](std::string_view clip, bool loops) {
        return trainRoot.addComponent<tl::AudioSource>([&](tl::AudioSource& s) {
            if (!clip.empty()) s.setClip(bank.get(clip));
            s.setLoop(loops);
            s.setPlayOnAwake(false);
        });
    };
    tl::AudioSource* tone = source(clips::kStopTone, true);
    tone->setVolume(0.6f);
    trainRoot.addComponent<game::StopTones>([&](game::StopTones& t) {
        t.beep = bank.get(clips::kStopBeep);
        t.source = tone;
    });
    tl::AudioSource* wheels = source("", false);
    tl::AudioSource* wind = source(clips::kWind, true);
    trainRoot.addComponent<game::RunningSounds>([&](game::RunningSounds& r) {
        r.clatter = bank.get(clips::kWheelClatter);
        r.wheels = wheels;
        r.wind = wind;
    });
}

} // namespace content
