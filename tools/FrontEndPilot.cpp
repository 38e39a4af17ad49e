/*
 * Presses the buttons of the menus between drives, so that the game goes from one level to the
 * next unattended. Each frame beforeFrame() picks a handler by the active scene's name, and
 * returns false when a level is running or the scene is not one it handles. Presses go through
 * press(), which waits until the button can be used and notes the time in m_lastPress; the pauses
 * and repeats are reckoned from that. Handlers look at what is on screen anew each frame, boards
 * on top first.
 */
#include "tools/FrontEndPilot.h"

#include <algorithm>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PopUpQueue.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/ObjectivePopUp.h"
#include "game/frontend/SceneFader.h"
#include "game/frontend/TrainSelection.h"
#include "game/level/TrainController.h"
#include "game/rewards/DailyRewardNew1.h"

namespace tools {

namespace {
constexpr int kFirstTrain = 1;
constexpr int kLastTrain = 9;

bool owns(tl::Prefs& prefs, int train) {
    return prefs.getInt(game::keys::trainStatus(train)) == 1;
}

/// What a garage press changes: the train shown and the trains owned.
int garageState(tl::Prefs& prefs, const game::TrainSelection& garage) {
    int owned = 0;
    for (int n = kFirstTrain; n <= kLastTrain; ++n)
        if (owns(prefs, n)) owned |= 1 << n;
    // The owned bits run from 1 to 9 and add up to at most 1022, so they never reach into the
    // index part. Train 3 shown with trains 1 and 2 owned gives 3 * 1024 + 2 + 4 = 3078.
    return garage.index * 1024 + owned;
}
} // namespace

bool FrontEndPilot::beforeFrame() {
    tl::Scene& scene = m_engine.scenes().active();
    const double now = m_engine.time().realtimeSinceStartup();
    // Both address and name are compared: a new scene may share its name with the last one, or be
    // placed at the same address.
    if (&scene != m_sceneIdentity || scene.name() != m_scene) {
        m_sceneIdentity = &scene;
        m_scene = scene.name();
        m_sceneSince = now;
        // A time far in the past, so only the settling time holds back the first press in a new
        // scene.
        m_lastPress = -1e9;
        m_pressedOnce.clear();
        m_awaiting = false;
        m_giftClaimPending = false;
    }
    if (const game::TrainController* level = game::TrainController::instance;
        level && level->isActiveAndEnabled())
        return false;
    if (m_scene == game::scenes::kMenu)
        menu();
    else if (m_scene == game::scenes::kTrainSelection)
        garage();
    else if (m_scene == game::scenes::kLevelSelection)
        levelMap();
    else if (m_scene == game::scenes::kLevelComplete)
        complete();
    else if (m_scene == game::scenes::kLevelFail || m_scene == game::scenes::kGroundFail)
        failed();
    else
        return false;
    return true;
}

// Beyond the two waiting times, the fade must be over and neither the element nor one of its
// parents may be tweening, since a moving parent carries the button along.
bool FrontEndPilot::ready(const tl::GameObject& element) const {
    const double now = m_engine.time().realtimeSinceStartup();
    if (now - m_sceneSince < kSettleSeconds || now - m_lastPress < kPressGapSeconds) return false;
    if (const game::SceneFader* fader = game::SceneFader::instance; fader && fader->alpha() > 0.01f)
        return false;
    if (const auto* tweens = m_engine.findSystem<tl::Tweens>())
        for (const tl::GameObject* o = &element; o; o = o->parent())
            if (tweens->isTweening(*o)) return false;
    return true;
}

// Gives up after kAnswerSeconds, so a press that changed nothing is made again instead of blocking
// the pilot.
bool FrontEndPilot::waitingForAnswer() const {
    return m_awaiting && m_engine.time().realtimeSinceStartup() - m_lastPress < kAnswerSeconds;
}

bool FrontEndPilot::press(std::string_view name) {
    tl::GameObject* element = m_engine.find(name);
    // The tap comes last because it is the step that acts. On failure m_lastPress is left alone,
    // so the next frame can try again.
    if (!element || !ready(*element) || !m_controls.tapElement(name)) return false;
    m_lastPress = m_engine.time().realtimeSinceStartup();
    m_engine.log().info("autopilot presses " + std::string(name) + " in " + m_scene);
    return true;
}

// Holds a button back for kRepressSeconds after a successful press, then allows it again if the
// scene is still there. A press that was refused is not recorded and may be retried at once.
bool FrontEndPilot::pressOnce(std::string_view name) {
    const double now = m_engine.time().realtimeSinceStartup();
    if (auto it = m_pressedOnce.find(name);
        it != m_pressedOnce.end() && now - it->second < kRepressSeconds)
        return false;
    if (!press(name)) return false;
    m_pressedOnce.insert_or_assign(std::string(name), now);
    return true;
}

// Returns true for as long as the panel shows, even when nothing was pressed, so the caller leaves
// the buttons beneath it alone. The claim counts as done once the panel has gone after a press.
bool FrontEndPilot::claimGift(bool shown, std::string_view button) {
    if (shown) {
        // A press the panel did not answer is made again.
        const bool unanswered =
            m_engine.time().realtimeSinceStartup() - m_lastPress >= kAnswerSeconds;
        if ((!m_giftClaimPending || unanswered) && press(button)) m_giftClaimPending = true;
        return true;
    }
    if (m_giftClaimPending) {
        // The panel closes as it pays.
        m_engine.log().info("autopilot claimed the free gift");
        m_giftClaimPending = false;
    }
    return false;
}

void FrontEndPilot::menu() {
    // The menu moves on by itself; its play button is there for a menu that stays.
    pressOnce("PlayButton");
}

void FrontEndPilot::garage() {
    // The bonus board lies over the garage until it closes, a moment after the claim.
    if (m_engine.find("DailyBonusBoard")) {
        pressOnce("ClaimBtn");
        return;
    }
    game::TrainSelection* garage = game::TrainSelection::instance;
    if (!garage) return;
    tl::Prefs& prefs = m_engine.prefs();
    const int state = garageState(prefs, *garage);
    // Either a different train shown or a newly owned one changes the state and ends the wait
    // early.
    if (waitingForAnswer() && state == m_awaitState) return;
    m_awaiting = false;

    // Trains are bought in order: the next one once the balance covers it, else the best owned.
    int target = kFirstTrain;
    bool buy = false;
    // Stops at the first train not owned. With trains 1 and 2 owned and train 3 priced 500, a
    // balance of 600 makes 3 the target, to be browsed to and then bought; a balance of 400 leaves
    // 2 as the target, to be played.
    for (int n = kFirstTrain; n <= kLastTrain; ++n) {
        if (owns(prefs, n)) {
            target = n;
            continue;
        }
        // A train without a listed price gets -1 and is not bought.
        const int price = n <= static_cast<int>(garage->TrainPrices.size())
                              ? garage->TrainPrices[static_cast<std::size_t>(n - 1)]
                              : -1;
        if (price >= 0 && prefs.getInt(game::keys::TotalMoney) >= price) {
            target = n;
            buy = true;
        }
        break;
    }
    const char* button = garage->index < target   ? "NextButton"
                         : garage->index > target ? "PrevButton"
                         : buy                    ? "BuyButton"
                                                  : nullptr;
    if (!button) {
        pressOnce("PlayButton");
        return;
    }
    if (press(button)) expectChange(state);
}

void FrontEndPilot::levelMap() {
    // The boards cover the map: the reward board first, then the free gift, then the level.
    if (m_engine.findObjectOfType<game::DailyRewardNew1>()) {
        pressOnce("ClaimButton");
        return;
    }
    game::LevelSelection* map = m_engine.findObjectOfType<game::LevelSelection>();
    if (!map) return;
    if (claimGift(m_controls.visible("FreeGift"), "freeClaim")) return;
    // The objective opens by itself, after the boards before it have closed.
    if (!map->Objective || !map->Objective->activeInHierarchy() ||
        tl::PopUpQueue::hiddenInQueue(m_engine, *map->Objective))
        return;
    const auto* popUp = map->Objective->getComponent<game::ObjectivePopUp>();
    if (!popUp) return;
    const int newest = std::min(m_engine.prefs().getInt(game::keys::LevelsUnlocked),
                                game::LevelSelection::kMapLevels);
    const int shown = popUp->shownLevel();
    if (waitingForAnswer() && shown == m_awaitState) return;
    m_awaiting = false;
    if (shown == newest) {
        pressOnce("PlayButton");
        return;
    }
    // With level 3 shown and 5 the newest, this presses the right arrow, then waits for the shown
    // level to change before deciding again.
    if (press(shown < newest ? "RightArrow" : "LeftArrow")) expectChange(shown);
}

void FrontEndPilot::complete() {
    // The rate pop-up (once, on the way on from level 10) is declined with its close button.
    if (m_controls.visible("CloseRateButton")) {
        pressOnce("CloseRateButton");
        return;
    }
    if (claimGift(m_controls.visible("FreeGift"), "CloseFreeGiftButton")) return;
    pressOnce("NextButton");
}

// Stays on the same button until the scene changes; pressOnce() spaces the repeats.
void FrontEndPilot::failed() {
    pressOnce("RetryButton");
}

} // namespace tools
