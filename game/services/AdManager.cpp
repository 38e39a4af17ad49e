/*
 * Carries the hub from start-up to the menu and then answers the reports of the pages. awake()
 * settles the document addresses, and start() calls LoadFirstScene(), which opens the gift page or
 * starts an OpenMenuScene() routine. Several such routines may be pending at once; IsMenuLoaded
 * lets only the first to finish waiting load the scene. That load returns through OnSceneLoaded(),
 * which removes the overlay and may open the menu advertisement. Pages and the games service are
 * reached through instance pointers that are tested for null first.
 */
#include "game/services/AdManager.h"

#include <algorithm>

#include "engine/net/Http.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/StaticHandles.h"
#include "engine/services/WebView.h"
#include "game/core/PrefKeys.h"
#include "game/core/SceneNames.h"
#include "game/services/LCMoreGames.h"
#include "game/services/MenuAdPage.h"
#include "game/services/PlayServicesController.h"
#include "game/services/RatePage.h"
#include "game/services/ServiceConfig.h"
#include "game/services/ServiceSettings.h"
#include "game/services/SharePage.h"
#include "game/services/WelcomeGiftPage.h"

// Index of this file:
// [SECTION] Helpers
// [SECTION] Lifecycle and the start-up
// [SECTION] Rotations, page actions and pop-ups
// [SECTION] The games service, more games and the rest

