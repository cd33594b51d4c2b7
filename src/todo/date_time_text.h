#pragma once

#include <limits>
#include <optional>

#include <QDateTime>
#include <QHash>
#include <QString>

namespace todo {

// The text form of the date-times kept in the preference store and in the JSON record:
// "yyyy-MM-dd HH:mm:ss" (24-hour clock, local wall-clock time, no zone), always in this one form
// whatever the device's language, so a change of language never makes stored values unreadable.
class DateTimeText {
public:
    // The earliest date-time, 0001-01-01 00:00:00 local time: the value of a date-time never set.
    static QDateTime MinValue();
    // Whole seconds; the milliseconds are dropped.
    static QString Format(const QDateTime &dt);
    // Nothing when text is not exactly of the stored form or names no real local date-time.
    static std::optional<QDateTime> Parse(QStringView text);
    static std::optional<QDateTime> Parse(const QString &text) { return Parse(QStringView(text)); }

private:
    friend class DateTimeReader;
    // The date and time of a text of the stored form, each valid, or nothing.
    static bool Split(QStringView text, QDate *date, QTime *time);
};

// Reads many stored date-times in a row, each to exactly what DateTimeText::Parse gives. Making a
// local date-time from its wall-clock fields searches the time-zone data (mktime); converting an
// instant takes one look-up (localtime). So the UTC offset of each local day is found once, and
// on a day whose offset holds from its first second to its last every time of it is made from its
// instant; on a day with a change of offset (daylight saving), and outside the years the zone data
// covers, each is made from its fields as Parse does.
class DateTimeReader {
public:
    std::optional<QDateTime> Parse(QStringView text);

private:
    static constexpr int kMixed = std::numeric_limits<int>::min();
    // Seconds east of UTC for the whole local day, or kMixed.
    int dayOffset(QDate date);
    QHash<qint64, int> m_offsets; // by Julian day
};

} // namespace todo
