/*
 * Follows the daily bonus board over a series of dates: which visits show it, what they pay, and
 * how the streak grows, restarts or runs past day seven. A manual clock is set to noon of the
 * wanted date and the page is loaded afresh, so what carries over from one visit to the next is in
 * the engine's prefs. Money is paid when the board appears, while the claim settles the day and
 * closes the board. The tests therefore read the money before a visit and compare it straight
 * after.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/rewards/DailyBonusScript.h"

namespace {

namespace keys = game::keys;

// The page with its bonus board: seven tiles under one parent, a check mark and a today marker
// on each, the claim button and the last tile's label. Every visit reloads the scene on the
// day the test's clock shows, as a player opening the garage would.
struct Visits {
    Visits() {
        // The engine takes ownership of the clock; the raw pointer is kept so that visit can still
        // set the time, and it is valid as long as the engine holds that clock.
        auto owned = std::make_unique<tl::ManualClock>();
        clock = owned.get();
        engine.setClock(std::move(owned));
        // The builder captures this and runs again at later loads, so a Visits must stay at one
        // address and not be copied or moved.
        engine.scenes().addScene("Page", [this](tl::Scene& s) { build(s); });
    }
    void build(tl::Scene& s) {
        tl::GameObject* canvas = s.createObject("Canvas");
        canvas->addComponent<tl::Canvas>();
        auto element = [&](const std::string& name, tl::GameObject* parent) {
            tl::GameObject* o = s.createObject(name, parent);
            o->addComponent<tl::RectTransform>();
            return o;
        };
        tl::GameObject* page = element("Page", canvas);
        tl::GameObject* board = element("Board", canvas);
        tl::GameObject* tiles = element("Tiles", board);
        s.createObject("Bonus")->addComponent<game::DailyBonusScript>(
            [&](game::DailyBonusScript& b) {
                b.DailyBonusObj = board;
                b.MenuObj = page;
                b.TodayClaimBtn = element("ClaimBtn", board);
                // The script has separate numbered fields, so arrays of their addresses let one
                // loop fill them. Day d goes to index d - 1: day 7 is written through days[6] into
                // Day7.
                std::array days = {&b.Day1, &b.Day2, &b.Day3, &b.Day4, &b.Day5, &b.Day6, &b.Day7};
                std::array marks = {&b.Right1, &b.Right2, &b.Right3, &b.Right4,
                                    &b.Right5, &b.Right6, &b.Right7};
                for (int d = 1; d <= 7; ++d) {
                    tl::GameObject* tile = element("Day" + std::to_string(d), tiles);
                    *days[d - 1] = tile->getComponent<tl::RectTransform>();
                    tl::GameObject* mark = element("Right" + std::to_string(d), tile);
                    mark->setActive(false);
                    *marks[d - 1] = mark;
                    tl::GameObject* today = element("Today" + std::to_string(d), tile);
                    today->setActive(false);
                    // TodayText is filled in day order, which makes Today1 its entry 0.
                    b.TodayText.emplace_back(today);
                }
                b.DayText = element("DayText", board)->addComponent<tl::Text>();
            });
    }
    /// Opens the page at noon UTC of the date; with `claim` presses the claim button and waits
    /// for the board to close.
    void visit(int year, int month, int day, bool claim) {
        // The clock must be set before the load, because the script compares the date with the
        // stored one as the page opens.
        clock->set(tl::DateTime{year, month, day, 12, 0, 0}.toEpochSeconds());
        engine.scenes().loadSceneNow("Page");
        engine.step(1.0 / 60);
        // The parameter hides the method of the same name, so the call needs this.
        if (claim) this->claim();
    }
    void claim() {
        // The script acts on the button's name. Two seconds are enough for the board to close,
        // which happens 1.8 s after the claim.
        bonus().DailyFunction("ClaimBtn");
        wait(2.0);
    }
    void wait(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number does not lose one: 0.15 s is 9 frames and 1.7 s is 102.
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            engine.step(1.0 / 60);
    }
    game::DailyBonusScript& bonus() { return *engine.findObjectOfType<game::DailyBonusScript>(); }
    /// Whether the object of that name, active or not, is set active itself.
    bool shown(const std::string& name) {
        for (const auto& o : engine.scenes().active().objects())
            if (o->name() == name) return o->activeSelf();
        // A misspelt name is recorded as a failure here; the false returned alone would let an
        // EXPECT_FALSE pass unnoticed.
        ADD_FAILURE() << "no object " << name;
        return false;
    }
    int money() { return engine.prefs().getInt(keys::TotalMoney); }
    std::string frontTile() {
        // Front means last among the children of Tiles, so the test notices when the script
        // reorders the siblings.
        tl::GameObject* tiles = engine.scenes().active().find("Tiles");
        return tiles->children().back()->name();
    }

    tl::Engine engine;
    tl::ManualClock* clock = nullptr;
};

// One visit of a streak: the day of the month, whether the bonus is claimed afterwards, and what
// must hold before that claim. The paid amount is the gain of this visit and not the total.
struct Visit {
    int day;
    bool claim;
    bool boardShown;
    int paid;
    int streakDay;
};

} // namespace

TEST(DailyBonusScript, AnEmptyStoreGivesTheFirstDayOnTheFirstVisit) {
    Visits v;
    v.visit(2026, 3, 15, false);
    EXPECT_TRUE(v.shown("Board"));
    EXPECT_FALSE(v.shown("Page"));
    EXPECT_EQ(v.money(), 1000) << "paid as the board is shown";
    EXPECT_EQ(v.engine.prefs().getInt(keys::TotalDays), 15) << "today is the anchor";
    EXPECT_EQ(v.engine.prefs().getInt(keys::CurrentDayCount), 1);
    // The last tile's label keeps reading Day 7 until the streak goes beyond seven.
    EXPECT_EQ(v.bonus().DayText->text(), "Day 7");
    EXPECT_EQ(v.frontTile(), "Day1");
    EXPECT_TRUE(v.shown("Today1"));

    v.bonus().DailyFunction("Close");
    // Two seconds would be long enough for the board to close if this name counted as a claim.
    v.wait(2.0);
    EXPECT_TRUE(v.shown("Board")) << "only the claim button's name does anything";

    v.bonus().DailyFunction("ClaimBtn");
    EXPECT_TRUE(v.shown("Right1"));
    // 102 frames make 1.7 s, just short of the closing time; the 9 frames after that bring it to
    // 1.85 s, just past it.
    v.wait(1.7);
    EXPECT_TRUE(v.shown("Board")) << "the board stays up for 1.8 s after the claim";
    v.wait(0.15);
    EXPECT_FALSE(v.shown("Board"));
    EXPECT_TRUE(v.shown("Page"));
    EXPECT_EQ(v.engine.prefs().getInt(keys::Previousvalue), 1);
    EXPECT_EQ(v.engine.prefs().getInt(keys::CallTheDailyBonus), 0);
    EXPECT_EQ(v.engine.prefs().getInt(keys::TempForMonth), 1);
}

TEST(DailyBonusScript, TheStreakGrowsOnConsecutiveDaysAndRestartsAfterAGap) {
    // Anchor day 15: the worked example, then a skipped day.
    const std::vector<Visit> visits = {
        {15, true, true, 1000, 1}, {16, true, true, 2000, 2}, {16, false, false, 0, 2}, // same day
        {17, true, true, 3000, 3}, {19, true, true, 1000, 1}, // 18th missed
        {20, true, true, 2000, 2},
    };
    Visits v;
    for (const Visit& visit : visits) {
        // Prefs keep the money over all visits, so a visit's payment is the difference from here.
        const int before = v.money();
        v.visit(2026, 3, visit.day, false);
        SCOPED_TRACE("day " + std::to_string(visit.day));
        EXPECT_EQ(v.shown("Board"), visit.boardShown);
        EXPECT_EQ(v.shown("Page"), !visit.boardShown);
        EXPECT_EQ(v.money() - before, visit.paid);
        EXPECT_EQ(v.engine.prefs().getInt(keys::CurrentDayCount), visit.streakDay);
        // The claim waits until the checks are done, since it closes the board they look at.
        if (visit.claim) v.claim();
    }
}

TEST(DailyBonusScript, FromTheSeventhDayEveryDayPaysSevenThousand) {
    Visits v;
    const std::vector<int> paid = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 7000, 7000};
    for (int day = 1; day <= 9; ++day) {
        SCOPED_TRACE("streak day " + std::to_string(day));
        const int before = v.money();
        v.visit(2026, 5, day, false);
        EXPECT_EQ(v.money() - before, paid[day - 1]);
        EXPECT_EQ(v.bonus().DayText->text(), day <= 7 ? "Day 7" : "Day " + std::to_string(day));
        // The front tile stops at Day7 while the streak and the label count on: on day 9 the label
        // reads Day 9 and the front tile is still Day7.
        EXPECT_EQ(v.frontTile(), "Day" + std::to_string(std::min(day, 7)));
        if (day == 6) {
            EXPECT_TRUE(v.shown("Today7") && !v.shown("Today6"))
                << "day 6 lights the seventh marker";
            EXPECT_EQ(v.bonus().TodayClaimBtn->transform().localPosition(),
                      glm::vec3(349, -178, 0));
        }
        v.claim();
        // Claims on days 1 to 6 leave their own marks, so this checks that from day 7 on the sixth
        // mark is gone once the seventh is shown.
        if (day >= 7) {
            EXPECT_TRUE(v.shown("Right7"));
            EXPECT_FALSE(v.shown("Right6")) << "the earlier days' marks are cleared";
        }
    }
    // Days 1 to 6 add up to 21000, and three days at 7000 add another 21000.
    EXPECT_EQ(v.money(), 42000);
}

TEST(DailyBonusScript, AnUnclaimedBonusIsPaidAgainAtTheNextVisitOfTheSameDay) {
    Visits v;
    v.visit(2026, 3, 10, false);
    // A claimed day behaves differently: the second visit on the 16th in the streak test pays
    // nothing.
    v.visit(2026, 3, 10, false);
    EXPECT_EQ(v.money(), 3000) << "1000, then the streak moves on and pays 2000";
    EXPECT_EQ(v.engine.prefs().getInt(keys::CurrentDayCount), 2);
}

TEST(DailyBonusScript, TheStreakCarriesOnAcrossTheEndOfAMonthAndOfAYear) {
    struct Step {
        int year, month, day, paid;
    };
    // February 2027 has 28 days, so 1 March follows directly and pays the third day. The jump to
    // 31 December restarts the streak, and New Year's Day continues it. 2028 is a leap year, so 29
    // February comes just before 1 March, while skipping 2 March starts again at 1000.
    const std::vector<Step> steps = {{2027, 2, 27, 1000}, {2027, 2, 28, 2000},  {2027, 3, 1, 3000},
                                     {2027, 3, 2, 4000},  {2027, 12, 31, 1000}, {2028, 1, 1, 2000},
                                     {2028, 2, 29, 1000}, {2028, 3, 1, 2000},   {2028, 3, 3, 1000}};
    Visits v;
    for (const Step& s : steps) {
        const tl::DateTime date{s.year, s.month, s.day};
        SCOPED_TRACE(date.format());
        const int before = v.money();
        v.visit(s.year, s.month, s.day, true);
        EXPECT_EQ(v.money() - before, s.paid);
    }
}

TEST(DailyBonusScript, DayCountsAtTheIntegerLimitsNeverWrap) {
    for (const int stored : {INT32_MIN, INT32_MAX}) {
        Visits v;
        // A normal claimed visit fills the store first, so that just the anchor day and the month
        // are replaced by unusual values.
        v.visit(2026, 3, 15, true);
        v.engine.prefs().setInt(keys::TotalDays, stored);
        v.engine.prefs().setInt(keys::MonthNumber, 2);
        v.visit(2026, 4, 2, false);
        const int difference = v.engine.prefs().getInt(keys::DifferentDate);
        // Only the sign is checked. Counted from day 2, the smallest anchor lies 2 + 2147483648 =
        // 2147483650 days back, above the int maximum of 2147483647; a wrapped result would come
        // out negative and fail.
        EXPECT_EQ(difference > 0, stored < 0) << stored << ": a difference of " << difference;
    }
}
