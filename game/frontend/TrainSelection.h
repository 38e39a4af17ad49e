#pragma once
/// The garage: one of the nine trains on the stage with its title, details panel and,
/// while it is not owned, its price. The player browses with Next and Prev, buys with coins,
/// watches a video for coins and continues with an owned train to the level map. Ownership is
/// "TrainStatus" + n in the settings store; the selection the levels load is "SelTrain".
///
/// Trains are numbered 1 to 9; every per-train array is indexed by number − 1. Entries the
/// scene leaves out (a shorter array, a stored selection outside 1 … 9) are skipped, never read.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace tl {
class Image;
class Text;
} // namespace tl

namespace game {

class OrbitCamera;

class TrainSelection : public tl::Behaviour<TrainSelection> {
  public:
    /// The garage of the loaded scene; the advertising layer refreshes `MoneyAvailText` through
    /// it after a reward video. Null once the garage has gone.
    static inline TrainSelection* instance = nullptr;

    /// Carries the camera through which taps on the stage are cast.
    tl::Ref<tl::GameObject> Camera;
    /// The train shown, 1 to 9.
    int index = 1;
    /// The stored selection when the garage opened.
    int SelTrain = 1;
    /// Frame around the price.
    tl::Ref<tl::GameObject> PriceParent;
    tl::Ref<tl::Image> Buy;
    tl::Ref<tl::Text> PriceText;
    /// The coin balance.
    tl::Ref<tl::Text> MoneyAvailText;
    /// Coins per train.
    std::vector<int> TrainPrices;
    /// Model, details panel and title per train.
    std::vector<tl::Ref<tl::GameObject>> AllTrains, AllSpecs, AllTitles;
    tl::Ref<tl::GameObject> Nextbtn, Prevbtn;
    /// The garage's buttons, which grow into place when it opens.
    std::vector<tl::Ref<tl::GameObject>> AllButtons;
    /// The stage camera, nudged on browsing.
    tl::Ref<OrbitCamera> Cam;
    /// Hidden on every train change.
    tl::Ref<tl::GameObject> ShareToUnlock;

    static void describe(tl::Methods<TrainSelection>& m);
    void start() override;
    void update() override;
    void onDestroy() override;

    /// Shows the next train; nothing at train 9.
    void Next();
    /// Nudges the camera, then shows the previous train; only the nudge at train 1.
    void Prev();
    /// Buys the shown train when "TotalMoney" covers its price ("BuyinElse" in the log
    /// otherwise, nothing changed), then refreshes the stage.
    void BuyTrain();
    /// With the shown train owned: stores it as "SelTrain" and opens "LevelSelection".
    void Continue();
    /// Asks the advertising layer for a reward video of reward kind 1 (500 coins).
    void WatchVideo();
    /// Opens "Menu".
    void BackBtn();
    void Achievment();
    void LeaderBoard();
    /// The link buttons open the deployment's store and privacy pages; MoreGamesLink opens the
    /// more-games list once it has tiles, else the deployment's more-games page. A page the
    /// deployment does not set is only logged (the garage does not show such a button).
    void RateUs();
    void MoreGamesLink();
    void Prviacy();
    /// Refreshes the stage for `index`: model, panel, title, browse buttons, price and balance.
    void CheckLocks();

  private:
    void nudgeCamera();
    void openLink(const std::string& url, const char* page);
    bool pointerOverInterface() const;
};

} // namespace game
