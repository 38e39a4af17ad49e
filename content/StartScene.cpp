#include "content/StartScene.h"

#include "content/GameSounds.h"
#include "content/MenuScenes.h"
#include "content/ServiceObjects.h"
#include "content/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/frontend/FullScreenSwitch.h"

namespace content {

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
    // The services hub opens the menu: after the welcome gift at the first start, otherwise
    // when the menu-advertisement image arrives or after its wait.
    buildServiceObjects(s);
}

} // namespace content
