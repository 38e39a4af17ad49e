#include "content/StartScene.h"

#include "content/GameSounds.h"
#include "content/MenuScenes.h"
#include "content/ServiceObjects.h"
#include "content/TitleBackdrop.h"
#include "content/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Text.h"
#include "game/frontend/FullScreenSwitch.h"

namespace content {

void buildStartScene(tl::Scene& s) {
    buildSoundManager(s);
    buildSceneFader(s);
    s.createObject("FullScreen")->addComponent<game::FullScreenSwitch>();
    buildTitleBackdrop(s);
    // The title over the station, clear of the welcome gift's card in the middle.
    tl::GameObject* canvas = ui::canvas(s, "Canvas");
    ui::label(s, canvas, "Title", {0.5f, 1.0f}, {0, -24}, {900, 110}, "TRACKLIGHT", 96,
              ui::palette::kGold);
    ui::label(s, canvas, "Subtitle", {0.5f, 1.0f}, {0, -126}, {900, 36}, "passenger train driver",
              28, glm::vec4(0.9f, 0.93f, 1.0f, 1.0f));
    // The services hub opens the menu: after the welcome gift at the first start, otherwise
    // when the menu-advertisement image arrives or after its wait.
    buildServiceObjects(s);
}

} // namespace content
