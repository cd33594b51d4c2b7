/*
 * Answers whether a date is a holiday by searching a static rule table and then deriving further
 * days from it. GetHoliday first settles whether a subscribed calendar or the rules answer, then
 * calls find, which tries table, equinoxes, substitute days and citizens' holiday in that order
 * and stops at the first hit. The derived days depend on neighbouring dates, so find calls itself,
 * with its simple flag bounding the recursion. find does not build the table, so callers run
 * ensureBuilt first.
 */
#include "todo/holiday.h"

namespace todo {
namespace {

bool s_built = false;

// Sunday = 0 ... Saturday = 6 (QDate counts Monday = 1 ... Sunday = 7).
int weekday(const QDate &d) {
    return d.dayOfWeek() % 7;
}

} // namespace

const QString Holiday::kVernalEquinox = QStringLiteral("Vernal Equinox Day");
const QString Holiday::kAutumnalEquinox = QStringLiteral("Autumnal Equinox Day");
const QString Holiday::kTransferHoliday = QStringLiteral("Transfer holiday");
// find compares labels with this text to recognise a substitute day, so a table rule with the same
// name would count as one too.
const QString Holiday::kSubstituteHoliday = QStringLiteral("振替休日");
const QString Holiday::kCitizensHoliday = QStringLiteral("国民の休日");

Holiday::Holiday(int _month, int _day, int _week_row, int _week, const QString &name, int start_y, int end_y,
                 int _type)
    : type(_type), month(_month), day(_day), hd_name(name), start_year(start_y), end_year(end_y),
      week_row(_week_row), week(_week) {}

bool Holiday::Matches(const QDate &d) const {
    return matches(d.year(), d.month(), d.day(), weekday(d));
}

// The end year is inclusive: a rule ending in 2022 matches in 2022 but not in 2023. The week row
// follows from the day alone: days 1 to 7 give 1, 8 to 14 give 2, so day 14 is (14 + 6) / 7 = 2.
bool Holiday::matches(int y, int m, int d, int dow) const {
    if (m != month || y < start_year)
        return false;
    if (type == Fixed)
        return d == day && (end_year == 0 || y <= end_year);
    // N-th weekday rules have no last year.
    return dow == week && week_row == (d + 6) / 7;
}

std::vector<Holiday> &Holiday::table() {
    static std::vector<Holiday> rules;
    return rules;
}

void Holiday::ensureBuilt() {
    if (!s_built)
        init();
}

void Holiday::init() {
    std::vector<Holiday> &t = table();
    // Rules appended by Add or Add2 are dropped here as well, so they must be added again after an
    // explicit init.
    t.clear();
    s_built = true;
    auto fixed = [&t](int m, int d, const char16_t *name, int from, int to) {
        t.emplace_back(m, d, 0, 0, QString::fromUtf16(name), from, to, Fixed);
    };
    auto nth = [&t](int m, int row, int wd, const char16_t *name, int from) {
        t.emplace_back(m, 0, row, wd, QString::fromUtf16(name), from, 0, NthWeekday);
    };
    fixed(1, 1, u"New Year Day", 1948, 0);
    fixed(1, 11, u"Parent Day", 1948, 2022);
    fixed(2, 11, u"Vestrol", 1948, 0);
    // Row order decides between overlapping rules: 29 April 2010 fits three rows and gets "Osken",
    // the first; in 2023 only "Dropp" still applies.
    fixed(4, 29, u"Osken", 1948, 2022);
    fixed(4, 29, u"here", 1989, 2022);
    fixed(4, 29, u"Dropp", 2007, 0);
    fixed(5, 3, u"me", 1948, 0);
    fixed(5, 4, u"Drum", 2007, 0);
    fixed(5, 5, u"Tembrol", 1948, 0);
    fixed(7, 20, u"vestrol", 1996, 2022);
    fixed(8, 11, u"mama", 2016, 0);
    fixed(9, 15, u"mee", 1966, 2022);
    fixed(10, 10, u"here i am", 1966, 2022);
    fixed(11, 3, u"more day", 1948, 0);
    fixed(11, 23, u"miamo", 1948, 0);
    fixed(12, 23, u"beee", 1989, 0);
    constexpr int kMonday = 1;
    nth(1, 2, kMonday, u"coming of Age day", 2000);
    nth(7, 3, kMonday, u"Marine Day", 2003);
    nth(9, 3, kMonday, u"Respect for the aged day", 2003);
    nth(10, 2, kMonday, u"Health and sports day", 2000);
}

void Holiday::Add(int month, int day, const QString &name, int start_y, int end_y) {
    ensureBuilt();
    // Appended last, so an earlier rule that matches the same date keeps its label.
    table().emplace_back(month, day, 0, 0, name, start_y, end_y, Fixed);
}

void Holiday::Add2(int month, int row_week, int week, const QString &name, int start_y, int end_y) {
    ensureBuilt();
    table().emplace_back(month, 0, row_week, week, name, start_y, end_y, NthWeekday);
}

const std::vector<Holiday> &Holiday::holidays() {
    ensureBuilt();
    // A later Add can make the vector reallocate, so iterators and element references taken from
    // it must not be kept across one.
    return table();
}

// 2023 leaves remainder 3 and gives 21, 2024 gives 20. 2026 leaves remainder 2, which the first
// range would turn into 21, hence its own case; from 2027 only remainder 3 gives 21.
int Holiday::springDay(int year) {
    if (year >= 1900 && year <= 2025)
        return (year % 4 == 2 || year % 4 == 3) ? 21 : 20;
    if (year == 2026)
        return 20;
    if (year >= 2027)
        return year % 4 == 3 ? 21 : 20;
    return 20;
}

int Holiday::autumnDay(int year) {
    if (year == 1979)
        return 24;
    // In this range leap years are a day earlier: 2024 gives 22, 2025 gives 23.
    if (year >= 2012 && year <= 2043)
        return year % 4 == 0 ? 22 : 23;
    return 23;
}

QDate Holiday::GetSpringHoliday(int year) {
    return QDate(year, 3, springDay(year));
}

QDate Holiday::GetAutumnHoliday(int year) {
    return QDate(year, 9, autumnDay(year));
}

bool Holiday::IsEqualDate(const QDate &dt1, const QDate &dt2) {
    return dt1.month() == dt2.month() && dt1.day() == dt2.day();
}

QString Holiday::GetHoliday(const QDate &dt, bool simle_search) {
    if (!dt.isValid())
        return QString();
    // With no Subscribed function set, the rules answer whatever source says.
    if (!simle_search && source != Source::BuiltIn && Subscribed) {
        const QString subscribed = Subscribed(dt);
        // Source::Subscribed ends here even with an empty label. With Both, an empty label falls
        // through to the rules, and a found one is returned only when no rule names the date.
        if (source == Source::Subscribed || !subscribed.isEmpty()) {
            if (source == Source::Both) {
                ensureBuilt();
                if (const QString *label = find(dt, false))
                    return *label;
            }
            return subscribed;
        }
    }
    ensureBuilt();
    const QString *label = find(dt, simle_search);
    return label ? *label : QString();
}

// The search of GetHoliday on one date; nullptr for "". The date's parts are worked out once, as
// every rule and nested search reads them.
const QString *Holiday::find(const QDate &dt, bool simple) {
    int y = 0, m = 0, d = 0;
    dt.getDate(&y, &m, &d);
    const int dow = weekday(dt);
    // 1. The table, first matching row in table order.
    for (const Holiday &rule : table()) {
        if (rule.matches(y, m, d, dow))
            return &rule.hd_name;
    }
    // 2. Equinoxes, autumn first (month and day only, as IsEqualDate compares).
    if (m == 9 && d == autumnDay(y))
        return &kAutumnalEquinox;
    if (m == 3 && d == springDay(y))
        return &kVernalEquinox;
    // 3. A Sunday is never a derived holiday.
    if (dow == 0)
        return nullptr;
    // 4. Substitute holidays.
    if (y >= 1973 && y <= 2006) {
        // Only a Monday qualifies in these years. The nested search is on a Sunday, so it ends at
        // step 3 at the latest.
        if (dow == 1 && find(dt.addDays(-1), false))
            return &kTransferHoliday;
    } else if (y >= 2007) {
        // Every day between that Sunday and dt must be a holiday in its own right. 6 May 2009, a
        // Wednesday, goes back 3 days to Sunday the 3rd; the 5th and 4th are table holidays, so it
        // is a substitute. On a Monday the loop has nothing to check.
        const QDate sunday = dt.addDays(-dow);
        if (find(sunday, false)) {
            bool bridged = true;
            for (QDate day = dt.addDays(-1); day > sunday; day = day.addDays(-1)) {
                const QString *between = find(day, true);
                // A substitute day must not carry the chain on, or 7 May 2009 would become one
                // through the 6th.
                if (!between || *between == kSubstituteHoliday) {
                    bridged = false;
                    break;
                }
            }
            if (bridged)
                return &kSubstituteHoliday;
        }
    }
    // 5. A simple search stops here.
    if (simple)
        return nullptr;
    // 6. The citizens' holiday: one ordinary day between two holidays.
    if (y < 1988)
        return nullptr;
    // Both neighbours are searched with simple true; otherwise each would reach this step and ask
    // about dt again without end. 22 September 2015 qualifies: the 21st is the third Monday and
    // the 23rd the equinox.
    if (find(dt.addDays(1), true) && find(dt.addDays(-1), true))
        return &kCitizensHoliday;
    return nullptr;
}

} // namespace todo
