#pragma once
/// Wall-clock time for the game's calendar rules (daily rewards, gift countdowns).
/// Injectable: the game asks the engine's clock, tests hand in a ManualClock.
#include <cstdint>
#include <string>

namespace tl {

/// A calendar date and time of day. month 1..12, day 1..31, dayOfWeek 0 = Sunday.
struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;

    /// Seconds since 1970-01-01 00:00:00 of this date read as UTC.
    std::int64_t toEpochSeconds() const;
    static DateTime fromEpochSeconds(std::int64_t seconds);
    /// "YYYY-MM-DD HH:MM:SS"; parse() accepts the same and returns false on anything else.
    std::string format() const;
    static bool parse(const std::string& text, DateTime& out);
    bool operator==(const DateTime&) const = default;
};

class Clock {
  public:
    virtual ~Clock() = default;
    /// Seconds since the Unix epoch, UTC.
    virtual std::int64_t nowEpochSeconds() const = 0;
    /// Offset of local time from UTC at the given instant, in seconds.
    virtual int utcOffsetSeconds(std::int64_t epochSeconds) const = 0;

    DateTime nowUtc() const { return DateTime::fromEpochSeconds(nowEpochSeconds()); }
    DateTime nowLocal() const {
        std::int64_t t = nowEpochSeconds();
        return DateTime::fromEpochSeconds(t + utcOffsetSeconds(t));
    }
};

/// The device's clock and time zone.
class SystemClock final : public Clock {
  public:
    std::int64_t nowEpochSeconds() const override;
    int utcOffsetSeconds(std::int64_t epochSeconds) const override;
};

/// A clock that only moves when told to, with a fixed local offset.
class ManualClock final : public Clock {
  public:
    explicit ManualClock(std::int64_t epochSeconds = 0, int utcOffset = 0)
        : m_now(epochSeconds), m_offset(utcOffset) {}
    std::int64_t nowEpochSeconds() const override { return m_now; }
    int utcOffsetSeconds(std::int64_t) const override { return m_offset; }
    void set(std::int64_t epochSeconds) { m_now = epochSeconds; }
    /// Sets the clock so that local time reads the given date.
    void setLocal(const DateTime& local) { m_now = local.toEpochSeconds() - m_offset; }
    void advance(std::int64_t seconds) { m_now += seconds; }

  private:
    std::int64_t m_now;
    int m_offset;
};

} // namespace tl
