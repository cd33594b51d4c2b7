#include "tracking/date_time.h"

#include <algorithm>

#include "toolkit/wall_clock.h"

namespace tracking {
namespace {

// Julian day number of 0001-01-01 (proleptic Gregorian, as QDate counts), day 0 of the clock. A
// constant, so that times made while other files' statics are set up are right too.
constexpr qint64 kJulianDayOfZero = 1721426;

std::optional<DateTime> checked(std::int64_t ticks) {
    const DateTime t{ticks};
    return t.isValid() ? std::optional<DateTime>(t) : std::nullopt;
}

} // namespace

double TimeSpan::TotalMilliseconds() const {
    // Whole milliseconds and the fraction apart, so that large counts stay exact.
    const double ms =
        double(ticks / TicksPerMillisecond) + double(ticks % TicksPerMillisecond) / TicksPerMillisecond;
    return std::clamp(ms, -MaxMilliseconds, MaxMilliseconds);
}

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    const QDate d(year, month, day);
    if (!d.isValid() || year < 1 || year > 9999)
        return {};
    return {(d.toJulianDay() - kJulianDayOfZero) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
            minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
            millisecond * TimeSpan::TicksPerMillisecond};
}

DateTime DateTime::fromQDateTime(const QDateTime &value) {
    const QTime t = value.time();
    return fromParts(value.date().year(), value.date().month(), value.date().day(), t.hour(), t.minute(),
                     t.second(), t.msec());
}

std::int64_t DateTime::timeOfDay() const {
    const std::int64_t r = ticks % TimeSpan::TicksPerDay;
    return r < 0 ? r + TimeSpan::TicksPerDay : r;
}

QDate DateTime::date() const {
    const std::int64_t days = (ticks - timeOfDay()) / TimeSpan::TicksPerDay;
    return QDate::fromJulianDay(kJulianDayOfZero + days);
}

std::optional<DateTime> DateTime::addDays(int days) const {
    return checked(ticks + days * TimeSpan::TicksPerDay);
}

std::optional<DateTime> DateTime::addHours(int hours) const {
    return checked(ticks + hours * TimeSpan::TicksPerHour);
}

std::optional<DateTime> DateTime::addMinutes(int minutes) const {
    return checked(ticks + minutes * TimeSpan::TicksPerMinute);
}

std::optional<DateTime> DateTime::addMonths(int months) const {
    if (!isValid())
        return std::nullopt;
    // QDate clamps the day to the new month's last day; a year before 1 or after 9999 is refused.
    const QDate d = date().addMonths(months);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        return std::nullopt;
    return checked((d.toJulianDay() - kJulianDayOfZero) * TimeSpan::TicksPerDay + timeOfDay());
}

DateTime Clock::now() {
    return DateTime::fromQDateTime(toolkit::WallClock::now());
}

void Clock::setNow(std::function<DateTime()> source) {
    if (!source) {
        toolkit::WallClock::reset();
        return;
    }
    toolkit::WallClock::setNow([source = std::move(source)] {
        const DateTime t = source();
        return QDateTime(t.date(),
                         QTime::fromMSecsSinceStartOfDay(int(t.timeOfDay() / TimeSpan::TicksPerMillisecond)));
    });
}

void Clock::reset() {
    toolkit::WallClock::reset();
}

} // namespace tracking
