/*
 * Counts a loading bar up to 100 and then changes scene. The start method launches the progress
 * routine, which raises the value one step at a time, fills the bar from it and at the end loads
 * the scene named in LevelToGO. That name is static and is read only when the count is done, so it
 * has to be set before then. The tip is drawn once per page and stays put while the bar fills.
 */
#include "game/frontend/Loading.h"

#include <array>

#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/frontend/SceneFader.h"

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptLoadingLevelToGO(Loading::LevelToGO);
} // namespace

namespace {
const std::array<std::string, 3> kTips = {
    "Tip : Drive with in speed limit to earn more XP",
    "Tip : Upgrade engine for better performance",
    "Tip : Don't forget to blow horn at crossing",
};
} // namespace

// The checked lookup throws std::out_of_range for a number outside 0 to 2 instead of reading past
// the table.
const std::string& Loading::tip(int number) {
    return kTips.at(static_cast<std::size_t>(number));
}

void Loading::start() {
    engine().system<tl::Device>().neverSleep = true;
    if (SceneFader* fader = SceneFader::instance) fader->FadeIn(true);
    startRoutine(progress());
    const std::string& text = tip(engine().random().range(0, static_cast<int>(kTips.size())));
    if (tl::Text* label = infotext.get())
        label->setText(engine().prefs().hasKey(keys::IsgameStarted) ? text : kTutorialNote);
}

void Loading::remapReferences(const tl::CloneMap& map) {
    map.remap(Bar);
    map.remap(infotext);
}

tl::Routine Loading::progress() {
    tl::Log& log = engine().log();
    log.info(str(value) + "start");
    log.info(str(engine().time().timeScale()));
    while (value < 100) {
        log.info(str(value) + "before");
        ++value;
        if (tl::Image* bar = Bar.get()) bar->setFillAmount(static_cast<float>(value) * 0.01f);
        co_await tl::waitRealtime(kStepSeconds);
    }
    // A value that begins above 100 skips the loop and fails this test, so no scene is opened.
    if (value == 100) engine().scenes().loadScene(LevelToGO);
}

} // namespace game
