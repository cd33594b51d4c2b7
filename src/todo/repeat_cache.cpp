#include "todo/repeat_cache.h"

#include <algorithm>

#include <libical/ical.h>

namespace todo {
namespace {

using Wall = RepeatCache::Wall;

constexpr Wall kDay = 86'400;

// A bound on the occurrences one walk takes, so that a rule whose occurrences never pass the
// asked time (or a libical fault) cannot hold the frame: 20 years of a daily rule.
constexpr int kMaxSteps = 7400;
// Distinct rule texts kept parsed; past it the parsed rules start again empty.
constexpr int kMaxRules = 10'000;

icaltimetype toIcal(Wall w) {
    const QDate d = QDate::fromJulianDay(w / kDay);
    const int s = int(w % kDay);
    icaltimetype t = icaltime_null_time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = s / 3600;
    t.minute = s / 60 % 60;
    t.second = s % 60;
    t.is_date = 0;
    return t;
}

Wall wallOf(const icaltimetype &t) {
    return QDate(t.year, t.month, t.day).toJulianDay() * kDay + t.hour * 3600 + t.minute * 60 + t.second;
}

// w as a local date-time. A clock time the day skips (the hour a daylight-saving change jumps
// over) is read with the offset from before the jump (RFC 5545 3.3.5): 02:30 becomes 03:30, not
// an invalid date-time that would be stored as the to-do's time.
QDateTime localTime(Wall w) {
    const QDate d = QDate::fromJulianDay(w / kDay);
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(w % kDay) * 1000);
    QDateTime local(d, t);
    if (local.isValid())
        return local;
    const int before = QDateTime(d.addDays(-1), t).offsetFromUtc();
    return QDateTime::fromMSecsSinceEpoch(QDateTime(d, t, Qt::UTC).toMSecsSinceEpoch() -
                                          qint64(before) * 1000);
}

} // namespace

struct RepeatCache::Rule {
    icalrecurrencetype parsed;
    // The same rule without COUNT: a counted walk continues through it from its last occurrence,
    // stopping at the count itself.
    icalrecurrencetype uncounted;
    // The Julian day of UNTIL when the rule has one (its own zone, if any, moves it less than a day).
    std::optional<qint64> untilDay;
};

struct RepeatCache::Series {
    std::shared_ptr<const Rule> rule;
    Wall start = 0;
    bool filled = false;
    // The window: every occurrence in [from, occ.back()], ascending; with ended, every one from
    // from on (the series has none after occ.back(), or none at all from from when occ is empty).
    Wall from = 0;
    std::vector<Wall> occ;
    // The last answer of next() as a local date-time (making one costs a time zone look-up).
    Wall madeWall = 0;
    QDateTime made;
    bool ended = false;
    // Rules with COUNT: the number (from 1) of occ.back() in the series; 0 when not known.
    int backIndex = 0;

    // Whether the window holds every occurrence in [a, b] and the first one after b.
    bool covers(Wall a, Wall b) const {
        return filled && from <= a && (ended || (!occ.empty() && occ.back() > b));
    }
    void trim() {
        if (occ.size() <= std::size_t(kWindowSize))
            return;
        const std::size_t drop = occ.size() - std::size_t(kWindowSize);
        from = occ[drop - 1] + 1;
        occ.erase(occ.begin(), occ.begin() + std::ptrdiff_t(drop));
    }
};

RepeatCache::RepeatCache() = default;
RepeatCache::~RepeatCache() = default;

RepeatCache &RepeatCache::instance() {
    static RepeatCache cache;
    return cache;
}

const icalrecurrencetype *RepeatCache::rule(const QString &text) {
    if (text.isEmpty())
        return nullptr;
    if (const auto it = m_rules.constFind(text); it != m_rules.constEnd())
        return it.value() ? &it.value()->parsed : nullptr;
    if (m_rules.size() >= kMaxRules)
        m_rules.clear();
    icalerror_clear_errno();
    const icalrecurrencetype r = icalrecurrencetype_from_string(text.toUtf8().constData());
    std::shared_ptr<Rule> parsed;
    if (r.freq != ICAL_NO_RECURRENCE && icalerrno == ICAL_NO_ERROR) {
        parsed = std::make_shared<Rule>();
        parsed->parsed = r;
        parsed->uncounted = r;
        parsed->uncounted.count = 0;
        if (!icaltime_is_null_time(r.until))
            parsed->untilDay = QDate(r.until.year, r.until.month, r.until.day).toJulianDay();
    }
    icalerror_clear_errno();
    m_rules.insert(text, parsed);
    return parsed ? &parsed->parsed : nullptr;
}

