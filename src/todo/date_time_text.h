#pragma once

#include <optional>

#include <QDateTime>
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
    // The wall-clock fields of a text of the stored form.
    struct Fields {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    };
    // True when text is of the stored form and names a real date (year 1 or later) and time of day.
    static bool ReadFields(QStringView text, Fields *fields);
};

} // namespace todo
