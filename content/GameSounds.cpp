#include "content/GameSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "game/driving/TrainSound.h"
#include "game/frontend/BGSoundManager.h"
#include "game/frontend/GraphicsQualityProbe.h"
#include "game/frontend/PlayerSettings.h"

namespace content {

namespace {
constexpr float kEngineMinDistance = 8.0f; // metres of full loudness around the locomotive
constexpr float kEngineMaxDistance = 120.0f;
} // namespace

void buildSoundManager(tl::Scene& scene, bool startWithMenuMusic) {
    // Every scene carries a manager, so the player's stored settings reach the run from its
    // first scene on.
    game::settings::applyStored(scene.engine());
    scene.createObject("GraphicsQualityProbe")->addComponent<game::GraphicsQualityProbe>();
    SoundBank& bank = scene.engine().system<SoundLibrary>().bank;
    tl::GameObject* o = scene.createObject("BGSoundManager");
    o->addComponent<tl::AudioSource>([&](tl::AudioSource& music) {
        if (startWithMenuMusic) music.setClip(bank.get(clips::kMenuMusic));
        music.setLoop(true);
        music.setGroup(tl::AudioGroup::Music);
    });
    o->addComponent<tl::AudioSource>();
    o->addComponent<game::BGSoundManager>([&](game::BGSoundManager& m) {
        m.BGClip = clipsInOrder(bank, kMusicClipOrder);
        m.SoundClips = clipsInOrder(bank, kEffectClipOrder);
    });
}

void addTrainSound(tl::Scene& scene, tl::GameObject& locomotive) {
    SoundBank& bank = scene.engine().system<SoundLibrary>().bank;
    auto loop = [&](std::string_view clip, bool playNow) {
        locomotive.addComponent<tl::AudioSource>([&](tl::AudioSource& s) {
            s.setClip(bank.get(clip));
            s.setLoop(true);
            s.setPlayOnAwake(playNow);
            s.setMinDistance(kEngineMinDistance);
            s.setMaxDistance(kEngineMaxDistance);
        });
    };
    loop(clips::kEngineIdle, true);
    loop(clips::kEngineMoving, false);
    locomotive.addComponent<game::TrainSound>(
        [&](game::TrainSound& t) { t.trainWithRain = bank.get(clips::kEngineMovingRain); });
}

} // namespace content
