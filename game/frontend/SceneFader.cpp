/*
 * Keeps one fader across scene loads and animates the alpha of its black image. awake either
 * claims the static instance or destroys the newcomer's whole object, onDestroy gives the claim
 * up, and FadeIn drives setAlpha through a tween.
 */
#include "game/frontend/SceneFader.h"

#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptSceneFaderInstance(SceneFader::instance);
} // namespace

void SceneFader::describe(tl::Methods<SceneFader>& m) {
    m.add("FadeIn", &SceneFader::FadeIn);
}

void SceneFader::awake() {
    if (instance && instance != this) {
        engine().destroy(&gameObject());
        return;
    }
    instance = this;
    engine().dontDestroyOnLoad(&gameObject());
}

void SceneFader::onDestroy() {
    // A duplicate rejected in awake is destroyed too; the check stops it from clearing the pointer
    // to the surviving fader.
    if (instance == this) instance = nullptr;
}

void SceneFader::remapReferences(const tl::CloneMap& map) {
    map.remap(Fader);
    map.remap(DebugText);
}

void SceneFader::FadeIn(bool fade) {
    // true runs from 1 to 0 and false from 0 to 1, starting at that end whatever the alpha is now.
    const float from = fade ? 1.0f : 0.0f;
    tl::tweenValue(gameObject(), from, 1.0f - from, kFadeSeconds, [this](float a) { setAlpha(a); })
        .setEase(tl::Ease::Linear)
        .bindTo(*this);
}

float SceneFader::alpha() const {
    const tl::Image* image = Fader.get();
    return image ? image->color().a : 0.0f;
}

void SceneFader::setAlpha(float alpha) {
    if (tl::Image* image = Fader.get()) image->setColor(glm::vec4(0.0f, 0.0f, 0.0f, alpha));
}

} // namespace game
