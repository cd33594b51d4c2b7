#include "todo/date_time_text.h"

namespace todo {
namespace {

// Digits of text[from, from + count), or -1 when any of them is not an ASCII digit.
int digits(QStringView text, int from, int count) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QDateTime DateTimeText::MinValue() {
    // Made once: a local date-time asks the time-zone data when it is made, and every new to-do
    // holds five of these.
    static const QDateTime min(QDate(1, 1, 1), QTime(0, 0, 0));
    return min;
}

QString DateTimeText::Format(const QDateTime &dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(),
                             t.minute(), t.second());
}

bool DateTimeText::Split(QStringView text, QDate *date, QTime *time) {
    // yyyy-MM-dd HH:mm:ss
    // 0123456789012345678
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' ' ||
        text.at(13) != u':' || text.at(16) != u':')
        return false;
    const int year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const int hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (year < 1 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0)
        return false;
    *date = QDate(year, month, day);
    *time = QTime(hour, minute, second);
    return date->isValid() && time->isValid();
}

std::optional<QDateTime> DateTimeText::Parse(QStringView text) {
    QDate date;
    QTime time;
    if (!Split(text, &date, &time))
        return std::nullopt;
    QDateTime dt(date, time);
    if (!dt.isValid())
        return std::nullopt;
    return dt;
}

int DateTimeReader::dayOffset(QDate date) {
    const qint64 day = date.toJulianDay();
    if (const auto it = m_offsets.constFind(day); it != m_offsets.constEnd())
        return it.value();
    // Three samples of the day: a change of offset inside it shows as a difference between them,
    // or as a first or last second that does not exist (skipped by a change).
    int offset = kMixed;
    const QTime samples[] = {QTime(0, 0, 0), QTime(12, 0, 0), QTime(23, 59, 59)};
    for (const QTime &t : samples) {
        const QDateTime dt(date, t);
        if (!dt.isValid() || dt.time() != t || dt.date() != date) {
            offset = kMixed;
            break;
        }
        const int o = dt.offsetFromUtc();
        if (&t != samples && o != offset) {
            offset = kMixed;
            break;
        }
        offset = o;
    }
    m_offsets.insert(day, offset);
    return offset;
}

std::optional<QDateTime> DateTimeReader::Parse(QStringView text) {
    QDate date;
    QTime time;
    if (!DateTimeText::Split(text, &date, &time))
        return std::nullopt;
    // Years the local conversions of every platform cover; elsewhere the fields are used.
    if (date.year() >= 1902 && date.year() <= 2200) {
        if (const int offset = dayOffset(date); offset != kMixed) {
            constexpr qint64 kUnixEpochJulianDay = 2440588; // 1970-01-01
            const qint64 wallMSecs =
                (date.toJulianDay() - kUnixEpochJulianDay) * 86'400'000 + time.msecsSinceStartOfDay();
            return QDateTime::fromMSecsSinceEpoch(wallMSecs - qint64(offset) * 1000, Qt::LocalTime);
        }
    }
    return DateTimeText::Parse(text);
}

} // namespace todo
