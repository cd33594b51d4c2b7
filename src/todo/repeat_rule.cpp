#include "todo/repeat_rule.h"

#include <algorithm>

#include <QHash>
#include <QStringList>

#include <libical/ical.h>

namespace todo {
namespace {

// A bound on the occurrences walked for one question, so that a rule whose occurrences never pass
// the asked time (or a libical fault) cannot hold the frame: 20 years of a daily rule.
constexpr int kMaxSteps = 7400;

// Local wall-clock date-time as a floating iCalendar time (no zone): the rule repeats the clock
// time, whatever the daylight-saving offset of the day.
icaltimetype toIcal(const QDateTime &dt) {
    const QDateTime local = dt.toLocalTime();
    icaltimetype t = icaltime_null_time();
    t.year = local.date().year();
    t.month = local.date().month();
    t.day = local.date().day();
    t.hour = local.time().hour();
    t.minute = local.time().minute();
    t.second = local.time().second();
    t.is_date = 0;
    return t;
}

QDateTime fromIcal(const icaltimetype &t) {
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

std::optional<icalrecurrencetype> parse(const QString &rule) {
    if (rule.isEmpty())
        return std::nullopt;
    icalerror_clear_errno();
    const icalrecurrencetype r = icalrecurrencetype_from_string(rule.toUtf8().constData());
    if (r.freq == ICAL_NO_RECURRENCE || icalerrno != ICAL_NO_ERROR) {
        icalerror_clear_errno();
        return std::nullopt;
    }
    return r;
}

// Walks the occurrences of rule from start that are not earlier than from, calling f with each
// until it returns false. Rules without COUNT jump straight to from; with COUNT every occurrence
// from start counts, so the walk begins there.
template <typename F> void walk(const QString &rule, const QDateTime &start, const QDateTime &from, F f) {
    const auto r = parse(rule);
    if (!r || !start.isValid())
        return;
    icalrecur_iterator *it = icalrecur_iterator_new(*r, toIcal(start));
    if (!it)
        return;
    if (r->count == 0 && from > start)
        icalrecur_iterator_set_start(it, toIcal(from));
    const icaltimetype fromIcalTime = toIcal(from);
    for (int steps = 0; steps < kMaxSteps; ++steps) {
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t))
            break;
        if (icaltime_compare(t, fromIcalTime) < 0)
            continue;
        if (!f(t))
            break;
    }
    icalrecur_iterator_free(it);
}

const char *const kDays[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"}; // Qt's 1 ... 7

} // namespace

bool RepeatRule::IsValid(const QString &rule) {
    return parse(rule).has_value();
}

std::optional<QDateTime> RepeatRule::Next(const QString &rule, const QDateTime &start,
                                          const QDateTime &after) {
    std::optional<QDateTime> next;
    const icaltimetype a = toIcal(after);
    walk(rule, start, after, [&](const icaltimetype &t) {
        if (icaltime_compare(t, a) <= 0)
            return true;
        next = fromIcal(t);
        return false;
    });
    return next;
}

std::vector<QDate> RepeatRule::Days(const QString &rule, const QDateTime &start, QDate first, QDate last) {
    std::vector<QDate> days;
    if (!first.isValid() || !last.isValid() || last < first)
        return days;
    walk(rule, start, QDateTime(first, QTime(0, 0)), [&](const icaltimetype &t) {
        const QDate d(t.year, t.month, t.day);
        if (d > last)
            return false;
        if (days.empty() || days.back() != d)
            days.push_back(d);
        return true;
    });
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
        for (int w = 1; w <= 7; ++w)
            if (std::find(weekdays.begin(), weekdays.end(), w) != weekdays.end())
                days << QLatin1String(kDays[w - 1]);
        if (days.isEmpty())
            days << QLatin1String(kDays[d.dayOfWeek() - 1]);
        parts << QStringLiteral("FREQ=WEEKLY") << QStringLiteral("BYDAY=") + days.join(QLatin1Char(','));
        break;
    }
    case Kind::MonthlyByDay:
        parts << QStringLiteral("FREQ=MONTHLY");
        break;
    case Kind::MonthlyByWeekday: {
        // The last such weekday when no later one fits in the month, else its place from the start.
        const int place = d.day() + 7 > d.daysInMonth() ? -1 : (d.day() - 1) / 7 + 1;
        parts << QStringLiteral("FREQ=MONTHLY")
              << QStringLiteral("BYDAY=%1%2").arg(place).arg(QLatin1String(kDays[d.dayOfWeek() - 1]));
        break;
    }
    case Kind::Yearly:
        parts << QStringLiteral("FREQ=YEARLY");
        break;
    }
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
        return r->by_day[0] != ICAL_RECURRENCE_ARRAY_MAX ? Kind::MonthlyByWeekday : Kind::MonthlyByDay;
    case ICAL_YEARLY_RECURRENCE:
        return Kind::Yearly;
    default:
        return Kind::None;
    }
}

namespace {

struct MonthKey {
    QString rule;
    qint64 start; // local wall-clock ms from the Julian day count
    int month;    // year * 12 + month - 1
    bool operator==(const MonthKey &o) const {
        return month == o.month && start == o.start && rule == o.rule;
    }
};
size_t qHash(const MonthKey &k, size_t seed = 0) {
    return qHashMulti(seed, k.rule, k.start, k.month);
}

} // namespace

quint32 RepeatRule::MonthDays(const QString &rule, const QDateTime &start, QDate month) {
    static QHash<MonthKey, quint32> cache;
    const QDate first(month.year(), month.month(), 1);
    const MonthKey key{rule, start.date().toJulianDay() * 86'400'000 + start.time().msecsSinceStartOfDay(),
                       first.year() * 12 + first.month() - 1};
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return it.value();
    quint32 days = 0;
    for (const QDate &d : Days(rule, start, first, first.addDays(first.daysInMonth() - 1)))
        days |= 1u << (d.day() - 1);
    if (cache.size() >= kMonthCacheSize)
        cache.clear();
    cache.insert(key, days);
    return days;
}

RepeatRule::Parts RepeatRule::Describe(const QString &rule) {
    Parts parts;
    const auto r = parse(rule);
    if (!r)
        return parts;
    parts.kind = KindOf(rule);
    for (int i = 0; i < ICAL_BY_DAY_SIZE && r->by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        // libical: Sunday 1 ... Saturday 7; Qt: Monday 1 ... Sunday 7.
        const int ical = int(icalrecurrencetype_day_day_of_week(r->by_day[i]));
        const int qt = ical == 1 ? 7 : ical - 1;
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
