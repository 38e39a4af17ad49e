#pragma once
/// The black overlay that joins scenes: each page fades itself in when it opens, and the menu's
/// Play fades to black before it moves on. One fader lives for the whole run; a copy met in a
/// later scene destroys itself as soon as it is created, so any scene may carry one.
#include "engine/scene/Component.h"

namespace tl {
class Image;
class Text;
} // namespace tl

namespace game {

class SceneFader : public tl::Behaviour<SceneFader> {
  public:
    /// Seconds a fade takes.
    static constexpr float kFadeSeconds = 0.8f;

    /// The fader of the run; null before the first one is created.
    static inline SceneFader* instance = nullptr;

    /// The full-screen image drawn black with the fade's alpha.
    tl::Ref<tl::Image> Fader;
    /// Kept for the scene's layout; nothing writes it.
    tl::Ref<tl::Text> DebugText;

    static void describe(tl::Methods<SceneFader>& m);
    void awake() override;
    void onDestroy() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// true: from opaque to clear (the scene appears); false: from clear to opaque. Linear,
    /// kFadeSeconds of game time; a new fade replaces one still running.
    void FadeIn(bool fade);
    /// The overlay's alpha now, 0 clear to 1 black.
    float alpha() const;

  private:
    void setAlpha(float alpha);
};

} // namespace game
