#pragma once
/// The daily bonus: a returning player who comes back on consecutive days gets 1000 coins on
/// the first day of a streak, 2000 on the second and so on up to 7000 on the seventh day and
/// every day after it; a missed day starts again at day 1. The board of seven day tiles is laid
/// over a front-end page when a bonus falls due and the coins are paid as it is shown; the claim
/// button confirms it. Everything the streak remembers is in the settings store.
///
/// Days are counted by the day of the month (UTC) since an anchor day ("TotalDays"). When the
/// month changes, the anchor is moved back by the length of the months that have passed, so the
/// count goes on in calendar days across the change.
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Clock.h"
#include "engine/scene/Component.h"

namespace tl {
class RectTransform;
class Text;
} // namespace tl

namespace game {

class DailyBonusScript : public tl::Behaviour<DailyBonusScript> {
  public:
    /// The bonus board.
    tl::Ref<tl::GameObject> DailyBonusObj;
    /// The page under the board, shown whenever the board is not.
    tl::Ref<tl::GameObject> MenuObj;
    /// The claim button; on day 6 it moves under the last tile.
    tl::Ref<tl::GameObject> TodayClaimBtn;
    /// The seven day tiles; the day's tile is brought in front of the others.
    tl::Ref<tl::RectTransform> Day1, Day2, Day3, Day4, Day5, Day6, Day7;
    /// A check mark per day tile, shown at the claim.
    tl::Ref<tl::GameObject> Right1, Right2, Right3, Right4, Right5, Right6, Right7;
    /// Today markers: elements 0 to 4 belong to days 1 to 5, element 6 to days 6 and later.
    std::vector<tl::Ref<tl::GameObject>> TodayText;
    /// The last tile's day label.
    tl::Ref<tl::Text> DayText;

    /// Seconds between the claim and the board closing.
    static constexpr float kClaimCloseSeconds = 1.8f;
    /// Where the claim button stands on day 6 (the board's local units).
    static inline const glm::vec3 kDay6ClaimPosition{349.0f, -178.0f, 0.0f};

    /// Coins for a streak position: 1000 × n up to 7000; nothing for a position below 1.
    static int bonusFor(int dayCount);

    static void describe(tl::Methods<DailyBonusScript>& m);
    void awake() override;
    void start() override;

    /// Bound to the board's buttons with the button's name; only "ClaimBtn" does anything.
    void DailyFunction(std::string Button);
    /// The end of a claim: closes the board and makes the next day the one that continues the
    /// streak.
    void ClaimBtnAction();

  private:
    /// The streak's row of the board: 1 … 7 (later days use the seventh).
    static int rowFor(int dayCount);
    void evaluate();
    /// Moves the anchor day back over the months between `fromMonth` and the current month.
    void carryAnchorAcrossMonths(int fromMonth);
    void showBoard(bool show);
    std::array<tl::RectTransform*, 7> tiles() const;
    std::array<tl::GameObject*, 7> checkMarks() const;

    tl::DateTime currentdate;
};

} // namespace game
