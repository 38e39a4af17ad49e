/*
 * Settles a finished level in start: it copies the figures from TrainController, pays the coins
 * and records the stars, raises the unlock count if needed, and then shows the stars in a routine.
 * Leaving takes two steps: a button covers the screen and reports the page, and a call by name
 * changes the scene after a delay. The LevelsUnlocked member keeps the count read before the
 * raise, which the rating offer in GotoNext depends on.
 */
#include "game/frontend/LevelComplete.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/scene/CloneMap.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/core/CoinBalance.h"
#include "game/core/Format.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/core/UiRefs.h"
#include "game/frontend/ResultScreenSteps.h"
#include "game/level/TrainController.h"
#include "game/services/LCMoreGames.h"

namespace game {

namespace {
constexpr int kRateUnlockValue = 10;
constexpr int kRateCoins = 1000;
constexpr int kFreeGiftCoins = 500;
constexpr int kTutorialCoins = 100;
} // namespace

// GotoHome and GotoNext stand beside the button actions because GoHome and NextLevel start them by
// name through invoke, so the strings in both places must match.
void LevelComplete::describe(tl::Methods<LevelComplete>& m) {
    m.add("GoHome", &LevelComplete::GoHome);
    m.add("NextLevel", &LevelComplete::NextLevel);
    m.add("Rate", &LevelComplete::Rate);
    m.add("CloseRate", &LevelComplete::CloseRate);
    m.add("CloseFreeGift", &LevelComplete::CloseFreeGift);
    m.add("mGames", &LevelComplete::mGames);
    m.add("GotoHome", &LevelComplete::GotoHome);
    m.add("GotoNext", &LevelComplete::GotoNext);
}

void LevelComplete::onEnable() {
    results::askForVideoAd();
}

// More than three stars pay in full and fewer than one pay a third. The cast drops the fraction: a
// reward of 250 gives 187 for two stars (from 187.5), 125 for one and 83 for none.
int LevelComplete::scaledReward(int reward, int stars) {
    float factor = 0.33333334f;
    if (stars >= 3)
        factor = 1.0f;
    else if (stars == 2)
        factor = 0.75f;
    else if (stars == 1)
        factor = 0.5f;
    return static_cast<int>(static_cast<float>(reward) * factor);
}

void LevelComplete::start() {
    tl::Engine& eng = engine();
    tl::Prefs& prefs = eng.prefs();
    results::playMusicOnce(2);
    results::restartMusicSource();

    LevelsUnlocked = prefs.getInt(keys::LevelsUnlocked);
    const TrainController* level = TrainController::instance;
    if (!level) {
        // Opened without a level before it: there is nothing to pay or unlock.
        eng.log().error("LevelComplete: no finished level to show");
    } else {
        starsCollected = level->LevelStars;
        XP = level->TotalXP;
        curLevel = level->CurLevel;
        eng.log().info("CL: " + str(curLevel) + "UL: " + str(LevelsUnlocked));
        // Needs starsCollected, XP and curLevel filled in above, since it takes no arguments.
        payLevel();
        // Only a finish of the highest open level opens another: with 7 open, finishing level 7
        // stores 8, while replaying level 4 changes nothing.
        if (curLevel == LevelsUnlocked) {
            eng.log().info("Increase Level");
            prefs.setInt(keys::LevelsUnlocked, curLevel + 1);
        }
        startRoutine(showStars(starsCollected));
    }
    results::growIn(AllButtons);
}

// Pays and records one finish. The tutorial branch returns before any stars are saved, but the
// unlock step in start still follows it. A missing text label skips its caption and leaves the
// payment as it is.
void LevelComplete::payLevel() {
    tl::Prefs& prefs = engine().prefs();
    if (!prefs.hasKey(keys::IsgameStarted)) {
        // The tutorial pays its fixed gift and shows fixed figures, whatever was earned.
        prefs.setString(keys::IsgameStarted, "true");
        addCoins(engine(), kTutorialCoins);
        if (tl::Text* t = XPText.get()) t->setText(" 80");
        if (tl::Text* t = RewardText.get()) t->setText(" 100");
        return;
    }
    int reward = 0;
    // Level 1 is element 0. A level outside the table logs an error and pays 0 coins, yet its
    // stars are still saved below.
    if (curLevel >= 1 && curLevel <= static_cast<int>(Money.size())) {
        int& entry = Money[static_cast<std::size_t>(curLevel - 1)];
        // The table entry is overwritten with the sum paid, so this must run once per finish: at
        // two stars 400 becomes 300, and a second pass would scale that to 225.
        entry = scaledReward(entry, starsCollected);
        reward = entry;
    } else {
        engine().log().error("LevelComplete: no coin reward for level " + str(curLevel));
    }
    addCoins(engine(), reward);

    StarsArray = prefs.getIntArray(keys::StarsSaved);
    // The level map makes the array; a level played before the map was ever opened still keeps
    // its stars rather than losing the finish.
    if (curLevel >= 1 && static_cast<int>(StarsArray.size()) < curLevel)
        StarsArray.resize(static_cast<std::size_t>(std::max(curLevel, keys::kStarsSavedLength)), 0);
    if (curLevel >= 1) {
        int& best = StarsArray[static_cast<std::size_t>(curLevel - 1)];
        // A worse replay keeps the old record: 3 saved stars stay 3 after a finish with 1.
        if (best < starsCollected) best = starsCollected;
    }
    prefs.setIntArray(keys::StarsSaved, StarsArray);

    if (tl::Text* t = XPText.get()) t->setText(" " + str(XP));
    if (tl::Text* t = RewardText.get()) t->setText(" " + str(reward));
}

// Runs across frames: half a second of rest, then a star every 0.3 seconds, which leaves room for
// each 0.2 second tween to end before the next star. It stops at the count or at the end of the
// list, whichever comes first.
tl::Routine LevelComplete::showStars(int count) {
    co_await tl::wait(0.5);
    for (int i = 0; i < count && i < static_cast<int>(Stars.size()); ++i) {
        if (tl::GameObject* star = Stars[static_cast<std::size_t>(i)].get()) {
            star->setActive(true);
            glm::vec3 from = star->transform().localScale();
            from.x = 1.5f;
            tl::tweenScaleFrom(*star, from, 0.2f).setEase(tl::Ease::OutQuad);
        }
        co_await tl::wait(0.3);
    }
}

void LevelComplete::GoHome() {
    results::askForVideoAd();
    show(LoadingPanel, true);
    reportComplete();
    invoke("GotoHome", results::kLeaveDelay);
}

void LevelComplete::NextLevel() {
    show(LoadingPanel, true);
    reportComplete();
    invoke("GotoNext", results::kLeaveDelay);
}

void LevelComplete::reportComplete() {
    // A screen opened without a level before it has no finish to report.
    if (TrainController::instance)
        results::reportPage(PageType::LC, curLevel, XP);
    else
        results::reportPage(PageType::LC, 1, 0);
}

void LevelComplete::GotoHome() {
    engine().scenes().loadScene(scenes::kMenu);
}

// Compares the count read in start, before this finish raised it: after a first finish of level 10
// the store holds 11 but LevelsUnlocked is still 10. The Rate key is written before the pop-up
// shows, so closing it without rating also uses up the offer.
void LevelComplete::GotoNext() {
    tl::Prefs& prefs = engine().prefs();
    // The pop-up asks for a rating on the store: with no store page to open it is not offered.
    if (LevelsUnlocked == kRateUnlockValue && !prefs.hasKey(keys::Rate) && !StoreUrl.empty()) {
        prefs.setInt(keys::Rate, 1);
        // The screen stays under the pop-up, so the loading cover must not hide its buttons
        // once the pop-up is closed.
        show(LoadingPanel, false);
        show(RatePanel, true);
        if (tl::GameObject* button = RateBtn.get()) {
            glm::vec3 from = button->transform().localScale();
            from.x = 0.2f;
            tl::tweenScaleFrom(*button, from, 1.0f).setEase(tl::Ease::OutElastic);
        }
        if (tl::GameObject* child = RateChild.get())
            tl::tweenPunchRotation(*child, {0.0f, 0.0f, 3.0f}, 1.1f)
                .setEase(tl::Ease::InOutElastic);
        return;
    }
    engine().scenes().loadScene(scenes::kTrainSelection);
}

// Loads no scene, so the player is back on this screen; with the Rate key now set, the next press
// on NextLevel goes on to the train selection.
void LevelComplete::Rate() {
    show(RatePanel, false);
    // The coins are for going to the store: none when no page opened.
    if (results::openStorePage(engine(), StoreUrl)) addCoins(engine(), kRateCoins);
}

void LevelComplete::CloseRate() {
    show(RatePanel, false);
    engine().scenes().loadScene(scenes::kTrainSelection);
}

void LevelComplete::CloseFreeGift() {
    addCoins(engine(), kFreeGiftCoins);
    show(FreeGift, false);
}

void LevelComplete::mGames() {
    openMoreGames(engine(), MoreGamesUrl);
}

void LevelComplete::remapReferences(const tl::CloneMap& map) {
    for (auto& star : Stars)
        map.remap(star);
    for (auto& button : AllButtons)
        map.remap(button);
    map.remap(XPText);
    map.remap(RewardText);
    map.remap(FreeGift);
    map.remap(RatePanel);
    map.remap(RateChild);
    map.remap(RateBtn);
    map.remap(LoadingPanel);
}

} // namespace game
