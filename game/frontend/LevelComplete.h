#pragma once
/// The level-complete screen: pays the finished level's coins (scaled by its stars), keeps the
/// best stars per level, unlocks the next level when the highest one was finished, and shows
/// the stars one after another. Its buttons lead home, on to the garage, or (once, right after
/// level 10 was first finished) to a rate pop-up.
///
/// The finished level's figures come from `TrainController::instance`, which outlives the
/// level scene. Everything it writes goes through the settings store.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace tl {
class GameObject;
class Text;
} // namespace tl

namespace game {

class LevelComplete : public tl::Behaviour<LevelComplete> {
  public:
    /// The three star images, inactive until shown; element i is star i + 1.
    std::vector<tl::Ref<tl::GameObject>> Stars;
    tl::Ref<tl::Text> XPText;
    tl::Ref<tl::Text> RewardText;
    /// The screen's buttons, grown in when the screen opens.
    std::vector<tl::Ref<tl::GameObject>> AllButtons;
    /// Working copy of "StarsSaved".
    std::vector<int> StarsArray = std::vector<int>(50, 0);
    /// Coins per level for a three-star finish, element level − 1. The finished level's element
    /// is replaced by the coins actually paid.
    std::vector<int> Money;
    /// A free-gift panel that the scene may show; closing it pays 500 coins.
    tl::Ref<tl::GameObject> FreeGift;
    /// The rate pop-up, offered once at unlock value 10 when the game has a store page
    /// (`StoreUrl`): its button opens that page and pays 1000 coins.
    tl::Ref<tl::GameObject> RatePanel;
    tl::Ref<tl::GameObject> RateChild;
    tl::Ref<tl::GameObject> RateBtn;
    /// Covers the screen while it waits before leaving.
    tl::Ref<tl::GameObject> LoadingPanel;
    /// The game's page in the application store, and the publisher's other games.
    std::string StoreUrl;
    std::string MoreGamesUrl;

    static void describe(tl::Methods<LevelComplete>& m);
    void onEnable() override;
    void start() override;
    void remapReferences(const tl::CloneMap& map) override;

    void GoHome();
    void NextLevel();
    void Rate();
    void CloseRate();
    void CloseFreeGift();
    void mGames();

    /// Coins paid for a finish with `stars` stars when three stars pay `reward`: ¾, ½ or ⅓ of
    /// it for two, one or no stars, computed in single precision and cut toward zero.
    static int scaledReward(int reward, int stars);

  private:
    void GotoHome();
    void GotoNext();
    tl::Routine showStars(int count);
    void payLevel();
    void reportComplete();
    void openLink(const std::string& url);

    int starsCollected = 0;
    int curLevel = 3;
    int XP = 0;
    int LevelsUnlocked = 0;
};

} // namespace game
