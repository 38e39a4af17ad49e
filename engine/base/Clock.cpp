/*
 * Converts between epoch seconds and calendar fields by splitting the seconds into whole days and
 * a rest, then mapping the day count to a date with integer arithmetic. Parsing runs through both
 * directions, so the conversion itself exposes dates that do not exist. Only the system clock asks
 * the platform for time or zone.
 */
#include "engine/base/Clock.h"

#include <cstdio>
#include <ctime>

namespace tl {

namespace {

// Howard Hinnant's civil-calendar conversions: exact for the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last:
    // 1970-01-01 is handled as year 1969, doy 306, and comes out as 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // Integer division truncates toward zero, so an inexact negative quotient is lowered by one:
    // second -1 falls on day -1 with a rest of 86399, which is 23:59:59.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

} // namespace

std::int64_t DateTime::toEpochSeconds() const {
    return daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
           hour * 3600 + minute * 60 + second;
}

DateTime DateTime::fromEpochSeconds(std::int64_t seconds) {
    DateTime dt;
    const std::int64_t days = floorDiv(seconds, 86400);
    const std::int64_t rest = seconds - days * 86400;
    civilFromDays(days, dt.year, dt.month, dt.day);
    dt.hour = static_cast<int>(rest / 3600);
    dt.minute = static_cast<int>(rest % 3600 / 60);
    dt.second = static_cast<int>(rest % 60);
    // days % 7 lies in -6..6, and adding 11 keeps the sum positive: day -1 gives 10 % 7 = 3, a
    // Wednesday.
    dt.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    return dt;
}

std::string DateTime::format() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buf;
}

bool DateTime::parse(const std::string& text, DateTime& out) {
    DateTime dt;
    char tail = 0;
    // The final %c matches only if text follows the seconds and would raise the count to 7.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &dt.year, &dt.month, &dt.day,
                    &dt.hour, &dt.minute, &dt.second, &tail) != 6)
        return false;
    if (dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.day > 31 || dt.hour > 23 ||
        dt.minute > 59 || dt.second > 59 || dt.hour < 0 || dt.minute < 0 || dt.second < 0)
        return false;
    // out is written before the last check: 2023-02-31 rolls over to 3 March, 3 differs from 31,
    // and parse returns false with out holding the March date.
    out = fromEpochSeconds(dt.toEpochSeconds());
    return out.day == dt.day; // rejects 31 February and friends
}

std::int64_t SystemClock::nowEpochSeconds() const {
    return static_cast<std::int64_t>(std::time(nullptr));
}

int SystemClock::utcOffsetSeconds(std::int64_t epochSeconds) const {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

} // namespace tl
