/*
 * Checks a seven-day reward board that goes by the hours passed since a stored date. The fixture
 * moves a manual clock on, reloads the page and steps two frames; the tests then read the prefs,
 * the positions and alpha of the images, and the static day values. A claim adds to the board's
 * own coin counter and is remembered in the prefs, which decides whether a visit within the same
 * day shows the board again. The static values outlive a page, so they are read after a visit has
 * set them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Clock.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "game/rewards/DailyRewardNew1.h"

namespace {

namespace keys = game::keys;
using game::DailyRewardNew1;

// In seconds, the unit in which the clock takes its offset and is advanced.
constexpr std::int64_t kHour = 3600;

// The board on a page: seven tiles in a row with a today spot and a check spot each, the today
// marker and the check mark. Every visit reloads the page at the time the test's clock shows.
struct RewardVisits {
    RewardVisits() {
        auto owned = std::make_unique<tl::ManualClock>(0, 2 * kHour); // local time two hours ahead
        // Ownership moves to the engine below, so this pointer is how the tests keep moving the
        // time.
        clock = owned.get();
        // Nine o'clock local is seven o'clock UTC, so a stored 09:00:00 proves that the date is
        // written in local time.
        clock->setLocal({2026, 3, 10, 9, 0, 0});
        engine.setClock(std::move(owned));
        engine.scenes().addScene("Page", [this](tl::Scene& s) { build(s); });
    }
    void build(tl::Scene& s) {
        tl::GameObject* canvas = s.createObject("Canvas");
        canvas->addComponent<tl::Canvas>();
        auto image = [&](const std::string& name, tl::GameObject* parent, glm::vec2 at) {
            tl::GameObject* o = s.createObject(name, parent);
            o->addComponent<tl::RectTransform>([&](tl::RectTransform& r) {
                r.place({0, 0}, at, {20, 20});
            });
            // The images start dimmed at 0.3, which tells the current day's tile, raised to 1,
            // from the others.
            return o->addComponent<tl::Image>([](tl::Image& i) { i.setColor({1, 1, 1, 0.3f}); });
        };
        // Set again at each load, because the old board goes with its scene. A reference taken
        // from board() must not be kept across a visit.
        tl::GameObject* board = boardObject = s.createObject("Board", canvas);
        board->addComponent<tl::RectTransform>();
        tl::Image* today = image("Today", board, {0, 0});
        tl::Image* check = image("Check", board, {0, 0});
        tl::Text* counter = s.createObject("Counter", board)->addComponent<tl::Text>();
        board->addComponent<DailyRewardNew1>([&](DailyRewardNew1& r) {
            for (int d = 0; d < 7; ++d) {
                // Tiles, today spots and check spots get heights of 0, 300 and 500 and columns 100
                // apart, so a marker's position gives away both its row and its day. Both markers
                // start at (0, 0), which is neither a today spot nor a check spot, so one that
                // never moved fails the comparison.
                r.daytex.emplace_back(image("Day" + std::to_string(d + 1), board, {100.0f * d, 0}));
                r.TodayPos.emplace_back(image("TodayPos", board, {100.0f * d, 300}));
                r.CheckPos.emplace_back(image("CheckPos", board, {100.0f * d, 500}));
            }
            r.today = today;
            r.checkMark = check;
            // Entry 0 belongs to day 1, so in these tests day d pays 10 * d coins.
            r.totalcoinsadded = {10, 20, 30, 40, 50, 60, 70};
            r.RewardCoinsText = counter;
        });
    }
    /// Opens the page `hours` after the last visit and lets it start.
    void visit(std::int64_t hours = 0) {
        // Time moves on before the load, because the page works out its day while starting.
        clock->advance(hours * kHour);
        engine.scenes().loadSceneNow("Page");
        engine.step(1.0 / 60);
        engine.step(1.0 / 60);
    }
    DailyRewardNew1& board() { return *boardObject->getComponent<DailyRewardNew1>(); }
    bool shown() { return boardObject->activeSelf(); }
    tl::Prefs& prefs() { return engine.prefs(); }
    float tileAlpha(int day) {
        // Days count from 1 and the list from 0.
        return board().daytex[static_cast<std::size_t>(day - 1)]->color().a;
    }
    glm::vec3 at(const tl::Ref<tl::Image>& image) { return image->transform().position(); }

    tl::Engine engine;
    tl::ManualClock* clock = nullptr;
    tl::GameObject* boardObject = nullptr; // of the page loaded last
};

TEST(DailyRewardNew1, FirstStartOpensDayOneWithItsTileAndMarker) {
    RewardVisits v;
    v.visit();
    EXPECT_EQ(DailyRewardNew1::totaldays, 1);
    EXPECT_TRUE(v.shown());
    EXPECT_EQ(v.prefs().getInt(keys::RewardDay), 1);
    EXPECT_EQ(v.prefs().getInt(keys::Time1), 1);
    EXPECT_EQ(v.prefs().getString(keys::PlayDate), "2026-03-10 09:00:00"); // local time
    EXPECT_EQ(v.prefs().getString(keys::PlayDate1), "2026-03-10 09:00:00");
    EXPECT_FLOAT_EQ(v.tileAlpha(1), 1.0f);
    EXPECT_FLOAT_EQ(v.tileAlpha(2), 0.3f);
    EXPECT_EQ(v.at(v.board().today), v.at(v.board().TodayPos[0]));
    EXPECT_FALSE(DailyRewardNew1::IsnewDay);
}

TEST(DailyRewardNew1, AClaimPaysTheBoardsCounterOnceAndClosesTheBoard) {
    RewardVisits v;
    // Two different balances show which one a claim touches: the board's counter goes from 300 to
    // 310 and the 1234 stays.
    v.prefs().setInt(keys::TotalMoney, 1234);
    v.prefs().setInt(keys::totalcoins, 300);
    v.visit();
    EXPECT_EQ(v.board().RewardCoinsText->text(), "Reward coins: 300");
    v.board().ClaimBtn();
    v.board().ClaimBtn(); // a second press in the same scene pays nothing
    EXPECT_EQ(v.prefs().getInt(keys::totalcoins), 310);
    EXPECT_EQ(v.board().RewardCoinsText->text(), "Reward coins: 310") << "the claim shows";
    EXPECT_EQ(v.prefs().getInt(keys::TotalMoney), 1234);
    EXPECT_EQ(v.prefs().getInt(keys::RewardClaimed), 1);
    EXPECT_EQ(v.at(v.board().checkMark), v.at(v.board().CheckPos[0]));
    // The closing time is bracketed: after 18 steps, at 1.8 s, the board is still up, and after
    // four more, at 2.2 s, it is gone.
    for (int i = 0; i < 18; ++i)
        v.engine.step(0.1);
    EXPECT_TRUE(v.shown());
    for (int i = 0; i < 4; ++i)
        v.engine.step(0.1);
    EXPECT_FALSE(v.shown());
}

TEST(DailyRewardNew1, RewardDaysFollowTheHoursSinceTheDayBegan) {
    struct Case {
        const char* what;
        bool claimed; // on the first visit
        int hours;    // until the second visit
        bool shown;   // on the second visit
        int day;      // on the second visit
    } cases[] = {
        {"23 h after a claim", true, 23, false, 1},
        {"23 h without a claim", false, 23, true, 1},
        {"30 h: the next day", true, 30, true, 2},
        {"50 h: the streak starts again", true, 50, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RewardVisits v;
        v.visit();
        if (c.claimed) v.board().ClaimBtn();
        v.visit(c.hours);
        EXPECT_EQ(v.shown(), c.shown);
        EXPECT_EQ(DailyRewardNew1::totaldays, c.day);
        EXPECT_EQ(v.prefs().getInt(keys::RewardDay), c.day);
        // The claimed flag survives only within the same reward day. After 23 h it is still 1 and
        // the board stays hidden; after 30 h or 50 h a new day has cleared it and the board is
        // back.
        EXPECT_EQ(v.prefs().getInt(keys::RewardClaimed), c.claimed && !c.shown ? 1 : 0);
        // A restarted streak counts as a new day too: at 50 h the day is 1 again and the flag is
        // true.
        EXPECT_EQ(DailyRewardNew1::IsnewDay, c.hours >= 24);
        EXPECT_FLOAT_EQ(v.tileAlpha(c.day), 1.0f);
        if (c.shown) {
            v.board().ClaimBtn();
            // The first claim adds 10 if there was one, and this claim adds 10 for each day of the
            // streak: 10 + 20 = 30 after 30 h, 10 + 10 = 20 after 50 h, and 0 + 10 = 10 without an
            // earlier claim.
            EXPECT_EQ(v.prefs().getInt(keys::totalcoins), (c.claimed ? 10 : 0) + 10 * c.day);
        }
    }
}

TEST(DailyRewardNew1, LeavesTheDailyBonusAnchorDayAlone) {
    RewardVisits v;
    // The board stores its day under RewardDay, so this similarly named key must keep its 15
    // through a claim and a change of day.
    v.prefs().setInt(keys::TotalDays, 15); // the garage's daily bonus anchored on the 15th
    v.visit();
    v.board().ClaimBtn();
    v.visit(30);
    EXPECT_EQ(DailyRewardNew1::totaldays, 2);
    EXPECT_EQ(v.prefs().getInt(keys::TotalDays), 15);
}

TEST(DailyRewardNew1, TheDayAfterDaySevenIsDayOne) {
    RewardVisits v;
    v.visit();
    // Six visits 25 h apart lead from day 1 to day 7, with no claim needed. The stored start has
    // to be renewed at each new day: measured from the first visit, the second step would already
    // be 50 h away and restart the streak.
    for (int day = 2; day <= 7; ++day)
        v.visit(25);
    EXPECT_EQ(DailyRewardNew1::totaldays, 7);
    EXPECT_EQ(v.at(v.board().today), v.at(v.board().TodayPos[6]));
    v.visit(25);
    EXPECT_EQ(DailyRewardNew1::totaldays, 1);
    EXPECT_EQ(v.prefs().getInt(keys::RewardDay), 1);
    EXPECT_EQ(v.prefs().getString(keys::Chalenge), "On");
}

TEST(DailyRewardNew1, AStoredDateItCannotReadStartsTheStreakAgain) {
    RewardVisits v;
    v.visit();
    v.visit(25);
    v.prefs().setString(keys::PlayDate, "10/03/2026 09:00");
    // With a readable date, one more hour would still be day 2, so the return to day 1 is due to
    // the text that could not be read.
    v.visit(1);
    EXPECT_EQ(DailyRewardNew1::totaldays, 1);
    // The unreadable date is replaced by the current time: 10 March 09:00 plus 25 h and 1 h is 11
    // March 11:00.
    EXPECT_EQ(v.prefs().getString(keys::PlayDate), "2026-03-11 11:00:00");
    EXPECT_TRUE(v.engine.log().hasContaining(tl::LogLevel::Error, "10/03/2026 09:00"));
}

} // namespace
