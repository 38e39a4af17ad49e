/*
 * Explains a lost level and leads away from it. The fail type held by TrainController picks the
 * two texts in start; the buttons then cover the screen, report the failure and leave the scene
 * change to a delayed call by name. A retry passes through the loading scene, which takes its
 * target from Loading::LevelToGO. Without a TrainController the screen still opens, keeps the
 * texts it came with, and a retry ends in the menu.
 */
#include "game/frontend/LevelFail.h"

#include "engine/platform/Device.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/UiRefs.h"
#include "game/frontend/Loading.h"
#include "game/frontend/ResultScreenSteps.h"
#include "game/level/TrainController.h"
#include "game/services/LCMoreGames.h"

namespace game {

namespace {

// An index outside the list leaves the label's present text in place, so a fail type with no entry
// changes nothing and the two lists may differ in length.
void showEntry(const tl::Ref<tl::Text>& label, const std::vector<std::string>& texts, int index) {
    tl::Text* text = label.get();
    if (text && index >= 0 && index < static_cast<int>(texts.size()))
        text->setText(texts[static_cast<std::size_t>(index)]);
}
} // namespace

void LevelFail::describe(tl::Methods<LevelFail>& m) {
    m.add("GoHome", &LevelFail::GoHome);
    m.add("Retry", &LevelFail::Retry);
    m.add("mGames", &LevelFail::mGames);
    m.add("GotoHome", &LevelFail::GotoHome);
    m.add("GotoRetry", &LevelFail::GotoRetry);
}

void LevelFail::onEnable() {
    results::askForVideoAd();
}

void LevelFail::start() {
    tl::Engine& eng = engine();
    eng.system<tl::Device>().neverSleep = true;
    results::playMusicOnce(3);
    results::growIn(AllButtons);
    // A crash may have left the game in slow motion.
    eng.time().setTimeScale(1.0f);
    if (const TrainController* level = TrainController::instance) {
        const int f = static_cast<int>(level->failTyepe);
        showEntry(msg, AllMsgs, f);
        showEntry(msg2, msgs2, f);
    } else {
        eng.log().error("LevelFail: no finished level to show");
    }
    results::restartMusicSource();
}

void LevelFail::GoHome() {
    results::askForVideoAd();
    show(LoadingPanel, true);
    reportFail();
    invoke("GotoHome", results::kLeaveDelay);
}

void LevelFail::Retry() {
    results::askForVideoAd();
    show(LoadingPanel, true);
    reportFail();
    invoke("GotoRetry", results::kLeaveDelay);
}

// With no level behind the screen it reports level 1 and 0 points, the same figures LevelComplete
// uses in that case.
void LevelFail::reportFail() {
    const TrainController* level = TrainController::instance;
    results::reportPage(PageType::LF, level ? level->CurLevel : 1, level ? level->TotalXP : 0);
}

void LevelFail::GotoHome() {
    engine().scenes().loadScene(scenes::kMenu);
}

void LevelFail::GotoRetry() {
    tl::Prefs& prefs = engine().prefs();
    // Tested before the level is looked up, so a lost tutorial goes to the menu even though
    // TrainController could name a level to reload.
    if (!prefs.hasKey(keys::IsgameStarted)) {
        // A lost tutorial is not played again: it counts as seen, without its gift.
        prefs.setString(keys::IsgameStarted, "true");
        engine().scenes().loadScene(scenes::kMenu);
        return;
    }
    const TrainController* level = TrainController::instance;
    if (!level) {
        engine().log().error("LevelFail: no level to retry");
        engine().scenes().loadScene(scenes::kMenu);
        return;
    }
    // Level 7 becomes "Level7". The name must be set before the loading scene is requested, or
    // that scene would find the previous target.
    Loading::LevelToGO = "Level" + str(level->CurLevel);
    engine().scenes().loadScene(scenes::kLoading);
}

void LevelFail::mGames() {
    openMoreGames(engine(), MoreGamesUrl);
}

void LevelFail::remapReferences(const tl::CloneMap& map) {
    map.remap(msg);
    map.remap(msg2);
    for (auto& button : AllButtons)
        map.remap(button);
    map.remap(LoadingPanel);
}

} // namespace game
