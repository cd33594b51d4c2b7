#include "todo/date_time_reader.h"

#include "todo/date_time_text.h"

namespace todo {
namespace {

constexpr qint64 kUnixEpochJulianDay = 2440588; // 1970-01-01

// The Julian day number of a proleptic Gregorian date from year 1 on, as QDate counts it.
qint64 julianDayOf(int year, int month, int day) {
    // Years counted from March, so that the leap day ends the year.
    const qint64 a = month <= 2 ? 1 : 0;
    const qint64 y = year + 4800 - a;
    const qint64 m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

} // namespace

int DateTimeReader::dayOffset(qint64 julianDay) {
    Recent &recent = m_recent[std::size_t(julianDay) % m_recent.size()];
    if (recent.day == julianDay)
        return recent.offset;
    if (const auto it = m_offsets.constFind(julianDay); it != m_offsets.constEnd()) {
        recent = {julianDay, it.value()};
        return it.value();
    }
    // The offset in force at an instant, from its local date and time: converting an instant
    // costs one look-up in the zone data, where making a local date-time (and asking its offset)
    // costs a search each.
    const auto offsetAt = [](qint64 secs) {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(secs * 1000, Qt::LocalTime);
        const qint64 wall = (local.date().toJulianDay() - kUnixEpochJulianDay) * 86'400 +
                            local.time().msecsSinceStartOfDay() / 1000;
        return int(wall - secs);
    };
    // The day's midnight, noon and last second read as if UTC. An offset holds for the whole day
    // when the instants of its first second, noon and last second are all in it: a change of
    // offset inside the day, or a first or last second that does not exist (skipped by a
    // change), shows as one of them in another offset.
    const qint64 start = (julianDay - kUnixEpochJulianDay) * 86'400, noon = start + 43'200,
                 end = start + 86'399;
    const auto holdsAllDay = [&](int offset) {
        return offsetAt(start - offset) == offset && offsetAt(noon - offset) == offset &&
               offsetAt(end - offset) == offset;
    };
    // Most days keep the offset of the day found before, so that is tried first; else the offset
    // at noon, from an instant within a day of it.
    int result = kMixed;
    if (m_lastOffset != kMixed && holdsAllDay(m_lastOffset)) {
        result = m_lastOffset;
    } else if (const int offset = offsetAt(noon - offsetAt(noon));
               offset != m_lastOffset && holdsAllDay(offset)) {
        result = offset;
        m_lastOffset = offset;
    }
    m_offsets.insert(julianDay, result);
    recent = {julianDay, result};
    return result;
}

std::optional<QDateTime> DateTimeReader::Parse(QStringView text) {
    DateTimeText::Fields f;
    if (!DateTimeText::ReadFields(text, &f))
        return std::nullopt;
    // Years the local conversions of every platform cover; elsewhere the fields are used.
    if (f.year >= 1902 && f.year <= 2200) {
        const qint64 day = julianDayOf(f.year, f.month, f.day);
        if (const int offset = dayOffset(day); offset != kMixed) {
            const qint64 wallSecs =
                (day - kUnixEpochJulianDay) * 86'400 + f.hour * 3600 + f.minute * 60 + f.second;
            return QDateTime::fromMSecsSinceEpoch((wallSecs - offset) * 1000, Qt::LocalTime);
        }
    }
    return DateTimeText::Parse(text);
}

} // namespace todo
