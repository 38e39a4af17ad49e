#include "content/StartScene.h"

#include "content/GameSounds.h"
#include "content/UiKit.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"

namespace content {

namespace {

// Shows the title for a moment, then opens the tutorial for a new player or the first level.
class TitleCard : public tl::Behaviour<TitleCard> {
public:
    void start() override { startRoutine(proceed()); }

private:
    tl::Routine proceed() {
        co_await tl::waitRealtime(1.5);
        const bool tutorialDone = engine().prefs().hasKey(game::keys::IsgameStarted);
        engine().scenes().loadScene(tutorialDone ? "Level1" : "Level0");
    }
};

} // namespace

void buildStartScene(tl::Scene& s) {
    buildSoundManager(s);
    tl::GameObject* canvas = ui::canvas(s, "Canvas");
    ui::image(s, canvas, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 800}, "", glm::vec4(0.08f, 0.12f, 0.16f, 1));
    ui::label(s, canvas, "Title", {0.5f, 0.5f}, {0, 60}, {900, 140}, "TRACKLIGHT", 110, glm::vec4(1, 0.85f, 0.3f, 1));
    ui::label(s, canvas, "Subtitle", {0.5f, 0.5f}, {0, -40}, {900, 60}, "passenger train driver", 36);
    canvas->addComponent<TitleCard>();
}

} // namespace content
