#pragma once

#include <functional>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace todo {

// One yearly public-holiday rule, and (static) the answer to "is this date a holiday, and under what
// label?" for the month calendar: the rule table, the two equinox days, substitute holidays and the
// citizens' holiday between two holidays. Days of the week count Sunday = 0 ... Saturday = 6.
class Holiday {
public:
    enum Type { Fixed = 0, NthWeekday = 1 };

    Holiday(int _month, int _day, int _week_row, int _week, const QString &name, int start_y, int end_y,
            int _type);

    int type = Fixed; // Fixed: month and day; NthWeekday: month, week_row and week
    int month = 1;    // 1 ... 12
    int day = 0;      // day of month for Fixed, 0 for NthWeekday
    QString hd_name;  // the label returned for a match
    int start_year = 0;
    int end_year = 0; // last year of a Fixed rule; 0 = no end
    int week_row = 0; // NthWeekday: 1 = first occurrence in the month, 2 = second ...
    int week = 0;     // NthWeekday: day of week, Sunday = 0 ... Saturday = 6

    bool Matches(const QDate &d) const;

    // Replaces the table with the 20 standard rules (a rebuild never doubles rows).
    static void init();
    // Append a fixed-date rule / an n-th-weekday rule. The standard table is built first when it has
    // not been yet, so an added rule is never dropped by a first-use build.
    static void Add(int month, int day, const QString &name, int start_y, int end_y);
    static void Add2(int month, int row_week, int week, const QString &name, int start_y, int end_y);
    // The rules in the order added; that order decides which label wins.
    static const std::vector<Holiday> &holidays();

    // The label of dt, or "" when it is no holiday. The calendar asks with simle_search false; the
    // rules ask themselves with true (table, equinoxes and substitutes only).
    static QString GetHoliday(const QDate &dt, bool simle_search = false);
    static QString GetHoliday(const QDateTime &dt, bool simle_search = false) {
        return GetHoliday(dt.date(), simle_search);
    }
    static QDate GetSpringHoliday(int year);
    static QDate GetAutumnHoliday(int year);
    // Month and day equal; the year is not compared.
    static bool IsEqualDate(const QDate &dt1, const QDate &dt2);

    // Where the calendar's holidays come from: these rules (the default), a subscribed holiday
    // calendar (Subscribed gives its label of a date, "" for none), or both (a rule's label first).
    enum class Source { BuiltIn = 0, Subscribed = 1, Both = 2 };
    static inline Source source = Source::BuiltIn;
    static inline std::function<QString(const QDate &)> Subscribed;

    // Labels the rules produce beyond the table.
    static const QString kVernalEquinox;
    static const QString kAutumnalEquinox;
    static const QString kTransferHoliday;   // substitute holiday, 1973 ... 2006
    static const QString kSubstituteHoliday; // substitute holiday, 2007 on
    static const QString kCitizensHoliday;

private:
    bool matches(int y, int m, int d, int dow) const;
    static const QString *find(const QDate &dt, bool simple);
    static int springDay(int year);
    static int autumnDay(int year);
    static std::vector<Holiday> &table();
    static void ensureBuilt();
};

} // namespace todo
