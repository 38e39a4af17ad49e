#pragma once
/// The application hub that lives for the whole run: it counts starts, opens the first scene,
/// runs each page's actions when the page reports itself, and holds the values of the remote
/// configuration. Pages reach it through `instance`, which is null until the start scene has
/// created it (a level or menu opened directly on the command line runs without it).
///
/// Start-up: the first start offers the welcome gift and opens the menu (build position 1)
/// once the gift page closes; later starts open the menu at once. Only while a
/// menu-advertisement picture is on its way (the menu-ad document has an address, there is a
/// network, and the reader has not found that no picture will come) does the menu wait for it,
/// at most 8 s; its arrival, or the reader giving up on it, ends the wait. The menu opens once
/// per run, however many waits end.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/core/Enums.h"

namespace tl {
class GameObject;
class Scene;
class Texture;
} // namespace tl

namespace game {

class AdManager : public tl::Behaviour<AdManager> {
  public:
    /// The hub of the run; null until one has been created.
    static inline AdManager* instance = nullptr;

    /// Seconds the start-up waits for the menu-advertisement image before opening the menu.
    static constexpr float kMenuWaitSeconds = 8.0f;

    // ----- Scene values -----
    /// Overlay shown while the menu scene is being opened.
    tl::Ref<tl::GameObject> Loading;
    /// Category of the build; selects the menu-ad document.
    GameCategory Game_Category = GameCategory::Driving;
    /// Seconds between opening the menu-advertisement page and showing it.
    float menuAdDelay = 1.0f;
    /// Coin figure shown in the rewarded-video toast.
    int RewardToWatchAnotherVideo = 1000;
    /// Seconds between a level-complete report and its rate or share pop-up.
    float PopUpDelayTime = 1.0f;

    // ----- Addresses (settings; see ServiceSettings) -----
    /// URL of the common document; taken from the settings when empty at creation.
    std::string AllCommonUrl;
    /// URL of the menu-ad document, chosen from `Game_Category` when created.
    std::string MenuAdUrl;

    // ----- Values of the remote documents (defaults until a document is read) -----
    std::vector<int> RatingPopInLevels, SharingPopInLevels;
    std::string RateDesc, ShareDesc;
    int RateCoins = 0, ShareCoins = 0;
    std::string ShareUrl;
    /// Slot 0: 1 enables the menu advertisement. Slots 1..5: page codes of delayed interstitials.
    std::array<int, 6> AdInPages{1, 0, 0, 4, 0, 6};
    /// Rotation lists of interstitial and rewarded providers (0 marks one to skip).
    std::vector<int> RotationAdsList{1, 2, 3}, RotationVideoAdsList{1, 2, 3};
    int AdIndexAtRAdsList = 0, AdIndexAtVideoRAdsList = 0;
    int RotationAdCheckCount = 0, RotationVideoAdCheckCount = 0;
    /// Minimum seconds between interstitials, and the time of the last one.
    int AdDelay = 90;
    float LastAdShownTime = -90.0f;
    /// Per-page interstitial delays, seconds.
    float LcAdDelay = 0, LfAdDelay = 0, PreLfAdDelay = 0, LsAdDelay = 0, UpgradeAdDelay = 0;
    /// Earlier application starts, read at start-up.
    int SessionCount = 0;
    /// The menu-advertisement image (null until it has arrived) and the menu-ad links.
    std::shared_ptr<tl::Texture> menuAdImg;
    std::string MenuAdImgLink, MenuAdLinkTo, MgLink, ExitLink;
    /// Cross-promotion tiles: images (null where a download gave nothing), image and store links.
    std::vector<std::shared_ptr<tl::Texture>> MgImgList;
    std::vector<std::string> MgImgLinkList, MgLinkToList;

    // ----- Run state -----
    /// The hub has opened the menu scene in this run.
    bool IsMenuLoaded = false;
    /// The menu advertisement has been shown in this run.
    bool IsMenuAdOpened = false;
    /// The last level-complete report opened a rate or share pop-up.
    bool isPopUpOpened = false;

    static void describe(tl::Methods<AdManager>& m);
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    /// A page reports itself: the page's actions for that page, level and score.
    void RunActions(PageType CurrentPage, int LvlNo, int score);
    /// The first-scene decision: the welcome gift at the first start, else the menu.
    void LoadFirstScene();
    /// Waits `waitTime` game seconds, then opens the menu unless it has been opened already.
    tl::Routine OpenMenuScene(float waitTime, bool IsFromXml);
    /// Starts OpenMenuScene as a routine of the hub.
    void startOpenMenuScene(float waitTime, bool IsFromXml);
    /// Whether the device reports any network.
    bool isWifi_OR_Data_Availble();
    /// Whether a menu-advertisement picture may still arrive in this run.
    bool menuPictureOnItsWay();
    /// The reader found that no menu-advertisement picture will come in this run (no
    /// document, no picture in it, a failed download): a start-up wait for it ends now.
    void menuPictureWillNotCome();
    /// Restarts both rotations on their lists.
    void SetInitialAdIndex();
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();
    /// Schedules the rate or the share pop-up for a completed level; true when one was.
    bool CheckAndDisplayPopUp(int LvlNo);

    void ShowRatePopUp();
    void ShowSharePopUp();
    void ShowLeaderBoards();
    void ShowAchievements();
    void SubmitScore(int score);
    void UnlockAchievements(int LvlNo);
    void ShowMoreGames();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    void ShowToast(std::string msg);
    void GoToPush();

    /// Scene-loaded notification (registered while the hub is enabled).
    void OnSceneLoaded(tl::Scene& scene);

  private:
    void showLoading(bool shown);
    bool m_menuPictureGivenUp = false;
    bool m_waitingForMenuPicture = false;
    bool m_listening = false;
    bool m_registered = false;
};

/// The menu-ad document's file name for a category ("Innovative.xml" for Other); "" for a
/// value outside the enumeration.
std::string menuAdFileName(GameCategory category);

} // namespace game
