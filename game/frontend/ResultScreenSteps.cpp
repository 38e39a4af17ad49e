/*
 * Stateless steps that a result screen calls one by one. The sound and advertising steps reach
 * their managers through static instance pointers and do nothing when the pointer is null, so a
 * screen needs no checks of its own.
 */
#include "game/frontend/ResultScreenSteps.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/WebView.h"
#include "engine/tween/Tweens.h"
#include "game/frontend/BGSoundManager.h"
#include "game/services/AdLayer.h"
#include "game/services/AdManager.h"

namespace game::results {

void playMusicOnce(int music) {
    if (BGSoundManager* sound = BGSoundManager::instance) sound->ChangeBGMusic(music, false);
}

void restartMusicSource() {
    BGSoundManager* sound = BGSoundManager::instance;
    if (!sound) return;
    if (tl::AudioSource* music = sound->musicSource()) music->play();
    if (tl::AudioSource* effects = sound->effectsSource()) effects->stop();
}

void askForVideoAd() {
    if (admanager* ads = admanager::instance) ads->ShowGenericVideoAd();
}

void reportPage(PageType page, int level, int score) {
    if (AdManager* hub = AdManager::instance) hub->RunActions(page, level, score);
}

void growIn(const std::vector<tl::Ref<tl::GameObject>>& buttons) {
    for (const tl::Ref<tl::GameObject>& ref : buttons) {
        tl::GameObject* button = ref.get();
        if (!button) continue;
        // Only x is replaced, so the button widens sideways while y and z stay put: a button of
        // scale (1, 1, 1) starts from (0.4, 1, 1).
        glm::vec3 from = button->transform().localScale();
        from.x = 0.4f;
        tl::tweenScaleFrom(*button, from, 1.0f).setEase(tl::Ease::OutElastic);
    }
}

bool openStorePage(tl::Engine& engine, const std::string& url) {
    // The result lets the caller tell an opened page from a missing address, which is only logged.
    if (url.empty()) {
        engine.log().info("No store page is configured");
        return false;
    }
    engine.system<tl::WebView>().openUrl(url);
    return true;
}

} // namespace game::results
