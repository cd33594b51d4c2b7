#pragma once

#include <optional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace todo {

// The repeat of a to-do: an iCalendar RRULE value (RFC 5545 3.3.10, e.g. "FREQ=MONTHLY;BYDAY=-1FR")
// with the date-time of its first occurrence (DTSTART). Occurrences are local wall-clock times
// (floating, as the to-do times are), so "every Monday at 09:00" stays at 09:00 across a
// daylight-saving change. libical parses the rule and iterates it; nothing here knows the rules.
class RepeatRule {
public:
    // Whether libical accepts text as a rule with a frequency.
    static bool IsValid(const QString &rule);
    // The first occurrence strictly after after, nothing when the rule has ended (COUNT, UNTIL) or
    // is not valid. Occurrences before start do not exist.
    static std::optional<QDateTime> Next(const QString &rule, const QDateTime &start, const QDateTime &after);
    // The days from first to last (both included) on which the rule has an occurrence, ascending.
    static std::vector<QDate> Days(const QString &rule, const QDateTime &start, QDate first, QDate last);
    // Bit d - 1 set: the rule has an occurrence on day d of month's month.
    static quint32 MonthDays(const QString &rule, const QDateTime &start, QDate month);
    // Next, Days and MonthDays answer from the occurrences kept of each series (RepeatCache);
    // this forgets them, so that the next answers come from fresh libical walks.
    static void ClearCaches();

    // Rules the to-do row offers, for a to-do first due at start.
    enum class Kind { None, Daily, Weekly, MonthlyByDay, MonthlyByWeekday, Yearly };
    // weekdays: Qt's numbering (Monday 1 ... Sunday 7), used for Weekly (start's weekday when
    // empty); MonthlyByWeekday takes start's weekday and its place in the month (the 2nd Tuesday,
    // or the last one when start is in the month's last seven days). until (a date, included) or
    // count (over 0) ends it. "" for None.
    static QString Make(Kind kind, const QDateTime &start, const std::vector<int> &weekdays = {},
                        std::optional<QDate> until = {}, int count = 0);
    // The kind a stored rule has (None for ""; Daily etc. by FREQ and BYDAY).
    static Kind KindOf(const QString &rule);
    // What Make was given, read back from a rule: its kind, the weekdays of BYDAY (Qt's numbering,
    // ascending), COUNT (0 without) and the date of UNTIL.
    struct Parts {
        Kind kind = Kind::None;
        std::vector<int> weekdays;
        int count = 0;
        std::optional<QDate> until;
    };
    static Parts Describe(const QString &rule);
};

} // namespace todo
