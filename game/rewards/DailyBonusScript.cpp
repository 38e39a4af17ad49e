/*
 * Works out at start whether a daily bonus is due, pays it and shows the board, or else shows the
 * page beneath. The UTC date taken in awake becomes a day count since a stored anchor, and
 * evaluate compares that count with the one at which the streak goes on. A claim runs through
 * DailyFunction to ClaimBtnAction, which moves the expected count on by a day. What has to last
 * between runs is kept in the prefs, so the order of reads and writes in evaluate matters.
 */
#include "game/rewards/DailyBonusScript.h"

#include <algorithm>
#include <cstdint>

#include "engine/prefs/Prefs.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CoinBalance.h"
#include "game/core/PrefKeys.h"

namespace game {

namespace {

constexpr int kBoardDays = 7;
constexpr int kCoinsPerDay = 1000;
// Day 6 lights the seventh marker: the sixth tile has no marker of its own.
constexpr std::array<int, kBoardDays> kTodayMarker = {0, 1, 2, 3, 4, 6, 6};

// Stored day counts are only ever small, but a damaged store may hold anything: sums are
// worked out wide and kept within the int range instead of wrapping.
int saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
bool leapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table directly.
int daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

void show(tl::GameObject* object, bool visible) {
    if (object) object->setActive(visible);
}

} // namespace

int DailyBonusScript::bonusFor(int dayCount) {
    return dayCount < 1 ? 0 : kCoinsPerDay * std::min(dayCount, kBoardDays);
}

int DailyBonusScript::rowFor(int dayCount) {
    return std::clamp(dayCount, 1, kBoardDays);
}

// DailyFunction schedules ClaimBtnAction by this string, so the two have to agree.
void DailyBonusScript::describe(tl::Methods<DailyBonusScript>& m) {
    m.add("DailyFunction", &DailyBonusScript::DailyFunction);
    m.add("ClaimBtnAction", &DailyBonusScript::ClaimBtnAction);
}

// One reading serves the whole evaluation, so month and day belong together even if midnight
// passes meanwhile.
void DailyBonusScript::awake() {
    currentdate = engine().clock().nowUtc();
}

void DailyBonusScript::start() {
    evaluate();
}

std::array<tl::RectTransform*, 7> DailyBonusScript::tiles() const {
    return {Day1.get(), Day2.get(), Day3.get(), Day4.get(), Day5.get(), Day6.get(), Day7.get()};
}

std::array<tl::GameObject*, 7> DailyBonusScript::checkMarks() const {
    return {Right1.get(), Right2.get(), Right3.get(), Right4.get(),
            Right5.get(), Right6.get(), Right7.get()};
}

void DailyBonusScript::showBoard(bool visible) {
    show(DailyBonusObj.get(), visible);
    show(MenuObj.get(), !visible);
}

// Walks back from the current month, adding the length of each month before it until `fromMonth`
// has been added. With the anchor at 30 in January and today 1 February, 31 days come off: the
// anchor becomes -1 and the difference 1 - (-1) = 2, the true distance. From December to January
// the month count is (1 - 12 + 12) % 12 = 1, and the year steps back too. A stored month outside 1
// to 12 leaves the anchor alone.
void DailyBonusScript::carryAnchorAcrossMonths(int fromMonth) {
    if (fromMonth < 1 || fromMonth > 12) return;
    const int months = (currentdate.month - fromMonth + 12) % 12;
    int year = currentdate.year, month = currentdate.month, days = 0;
    for (int k = 0; k < months; ++k) {
        if (--month == 0) {
            month = 12;
            --year;
        }
        days += daysInMonth(year, month);
    }
    tl::Prefs& prefs = engine().prefs();
    prefs.setInt(keys::TotalDays, saturated(std::int64_t{prefs.getInt(keys::TotalDays)} - days));
}

// Example: on a fresh store on the 10th the anchor becomes 10, the difference 0 equals the
// expected 0, and day 1 is due; the claim then makes 1 the expected value. On the 11th the
// difference 1 matches and the streak reaches day 2. On the 12th without that visit the difference
// 2 exceeds 1, and the streak returns to day 1.
void DailyBonusScript::evaluate() {
    tl::Prefs& prefs = engine().prefs();
    tl::Log& log = engine().log();
    const int m = currentdate.month, d = currentdate.day;

    // The flag stays 0 until the first claim, and until then the stored month is set to the
    // current one, so neither month branch below runs.
    if (prefs.getInt(keys::TempForMonth) == 0) {
        log.info("FirstMonth");
        prefs.setInt(keys::MonthNumber, m);
        prefs.setInt(keys::ValueToAdd, prefs.getInt(keys::Previousvalue));
    }
    // Both branches test this copy, not the pref they rewrite, so at most one of them moves the
    // anchor.
    const int storedMonth = prefs.getInt(keys::MonthNumber);
    if (storedMonth > m) {
        log.info("Dec Month");
        carryAnchorAcrossMonths(storedMonth);
        prefs.setInt(keys::MonthNumber, m);
    }
    if (storedMonth < m) {
        log.info("NextMonth");
        prefs.setInt(keys::ValueToAdd, saturated(std::int64_t{prefs.getInt(keys::Previousvalue)} +
                                                 prefs.getInt(keys::TotalDays) - 1));
        carryAnchorAcrossMonths(storedMonth);
        prefs.setInt(keys::MonthNumber, m);
    }
    log.info("DayNumber" + std::to_string(d));

    // Sets the anchor while no claim has moved the expected value from 0. It has to come after the
    // month handling and before the difference is taken.
    if (prefs.getInt(keys::DifferentDate) == 0 && prefs.getInt(keys::Previousvalue) == 0) {
        prefs.setInt(keys::TotalDays, d);
        log.info("aaaaaaaaaaaaaa");
    }
    const int difference = saturated(std::int64_t{d} - prefs.getInt(keys::TotalDays));
    prefs.setInt(keys::DifferentDate, difference);
    log.info("DifferentDate" + std::to_string(difference));

    // A difference below the expected one means this day was already claimed, and neither branch
    // changes the streak.
    const int due = prefs.getInt(keys::Previousvalue);
    if (difference == due) {
        log.info("NotSkippedDay");
        prefs.setInt(keys::CallTheDailyBonus, 1);
        prefs.addInt(keys::CurrentDayCount, 1);
    } else if (difference > due) {
        log.info("GoBackToOneAgainSkippedDay");
        prefs.setInt(keys::CurrentDayCount, 1);
        prefs.setInt(keys::CallTheDailyBonus, 1);
    }

    // ClaimBtnAction clears this flag, so a later start on the claimed day ends here with the page
    // instead of the board.
    if (prefs.getInt(keys::CallTheDailyBonus) == 0) {
        log.info("Dont Call The Bonus Page");
        showBoard(false);
        return;
    }

    const int n = prefs.getInt(keys::CurrentDayCount);
    if (tl::Text* label = DayText.get())
        label->setText(n <= 7 ? "Day 7" : "Day " + std::to_string(n));
    log.info("Call The Bonus Page");
    prefs.setInt(keys::CanSpin, 1);
    prefs.setInt(keys::NoOfTimesSpin, 0);
    showBoard(true);

    if (n >= 1) {
        // From day 8 on the row stays 7, while the stored count keeps growing.
        const int row = rowFor(n);
        // Later siblings are drawn over earlier ones, which puts the tile in front.
        if (tl::RectTransform* tile = tiles()[static_cast<std::size_t>(row - 1)])
            tile->transform().setAsLastSibling();
        log.info(n > kBoardDays ? "Day>7" : "Day" + std::to_string(n));
        addCoins(engine(), bonusFor(n));
        const auto marker =
            static_cast<std::size_t>(kTodayMarker[static_cast<std::size_t>(row - 1)]);
        if (marker < TodayText.size()) show(TodayText[marker].get(), true);
        if (row == 6)
            if (tl::GameObject* claim = TodayClaimBtn.get())
                claim->transform().setLocalPosition(kDay6ClaimPosition);
    }
    prefs.setInt(keys::CanPlayDailyChallenge, 1);
    log.info("Call The Bonus Page");
}

void DailyBonusScript::DailyFunction(std::string Button) {
    if (Button != "ClaimBtn") return;
    engine().log().info("CurrentDayCount");
    const int n = engine().prefs().getInt(keys::CurrentDayCount);
    // On day 3 the marks of days 1 and 2 are hidden and only the third is shown; from day 7 on it
    // is the seventh.
    if (n >= 1) {
        const int row = rowFor(n);
        const auto marks = checkMarks();
        for (int day = 1; day < row; ++day)
            show(marks[static_cast<std::size_t>(day - 1)], false);
        show(marks[static_cast<std::size_t>(row - 1)], true);
    }
    invoke("ClaimBtnAction", kClaimCloseSeconds);
}

void DailyBonusScript::ClaimBtnAction() {
    showBoard(false);
    tl::Prefs& prefs = engine().prefs();
    // The stored difference belongs to the day just claimed, so one more is tomorrow's. This holds
    // after a missed day as well: a claim at difference 5 expects 6 next.
    prefs.setInt(keys::Previousvalue, prefs.getInt(keys::DifferentDate) + 1);
    prefs.setInt(keys::TempForMonth, 1);
    prefs.setInt(keys::CallTheDailyBonus, 0);
}

} // namespace game
