/*
 * Translates between the to-do's repeat, held as RRULE text, and Qt dates. Questions about
 * occurrences are turned into local wall-clock seconds and passed to the shared RepeatCache, whose
 * answers come back as date-times, days or a bit mask. Make writes rule text, while KindOf and
 * Describe read it back from the structure libical parsed. Nothing is stored here: parsed rules
 * and occurrences both live in the cache.
 */
#include "todo/repeat_rule.h"

#include <algorithm>

#include <QStringList>

#include <libical/ical.h>

#include "todo/repeat_cache.h"

namespace todo {
namespace {

using Wall = RepeatCache::Wall;

// Local wall-clock seconds of dt (floating: the rule repeats the clock time, whatever the
// daylight-saving offset of the day).
Wall wallOf(const QDateTime &dt) {
    // (toLocalTime converts through UTC, a time zone look-up, even when dt is local already.)
    const QDateTime local = dt.timeSpec() == Qt::LocalTime ? dt : dt.toLocalTime();
    // Milliseconds are cut off, so 09:00:00.500 counts as 09:00:00 and an occurrence at 09:00:00
    // is not after it.
    return local.date().toJulianDay() * 86'400 + local.time().msecsSinceStartOfDay() / 1000;
}

// The parsed rule (kept by the cache, parsed once per text), null when libical refuses it.
const icalrecurrencetype *parse(const QString &rule) {
    // The cache owns the result and frees it when its rules are cleared, so use the pointer at
    // once and don't keep it.
    return RepeatCache::instance().rule(rule);
}

const char *const kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"}; // Qt's 1 ... 7

} // namespace

bool RepeatRule::IsValid(const QString &rule) {
    return parse(rule) != nullptr;
}

std::optional<QDateTime> RepeatRule::Next(const QString &rule, const QDateTime &start,
                                          const QDateTime &after) {
    if (!start.isValid() || !after.isValid())
        return std::nullopt;
    return RepeatCache::instance().next(rule, wallOf(start), wallOf(after));
}

std::vector<QDate> RepeatRule::Days(const QString &rule, const QDateTime &start, QDate first, QDate last) {
    std::vector<QDate> days;
    if (!first.isValid() || !last.isValid() || last < first || !start.isValid())
        return days;
    std::vector<Wall> found;
    // The range runs from midnight of first to 23:59:59 of last, because between() includes both
    // ends.
    RepeatCache::instance().between(rule, wallOf(start), first.toJulianDay() * 86'400,
                                    last.toJulianDay() * 86'400 + 86'399, found);
    for (const Wall w : found) {
        const QDate d = QDate::fromJulianDay(w / 86'400);
        // Occurrences arrive in ascending order, so comparing with the last day added is enough to
        // list a day once when it has several.
        if (days.empty() || days.back() != d)
            days.push_back(d);
    }
    return days;
}

QString RepeatRule::Make(Kind kind, const QDateTime &start, const std::vector<int> &weekdays,
                         std::optional<QDate> until, int count) {
    const QDate d = start.date();
    QStringList parts;
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::Daily:
        parts << QStringLiteral("FREQ=DAILY");
        break;
    case Kind::Weekly: {
        QStringList days;
        // Walking 1 to 7 writes the days Monday first whatever their order in weekdays, and drops
        // duplicates and numbers outside the range.
        for (int w = 1; w <= 7; ++w)
            if (std::find(weekdays.begin(), weekdays.end(), w) != weekdays.end())
                days << QLatin1String(kDays[w - 1]);
        if (days.isEmpty())
            days << QLatin1String(kDays[d.dayOfWeek() - 1]);
        parts << QStringLiteral("FREQ=WEEKLY") << QStringLiteral("BYDAY=") + days.join(QLatin1Char(','));
        break;
    }
    // No day is written: libical takes it from the start, so a start on the 31st skips shorter
    // months.
    case Kind::MonthlyByDay:
        parts << QStringLiteral("FREQ=MONTHLY");
        break;
    case Kind::MonthlyByWeekday: {
        // The last such weekday when no later one fits in the month, else its place from the start.
        const int place = d.day() + 7 > d.daysInMonth() ? -1 : (d.day() - 1) / 7 + 1;
        // In a 30-day month, day 24 gives -1 (24 + 7 > 30) and day 23 gives 22 / 7 + 1 = 4.
        parts << QStringLiteral("FREQ=MONTHLY")
              << QStringLiteral("BYDAY=%1%2").arg(place).arg(QLatin1String(kDays[d.dayOfWeek() - 1]));
        break;
    }
    case Kind::Yearly:
        parts << QStringLiteral("FREQ=YEARLY");
        break;
    }
    // A positive count wins over until. The end time 23:59:59 keeps occurrences at any hour of the
    // until day.
    if (count > 0)
        parts << QStringLiteral("COUNT=%1").arg(count);
    else if (until && until->isValid())
        parts << QStringLiteral("UNTIL=") + until->toString(QStringLiteral("yyyyMMdd")) +
                     QStringLiteral("T235959");
    return parts.join(QLatin1Char(';'));
}

RepeatRule::Kind RepeatRule::KindOf(const QString &rule) {
    const auto r = parse(rule);
    if (!r)
        return Kind::None;
    switch (r->freq) {
    case ICAL_DAILY_RECURRENCE:
        return Kind::Daily;
    case ICAL_WEEKLY_RECURRENCE:
        return Kind::Weekly;
    case ICAL_MONTHLY_RECURRENCE:
        // libical marks the end of by_day with ICAL_RECURRENCE_ARRAY_MAX, so finding it in the
        // first slot means there is no BYDAY.
        return r->by_day[0] != ICAL_RECURRENCE_ARRAY_MAX ? Kind::MonthlyByWeekday : Kind::MonthlyByDay;
    case ICAL_YEARLY_RECURRENCE:
        return Kind::Yearly;
    // A valid rule with another frequency, such as hourly, also lands here, so None does not prove
    // that the text is invalid.
    default:
        return Kind::None;
    }
}

quint32 RepeatRule::MonthDays(const QString &rule, const QDateTime &start, QDate month) {
    const QDate first(month.year(), month.month(), 1);
    quint32 days = 0;
    // Days 1 and 31 set bits 0 and 30, so a month fits in 32 bits.
    for (const QDate &d : Days(rule, start, first, first.addDays(first.daysInMonth() - 1)))
        days |= 1u << (d.day() - 1);
    return days;
}

void RepeatRule::ClearCaches() {
    RepeatCache::instance().clear();
}

RepeatRule::Parts RepeatRule::Describe(const QString &rule) {
    Parts parts;
    const auto r = parse(rule);
    if (!r)
        return parts;
    // KindOf finds the same text already cached, so r stays valid across the call.
    parts.kind = KindOf(rule);
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r->by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // libical: Sunday 1 ... Saturday 7; Qt: Monday 1 ... Sunday 7.
        const int ical = int(icalrecurrencetype_day_day_of_week(r->by_day[i]));
        const int qt = ical == 1 ? 7 : ical - 1;
        // The place in the month is dropped, so "1MO,3MO" yields Monday once.
        if (std::find(parts.weekdays.begin(), parts.weekdays.end(), qt) == parts.weekdays.end())
            parts.weekdays.push_back(qt);
    }
    std::sort(parts.weekdays.begin(), parts.weekdays.end());
    parts.count = r->count;
    if (!icaltime_is_null_time(r->until))
        parts.until = QDate(r->until.year, r->until.month, r->until.day);
    return parts;
}

} // namespace todo