RepeatCache::Series *RepeatCache::series(const QString &text, Wall start) {
    const Key key{text, start};
    if (const auto it = m_series.constFind(key); it != m_series.constEnd())
        return it.value().get();
    if (!rule(text))
        return nullptr;
    if (m_series.size() >= kMaxSeries)
        m_series.clear();
    auto s = std::make_shared<Series>();
    s->rule = m_rules.value(text);
    s->start = start;
    m_series.insert(key, s);
    return s.get();
}

void RepeatCache::fill(Series &s, Wall from, Wall to) {
    const Rule &r = *s.rule;
    const int count = r.parsed.count;
    // Carry on from the window's last occurrence when from is inside it, or (COUNT) anywhere
    // after its start: the occurrences up to from are then counted from there, not from the
    // series' first.
    const bool carryOn = s.filled && !s.ended && !s.occ.empty() && s.from <= from &&
                         (count > 0 ? s.backIndex > 0 : from <= s.occ.back());
    icalrecur_iterator *it = nullptr;
    Wall resume = from;
    int index = 0;
    if (carryOn) {
        resume = s.occ.back() + 1;
        it = icalrecur_iterator_new(count > 0 ? r.uncounted : r.parsed, toIcal(s.start));
        if (it && !icalrecur_iterator_set_start(it, toIcal(resume))) {
            icalrecur_iterator_free(it);
            it = nullptr;
        }
        if (it) {
            index = s.backIndex;
            if (from > s.occ.back()) {
                s.occ.clear();
                s.from = from;
            }
        }
    }
    if (!it) {
        // A fresh walk: with COUNT every occurrence from the first counts, so it begins there;
        // without, libical jumps straight to from.
        s.filled = true;
        s.from = from;
        s.occ.clear();
        s.ended = false;
        s.backIndex = 0;
        resume = from;
        it = icalrecur_iterator_new(r.parsed, toIcal(s.start));
        if (!it) {
            s.ended = true;
            return;
        }
        if (count == 0 && from > s.start)
            icalrecur_iterator_set_start(it, toIcal(from));
    }
    Wall lastSeen = 0;
    bool seen = false;
    for (int steps = 0; steps < kMaxSteps; ++steps) {
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t) || (count > 0 && index >= count)) {
            s.ended = true;
            break;
        }
        ++index;
        const Wall w = wallOf(t);
        lastSeen = w;
        seen = true;
        if (w < resume || w < from)
            continue;
        s.occ.push_back(w);
        if (w > to)
            break;
    }
    icalrecur_iterator_free(it);
    // The number holds for occ.back() only when the walk stopped on it.
    if (count > 0)
        s.backIndex = seen && !s.occ.empty() && s.occ.back() == lastSeen ? index : 0;
}

std::optional<QDateTime> RepeatCache::next(const QString &text, Wall start, Wall after) {
    Series *s = series(text, start);
    if (!s)
        return std::nullopt;
    if (!s->covers(after, after))
        fill(*s, after, after);
    const auto it = std::upper_bound(s->occ.begin(), s->occ.end(), after);
    if (it == s->occ.end()) {
        s->trim();
        return std::nullopt;
    }
    if (!s->made.isValid() || s->madeWall != *it) {
        s->madeWall = *it;
        s->made = localTime(*it);
    }
    s->trim();
    return s->made;
}

void RepeatCache::between(const QString &text, Wall start, Wall first, Wall last, std::vector<Wall> &out) {
    Series *s = series(text, start);
    if (!s || last < first)
        return;
    // A rule that ended the day before (UNTIL's zone aside) has nothing here.
    if (s->rule->untilDay && *s->rule->untilDay + 1 < first / kDay)
        return;
    if (!s->covers(first, last))
        fill(*s, first, last);
    for (auto it = std::lower_bound(s->occ.begin(), s->occ.end(), first); it != s->occ.end() && *it <= last;
         ++it)
        out.push_back(*it);
    s->trim();
}

void RepeatCache::clear() {
    m_series.clear();
    m_rules.clear();
}

} // namespace todo
