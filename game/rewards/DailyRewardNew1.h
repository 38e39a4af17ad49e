#pragma once
/// The seven-day reward board: every reward day the board marks the day's tile and lets the
/// player claim that day's coins once. A reward day begins at least 24 hours after the previous
/// one began; a gap of two days or more starts the streak again at day 1, and day 8 is day 1.
/// The coins go to the board's own counter ("totalcoins"), not to the coin balance. Dates are
/// the engine clock's local time.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"

namespace tl {
class Image;
class Text;
} // namespace tl

namespace game {

class DailyRewardNew1 : public tl::Behaviour<DailyRewardNew1> {
  public:
    /// The seven day tiles; the current day's is made fully opaque.
    std::vector<tl::Ref<tl::Image>> daytex;
    /// Where the today marker sits for each day.
    std::vector<tl::Ref<tl::Image>> TodayPos;
    /// Where the check mark goes for each day.
    std::vector<tl::Ref<tl::Image>> CheckPos;
    /// The today marker and the check mark (shown by the claim, wherever the scene left it).
    tl::Ref<tl::Image> today;
    tl::Ref<tl::Image> checkMark;
    /// Coins of each reward day, element day − 1.
    std::vector<int> totalcoinsadded;
    /// Shows the board's counter, "Reward coins: " and "totalcoins", so a claim visibly adds up.
    tl::Ref<tl::Text> RewardCoinsText;

    /// The current reward day, 1 to 7, as last evaluated.
    static inline int totaldays = 7;
    /// The last evaluation found at least a whole day since the reward day began.
    static inline bool IsnewDay = false;

    static void describe(tl::Methods<DailyRewardNew1>& m);
    void start() override;
    void remapReferences(const tl::CloneMap& map) override;

    /// The claim button: the day's coins, once a scene; the board closes 2 s later.
    void ClaimBtn();
    /// Works out the reward day from the stored start of the current one and shows or hides
    /// the board.
    void dayCheck();
    /// Hides the board (2 s after a claim).
    void Check();

    /// Seconds since the current reward day began, as the last evaluation found them.
    std::int64_t differenceSeconds() const { return difference; }

  private:
    void showCounter();
    bool isclaimClicked = false;
    std::int64_t difference = 0;
};

} // namespace game
