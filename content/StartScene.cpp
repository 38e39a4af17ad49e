#include "content/StartScene.h"

#include "content/GameSounds.h"
#include "content/MenuScenes.h"
#include "content/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"
#include "game/frontend/FullScreenSwitch.h"

namespace content {

namespace {

// Shows the title for a moment, then opens the menu, which passes on to the garage or the
// tutorial.
class TitleCard : public tl::Behaviour<TitleCard> {
  public:
    void start() override { startRoutine(proceed()); }

  private:
    tl::Routine proceed() {
        co_await tl::waitRealtime(1.5);
        engine().scenes().loadScene("Menu");
    }
};

} // namespace

void buildStartScene(tl::Scene& s) {
    buildSoundManager(s);
    buildSceneFader(s);
    s.createObject("FullScreen")->addComponent<game::FullScreenSwitch>();
    tl::GameObject* canvas = ui::canvas(s, "Canvas");
    ui::image(s, canvas, "Backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 800}, "",
              glm::vec4(0.08f, 0.12f, 0.16f, 1));
    ui::label(s, canvas, "Title", {0.5f, 0.5f}, {0, 60}, {900, 140}, "TRACKLIGHT", 110,
              glm::vec4(1, 0.85f, 0.3f, 1));
    ui::label(s, canvas, "Subtitle", {0.5f, 0.5f}, {0, -40}, {900, 60}, "passenger train driver",
              36);
    canvas->addComponent<TitleCard>();
}

} // namespace content