namespace game {

namespace {
// Every game starts from these again (see StaticHandles).
const tl::KeptStatic keptAdManagerInstance(AdManager::instance);
} // namespace

namespace {

// [SECTION] Helpers

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

// One rotation step: on to the next entry (wrapping), until one that is not 0, giving up
// after three steps.
void advanceRotation(const std::vector<int>& list, int& position, int& checks) {
    if (list.empty()) return; // nothing to rotate over; the position stays where it was
    const int size = static_cast<int>(list.size());
    // The counter is not reset here, so a caller that wants all three tries zeroes it first. From
    // position -1 with a zero counter, the list 0, 2, 3 steps to entry 0, skips it and stops at
    // entry 1 with the counter at 2. A counter already at 3 allows a single step, even onto a 0.
    do {
        ++checks;
        // A position of -1 moves to entry 0, and one past the end of a list that has become
        // shorter wraps to 0 as well.
        position = position + 1 >= size ? 0 : position + 1;
    } while (list[static_cast<std::size_t>(position)] == 0 && checks < 3);
}

} // namespace

std::string menuAdFileName(GameCategory category) {
    switch (category) {
    case GameCategory::Driving:
        return "Driving.xml";
    case GameCategory::Simulation:
        return "Simulation.xml";
    case GameCategory::Action:
        return "Action.xml";
    case GameCategory::Racing:
        return "Racing.xml";
    case GameCategory::Casual:
        return "Casual.xml";
    case GameCategory::Tapping:
        return "Tapping.xml";
    case GameCategory::Match3:
        return "Match3.xml";
    case GameCategory::Other:
        return "Innovative.xml";
    }
    // awake() takes an empty name to mean that no address can be built from the folder.
    return "";
}

// [SECTION] Lifecycle and the start-up

void AdManager::describe(tl::Methods<AdManager>& m) {
    m.add("LoadFirstScene", &AdManager::LoadFirstScene);
    m.add("SetInitialAdIndex", &AdManager::SetInitialAdIndex);
    // CheckAndDisplayPopUp() schedules the rate and share pop-ups by these names, so an entry and
    // its invoke() call must be renamed together.
    m.add("ShowRatePopUp", &AdManager::ShowRatePopUp);
    m.add("ShowSharePopUp", &AdManager::ShowSharePopUp);
    m.add("ShowLeaderBoards", &AdManager::ShowLeaderBoards);
    m.add("ShowAchievements", &AdManager::ShowAchievements);
    m.add("SubmitScore", &AdManager::SubmitScore);
    m.add("UnlockAchievements", &AdManager::UnlockAchievements);
    m.add("ShowMoreGames", &AdManager::ShowMoreGames);
    m.add("ShowLCMoreGames", &AdManager::ShowLCMoreGames);
    m.add("HideLCMoreGames", &AdManager::HideLCMoreGames);
    m.add("ShowToast", &AdManager::ShowToast);
    m.add("GoToPush", &AdManager::GoToPush);
}

void AdManager::awake() {
    instance = this;
    // Puts the last interstitial one full delay in the past, so the first one need not wait: with
    // a delay of 90, the gap at time 0 is already 90 seconds.
    LastAdShownTime = -static_cast<float>(AdDelay);
    const ServiceSettings& settings = engine().system<ServiceConfig>().settings;
    // An address set in the scene wins over the settings here and for the share address, whereas
    // MenuAdUrl is overwritten in every case.
    if (AllCommonUrl.empty()) AllCommonUrl = settings.commonUrl;
    if (ShareUrl.empty()) ShareUrl = settings.shareUrl;
    const std::string file = menuAdFileName(Game_Category);
    // A complete address wins over a folder. From a folder the name is joined with exactly one
    // added slash if it lacks one: "ads" and the Racing category give "ads/Racing.xml".
    if (!settings.menuAdUrl.empty()) {
        MenuAdUrl = settings.menuAdUrl;
    } else if (!settings.menuAdFolderUrl.empty() && !file.empty()) {
        std::string folder = settings.menuAdFolderUrl;
        if (folder.back() != '/') folder += '/';
        MenuAdUrl = folder + file;
    } else {
        MenuAdUrl = "";
    }
    if (!m_registered) {
        // The scene manager keeps its listeners for good; the handle lets a destroyed hub's
        // listener find itself gone, and the flag follows enabling and disabling.
        m_registered = true;
        engine().scenes().onSceneLoaded([self = tl::Ref<AdManager>(this)](tl::Scene& scene) {
            if (AdManager* hub = self.get(); hub && hub->m_listening) hub->OnSceneLoaded(scene);
        });
    }
}

void AdManager::onEnable() {
    m_listening = true;
}

void AdManager::onDisable() {
    m_listening = false;
}

void AdManager::onDestroy() {
    // A newer hub may have taken over the pointer in its awake(); the older one must then leave it
    // alone.
    if (instance == this) instance = nullptr;
}

void AdManager::start() {
    showLoading(true);
    LoadFirstScene();
    tl::Prefs& prefs = engine().prefs();
    // The field keeps the count before this start while the stored value includes it: the first
    // run reads 0 and stores 1.
    SessionCount = prefs.getInt(keys::SessionCount, 0);
    prefs.setInt(keys::SessionCount, SessionCount + 1);
    gameObject().setName("AdManager");
    SetInitialAdIndex();
}

void AdManager::showLoading(bool shown) {
    if (tl::GameObject* overlay = Loading.get()) overlay->setActive(shown);
}

void AdManager::LoadFirstScene() {
    // Takes down the overlay that start() put up, so it does not stay over the gift page; the menu
    // path shows it again.
    showLoading(false);
    tl::Prefs& prefs = engine().prefs();
    if (prefs.hasKey(keys::IsGotWelcomeGift)) {
        if (IsMenuLoaded) return;
        engine().log().info("------OpenMenuScene");
        showLoading(true);
        // menuPictureOnItsWay() is also true for a picture already held, hence the separate test.
        // The result picks a delay of 8 or 0 seconds, and the flag lets menuPictureWillNotCome()
        // cut the wait short.
        m_waitingForMenuPicture = !menuAdImg && menuPictureOnItsWay();
        startOpenMenuScene(m_waitingForMenuPicture ? kMenuWaitSeconds : 0.0f, false);
        return;
    }
    engine().log().info("------Give welcome gift");
    // The key must be written before the page is tried: the next call, including the one made
    // below when there is no page, then takes the menu path. Without it that call would repeat
    // without end.
    prefs.setString(keys::IsGotWelcomeGift, "true");
    if (WelcomeGiftPage::instance) {
        WelcomeGiftPage::instance->Open();
    } else {
        // A build without the page still has to reach the menu.
        engine().log().error("no welcome-gift page in this build: opening the menu");
        LoadFirstScene();
    }
}

void AdManager::startOpenMenuScene(float waitTime, bool IsFromXml) {
    startRoutine(OpenMenuScene(waitTime, IsFromXml));
}

tl::Routine AdManager::OpenMenuScene(float waitTime, bool IsFromXml) {
    co_await tl::wait(waitTime);
    // Tested after the wait, because another routine may have opened the menu meanwhile. An
    // 8-second wait that was cut short still wakes up here and ends.
    if (IsMenuLoaded) co_return;
    engine().log().info(std::string("-------- CallToOpenMenuScene IsFromXml=") +
                        trueFalse(IsFromXml));
    cancelInvoke("OpenMenuScene");
    engine().scenes().loadScene(1);
    IsMenuLoaded = true;
}

void AdManager::OnSceneLoaded(tl::Scene& scene) {
    engine().log().info("OnSceneLoaded: " + scene.name() + " mode=Single");
    if (scene.buildIndex() != 1) return;
    showLoading(false);
    // A picture that arrives after this load is shown at the next load of the menu. Once the flag
    // is set, later returns to the menu skip the advertisement.
    if (AdInPages[0] == 1 && menuAdImg && !IsMenuAdOpened) {
        if (MenuAdPage* page = MenuAdPage::instance) page->Open();
        IsMenuAdOpened = true;
    }
}

bool AdManager::isWifi_OR_Data_Availble() {
    return engine().system<tl::Http>().networkAvailable();
}

bool AdManager::menuPictureOnItsWay() {
    if (menuAdImg) return true;
    return !m_menuPictureGivenUp && !MenuAdUrl.empty() && isWifi_OR_Data_Availble();
}

void AdManager::menuPictureWillNotCome() {
    // Recorded before the early return, since the report may come while the gift page is still
    // open. LoadFirstScene() then finds no picture to wait for and opens the menu without delay.
    m_menuPictureGivenUp = true;
    if (!m_waitingForMenuPicture || IsMenuLoaded) return;
    // Cleared so that a second report starts no further routine. The longer wait is not stopped;
    // IsMenuLoaded makes it harmless.
    m_waitingForMenuPicture = false;
    engine().log().info("no menu-advertisement picture will come: the menu opens now");
    startOpenMenuScene(0.0f, false);
}

// [SECTION] Rotations, page actions and pop-ups

void AdManager::SetInitialAdIndex() {
    engine().log().info("---- SetInitialAdIndex");
    // -1 lies just before the first entry, so the lists 1, 2, 3 both start at index 0. An empty
    // list leaves its index at -1, which must be ruled out before indexing.
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
}

void AdManager::setNextInterstitialAdIndex() {
    advanceRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

void AdManager::setNextVideoAdIndex() {
    advanceRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
    engine().log().info("----- RunActions pageType=" + std::string(nameOf(CurrentPage)));
    switch (CurrentPage) {
    case PageType::Menu:
        if (auto* games = PlayServicesController::instance) games->CheckAutoSignIn();
        break;
    case PageType::LC:
        // Every level-complete report overwrites the flag, so a level without a pop-up sets it
        // back to false.
        isPopUpOpened = CheckAndDisplayPopUp(LvlNo);
        if (auto* games = PlayServicesController::instance) games->Check_UnlockAchievement(LvlNo);
        // Scores of 0 or less are dropped here only; a direct SubmitScore() call passes its value
        // on unfiltered.
        if (score > 0) SubmitScore(score);
        break;
    default:
        break;
    }
}

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    const bool online = isWifi_OR_Data_Availble();
    const auto listed = [LvlNo](const std::vector<int>& levels) {
        return std::find(levels.begin(), levels.end(), LvlNo) != levels.end();
    };
    tl::Prefs& prefs = engine().prefs();
    // Rating goes before sharing, and one report schedules at most one pop-up. A level in both
    // lists asks for a rating until the stored value is no longer "false"; only then does sharing
    // get its turn. A missing key counts as "false".
    if (online && listed(RatingPopInLevels) && prefs.getString(keys::IsRated, "false") == "false") {
        // The result is true from the moment of scheduling, before the page has opened.
        invoke("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    if (online && listed(SharingPopInLevels) &&
        prefs.getString(keys::IsFBShared, "false") == "false") {
        invoke("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

void AdManager::ShowRatePopUp() {
    if (RatePage* page = RatePage::instance) page->Open();
}

void AdManager::ShowSharePopUp() {
    if (SharePage* page = SharePage::instance) page->Open();
}

// [SECTION] The games service, more games and the rest

void AdManager::ShowLeaderBoards() {
    if (auto* games = PlayServicesController::instance) games->ShowLeaderBoards();
}

void AdManager::ShowAchievements() {
    if (auto* games = PlayServicesController::instance) games->ShowAchievements();
}

void AdManager::SubmitScore(int score) {
    if (auto* games = PlayServicesController::instance) games->SubmitScoreToLB(score);
}

void AdManager::UnlockAchievements(int LvlNo) {
    if (auto* games = PlayServicesController::instance) games->Check_UnlockAchievement(LvlNo);
}

void AdManager::ShowMoreGames() {
    engine().system<tl::WebView>().showMoreGamesView(
        engine().system<ServiceConfig>().settings.applicationId);
}

void AdManager::ShowLCMoreGames() {
    if (LCMoreGames* list = LCMoreGames::instance) list->Open();
}

void AdManager::HideLCMoreGames() {
    if (LCMoreGames* list = LCMoreGames::instance) list->Close();
}

void AdManager::ShowToast(std::string msg) {
    engine().system<tl::WebView>().showToast(msg);
}

void AdManager::GoToPush() {
    // The push-notification page is not part of every build: without it the player stays on
    // the page they are on, rather than the load being asked for and refused.
    tl::SceneManager& buildList = engine().scenes();
    // A negative index means that the build list has no such scene.
    if (buildList.indexOf(scenes::kPushController) < 0) {
        engine().log().info("no push-notification page in this build: GoToPush stays here");
        return;
    }
    buildList.loadScene(scenes::kPushController);
}

} // namespace game
