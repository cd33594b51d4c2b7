#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>

namespace tracking {

// A span of time in ticks of 100 nanoseconds; negative when the end lies before the start.
struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    // Milliseconds are kept within +-922337203685477 (the tick range of a 64-bit count, in ms).
    static constexpr double MaxMilliseconds = 922337203685477.0;

    std::int64_t ticks = 0;

    // ticks x 0.0001, clamped to +-MaxMilliseconds.
    double TotalMilliseconds() const;
    // The parts of the span, truncated towards zero and signed like it: Hours is 0..23 (whole days
    // are not included), Minutes and Seconds 0..59.
    int Hours() const { return int((ticks / TicksPerHour) % 24); }
    int Minutes() const { return int((ticks / TicksPerMinute) % 60); }
    int Seconds() const { return int((ticks / TicksPerSecond) % 60); }

    auto operator<=>(const TimeSpan &) const = default;
};

// A local wall-clock time (no time zone, no daylight saving shifts): ticks of 100 nanoseconds since
// 0001-01-01 00:00:00, the clock's zero. Valid times run from the zero to 9999-12-31 23:59:59.9999999
// (MaxTicks); arithmetic on raw ticks is not range-checked, the add* steps below are.
struct DateTime {
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;

    // Proleptic Gregorian calendar, years 1 to 9999; parts out of range give the zero.
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // The wall-clock parts of a QDateTime in its own zone (local, UTC or offset).
    static DateTime fromQDateTime(const QDateTime &value);
    bool isValid() const { return ticks >= 0 && ticks <= MaxTicks; }

    QDate date() const;
    int year() const { return date().year(); }
    int month() const { return date().month(); }
    int day() const { return date().day(); }
    int hour() const { return int(timeOfDay() / TimeSpan::TicksPerHour); }
    int minute() const { return int(timeOfDay() / TimeSpan::TicksPerMinute % 60); }
    int second() const { return int(timeOfDay() / TimeSpan::TicksPerSecond % 60); }
    // Ticks since midnight, 0 .. TicksPerDay - 1.
    std::int64_t timeOfDay() const;
    // Midnight of the same day.
    DateTime datePart() const { return {ticks - timeOfDay()}; }

    DateTime plus(TimeSpan span) const { return {ticks + span.ticks}; }
    // Calendar steps that refuse (nullopt) a result outside the years 1 to 9999. Months keep the day
    // unless the new month is shorter; then it is that month's last day. The time of day is kept.
    std::optional<DateTime> addDays(int days) const;
    std::optional<DateTime> addHours(int hours) const;
    std::optional<DateTime> addMinutes(int minutes) const;
    std::optional<DateTime> addMonths(int months) const;

    auto operator<=>(const DateTime &) const = default;
};

inline TimeSpan operator-(DateTime a, DateTime b) {
    return {a.ticks - b.ticks};
}

// The sleep log's "now" in its own ticks: the app's wall clock (toolkit::WallClock), which tests set.
class Clock {
public:
    static DateTime now();
    static void setNow(std::function<DateTime()> source);
    static void reset();
};

} // namespace tracking
