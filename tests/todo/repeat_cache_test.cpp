// The occurrences kept between questions (RepeatCache, behind RepeatRule and the calendar's
// marks) against fresh libical walks: over random rules, starts, questions and months, with the
// to-dos changed in between, in a zone west and a zone east of UTC.
#include <algorithm>
#include <optional>
#include <random>
#include <tuple>
#include <vector>

#include <QDateTime>

#include <gtest/gtest.h>
#include <libical/ical.h>

#include "local_zone.h"
#include "todo/repeat_rule.h"
#include "todo/todo_data.h"
#include "todo/todo_list_model.h"

using todo::RepeatRule;
using todo::TodoData;
using Kind = todo::RepeatRule::Kind;

namespace {

// An occurrence as libical gives it: a floating date and clock time (which a daylight-saving
// change may skip in the local zone).
struct Occ {
    QDate d;
    QTime t;
};

// Wall-clock order (the order of the floating occurrences), not the instant's.
auto wall(const QDateTime &dt) {
    return std::make_tuple(dt.date().toJulianDay(), dt.time().msecsSinceStartOfDay());
}
auto wall(const Occ &o) {
    return std::make_tuple(o.d.toJulianDay(), o.t.msecsSinceStartOfDay());
}

// got is the occurrence want as a local date-time: the same clock time, or, where the day skips
// that clock time, a later time that day within the skipped hour or two.
bool sameOccurrence(const QDateTime &got, const Occ &want) {
    const QDateTime exact(want.d, want.t);
    if (exact.isValid())
        return got == exact && wall(got) == wall(want);
    return got.isValid() && got.date() == want.d && got.time() > want.t && want.t.secsTo(got.time()) <= 7200;
}

QString text(const Occ &o) {
    return o.d.toString(Qt::ISODate) + QLatin1Char('T') + o.t.toString(Qt::ISODate);
}

// Every occurrence from the series' first up to and including the first one after limit (all of
// them when it ends before), by one libical walk from DTSTART: no jump, nothing kept.
std::vector<Occ> freshWalk(const QString &rule, const QDateTime &start, const QDateTime &limit) {
    std::vector<Occ> out;
    const icalrecurrencetype r = icalrecurrencetype_from_string(rule.toUtf8().constData());
    icaltimetype t0 = icaltime_null_time();
    t0.year = start.date().year();
    t0.month = start.date().month();
    t0.day = start.date().day();
    t0.hour = start.time().hour();
    t0.minute = start.time().minute();
    t0.second = start.time().second();
    icalrecur_iterator *it = icalrecur_iterator_new(r, t0);
    if (!it)
        return out;
    for (int steps = 0; steps < 20'000; ++steps) {
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t))
            break;
        out.push_back({QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)});
        if (wall(out.back()) > wall(limit))
            break;
    }
    icalrecur_iterator_free(it);
    return out;
}

std::optional<Occ> freshNext(const QString &rule, const QDateTime &start, const QDateTime &after) {
    for (const Occ &o : freshWalk(rule, start, after))
        if (wall(o) > wall(after))
            return o;
    return std::nullopt;
}

quint32 freshMonthDays(const QString &rule, const QDateTime &start, QDate month) {
    quint32 days = 0;
    const QDate last = month.addDays(month.daysInMonth() - 1);
    for (const Occ &o : freshWalk(rule, start, QDateTime(last, QTime(23, 59, 59))))
        if (o.d >= month && o.d <= last)
            days |= 1u << (o.d.day() - 1);
    return days;
}

// What TodoListModel::RepeatDays must give, worked out afresh for each to-do.
QList<bool> freshMarks(const todo::TodoList &todos, QDate month) {
    const QDate last = month.addDays(month.daysInMonth() - 1);
    quint32 all = 0;
    for (const TodoData &t : todos) {
        if (t.IsMemo || t.IsDone || !t.IsRepeating() || t.TodoTime().date() > last)
            continue;
        quint32 days = freshMonthDays(t.repeat_rule, t.repeat_start, month);
        if (const QDate due = t.TodoTime().date(); due >= month)
            days &= due.day() >= 31 ? 0u : ~0u << due.day();
        all |= days;
    }
    QList<bool> marks(month.daysInMonth(), false);
    for (int d = 0; d < marks.size(); ++d)
        marks[d] = (all >> d) & 1u;
    return marks;
}

class Random {
public:
    explicit Random(unsigned seed) : m_gen(seed) {}
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_gen); }
    QDate day(QDate first, int span) { return first.addDays(between(0, span)); }
    QDateTime time(QDate first, int span) {
        return QDateTime(day(first, span), QTime(between(0, 23), between(0, 11) * 5));
    }
    QDate month(QDate first, int months) { return first.addMonths(between(0, months)); }

    // A rule the editor makes, or one a synced calendar could bring (intervals, last weekdays of
    // the month, set positions, counts and end dates). Sparse: none that marks most days of a
    // month, so that a month's marks depend on every to-do.
    QString rule(const QDateTime &start, bool sparse = false) {
        static const char *const raw[] = {
            "FREQ=DAILY;INTERVAL=3",
            "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,SA",
            "FREQ=MONTHLY;BYMONTHDAY=-1",
            "FREQ=MONTHLY;BYDAY=-1FR;COUNT=20",
            "FREQ=MONTHLY;BYSETPOS=-1;BYDAY=MO,TU,WE,TH,FR",
            "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29",
            "FREQ=DAILY;COUNT=400",
            "FREQ=WEEKLY;BYDAY=MO,TH;COUNT=60",
            "FREQ=WEEKLY;UNTIL=20250315T235959",
            "FREQ=DAILY;INTERVAL=2;UNTIL=20240305T120000",
            "FREQ=MONTHLY;INTERVAL=2;BYMONTHDAY=31;COUNT=15",
        };
        if (between(0, 2) == 0) {
            // The first two mark a third and more of a month's days.
            return QString::fromLatin1(raw[between(sparse ? 2 : 0, int(std::size(raw)) - 1)]);
        }
        const Kind kinds[] = {Kind::Daily, Kind::Weekly, Kind::MonthlyByDay, Kind::MonthlyByWeekday,
                              Kind::Yearly};
        const Kind k = kinds[between(sparse ? 1 : 0, 4)];
        std::vector<int> days;
        for (int w = 1; w <= 7; ++w)
            if (between(0, sparse ? 6 : 2) == 0)
                days.push_back(w);
        const int end = between(0, 2);
        return RepeatRule::Make(k, start, days,
                                end == 1 ? std::optional(day(start.date(), 900)) : std::nullopt,
                                end == 2 ? between(1, 300) : 0);
    }

private:
    std::mt19937 m_gen;
};

QString text(const std::optional<QDateTime> &dt) {
    return dt ? dt->toString(Qt::ISODate) : QStringLiteral("nothing");
}

class RepeatCacheAgrees : public ::testing::TestWithParam<const char *> {
protected:
    void SetUp() override { RepeatRule::ClearCaches(); }
    void TearDown() override { RepeatRule::ClearCaches(); }
};

// Questions about a handful of series, in random order (forwards, backwards, on an occurrence,
// before the start), so that kept windows are used, carried on, started again and trimmed.
TEST_P(RepeatCacheAgrees, NextAndDaysOfRandomSeries) {
    const LocalZone zone(GetParam());
    Random rnd(20261226);
    const QDate from(2022, 1, 1);
    for (int series = 0; series < 40; ++series) {
        const QDateTime start = rnd.time(from, 1400);
        const QString rule = rnd.rule(start);
        ASSERT_TRUE(RepeatRule::IsValid(rule)) << rule.toStdString();
        for (int q = 0; q < 25; ++q) {
            QDateTime after = rnd.time(start.date().addDays(-60), 1800);
            if (q % 5 == 4) {
                // Right on an occurrence: the answer is the one after it.
                if (const auto on = RepeatRule::Next(rule, start, after))
                    after = *on;
            }
            const auto want = freshNext(rule, start, after);
            const auto got = RepeatRule::Next(rule, start, after);
            ASSERT_EQ(got.has_value(), want.has_value())
                << rule.toStdString() << " from " << text(start).toStdString() << " after "
                << text(after).toStdString() << ": " << text(got).toStdString() << ", fresh "
                << (want ? text(*want) : QStringLiteral("nothing")).toStdString();
            if (want) {
                EXPECT_TRUE(sameOccurrence(*got, *want))
                    << rule.toStdString() << " after " << text(after).toStdString() << ": "
                    << text(got).toStdString() << ", fresh " << text(*want).toStdString();
            }
            const QDate month =
                rnd.month(QDate(start.date().year(), start.date().month(), 1).addMonths(-2), 60);
            EXPECT_EQ(RepeatRule::MonthDays(rule, start, month), freshMonthDays(rule, start, month))
                << rule.toStdString() << " from " << text(start).toStdString() << " in "
                << month.toString(Qt::ISODate).toStdString();
        }
        // Ticked on and on, and paged month after month, as a user does: windows grow past what
        // is kept and lose their front.
        const QDateTime first = rnd.time(start.date(), 400);
        const auto all = freshWalk(rule, start, first.addYears(6));
        auto want = std::upper_bound(all.begin(), all.end(), first,
                                     [](const QDateTime &a, const Occ &o) { return wall(a) < wall(o); });
        QDateTime after = first;
        for (int tick = 0; tick < 150 && want != all.end() && wall(*want) < wall(first.addYears(6));
             ++tick, ++want) {
            const auto got = RepeatRule::Next(rule, start, after);
            ASSERT_TRUE(got) << rule.toStdString() << " tick " << tick << " after "
                             << text(after).toStdString();
            ASSERT_TRUE(sameOccurrence(*got, *want))
                << rule.toStdString() << " tick " << tick << ": " << text(got).toStdString() << ", fresh "
                << text(*want).toStdString();
            after = *got;
        }
        // Back into what the ticks went over: the front of the window that was let go.
        const qint64 span = first.secsTo(after);
        for (int q = 0; q < 20 && span > 0; ++q) {
            const QDateTime back = first.addSecs(qint64(rnd.between(0, 1 << 30)) * span >> 30);
            const auto fresh = freshNext(rule, start, back);
            const auto got = RepeatRule::Next(rule, start, back);
            ASSERT_TRUE(fresh && got) << rule.toStdString() << " after " << text(back).toStdString();
            EXPECT_TRUE(sameOccurrence(*got, *fresh))
                << rule.toStdString() << " after " << text(back).toStdString() << ": "
                << text(got).toStdString() << ", fresh " << text(*fresh).toStdString();
        }
        // Month after month, and the months around the end date.
        const QDate page(first.date().year(), first.date().month(), 1);
        std::vector<QDate> months;
        for (int m = 0; m < 15; ++m)
            months.push_back(page.addMonths(m));
        if (const auto until = RepeatRule::Describe(rule).until)
            for (int m = -1; m <= 1; ++m)
                months.push_back(QDate(until->year(), until->month(), 1).addMonths(m));
        for (const QDate &month : months)
            EXPECT_EQ(RepeatRule::MonthDays(rule, start, month), freshMonthDays(rule, start, month))
                << rule.toStdString() << " from " << text(start).toStdString() << " in "
                << month.toString(Qt::ISODate).toStdString();
    }
}

// The calendar's marks of random months while to-dos change between looks by every path a field
// can change (rule, first occurrence, due time, done, memo, removed, added), months seen before
// included.
TEST_P(RepeatCacheAgrees, MonthMarksWhileToDosChange) {
    const LocalZone zone(GetParam());
    Random rnd(4242);
    // Series started before the months mostly looked at (March to June 2024), due before their end.
    const QDate from(2023, 6, 1), end(2024, 6, 30);
    auto dueTime = [&](const TodoData &t) {
        return t.repeat_start.addDays(rnd.between(0, int(t.repeat_start.date().daysTo(end))));
    };
    auto make = [&](int id) {
        TodoData t(id);
        t.repeat_start = rnd.time(from, 330);
        t.repeat_rule = rnd.between(0, 5) == 0 ? QString() : rnd.rule(t.repeat_start, true);
        t.todo_time = dueTime(t);
        t.IsMemo = rnd.between(0, 15) == 0;
        t.IsDone = rnd.between(0, 15) == 0;
        return t;
    };
    todo::TodoListModel model;
    todo::TodoList todos;
    for (int id = 1; id <= 12; ++id)
        todos.push_back(make(id));
    model.SetTodos(todos);
    int nextId = 13;
    for (int round = 0; round < 150; ++round) {
        for (int look = 0; look < 3; ++look) {
            // Mostly the same few months (the marks kept for them are checked), now and then another.
            const QDate month = look < 2 ? rnd.month(QDate(2024, 3, 1), 3) : rnd.month(QDate(2023, 6, 1), 24);
            ASSERT_EQ(model.RepeatDays(month), freshMarks(model.todos(), month))
                << "round " << round << ", " << month.toString(Qt::ISODate).toStdString();
        }
        auto &list = model.todos();
        TodoData &t = list[std::size_t(rnd.between(0, int(list.size()) - 1))];
        switch (rnd.between(0, 6)) {
        case 0:
            t.repeat_rule = rnd.rule(t.repeat_start, true);
            break;
        case 1:
            t.repeat_start = rnd.time(from, 330);
            break;
        case 2:
            // A tick (the due time moves on to the next occurrence), or a new due time.
            if (const auto next = RepeatRule::Next(t.repeat_rule, t.repeat_start, t.todo_time);
                next && rnd.between(0, 1) == 0)
                t.todo_time = *next;
            else
                t.todo_time = dueTime(t);
            break;
        case 3:
            t.IsDone = !t.IsDone;
            break;
        case 4:
            t.IsMemo = !t.IsMemo;
            break;
        case 5:
            if (list.size() > 4)
                list.erase(list.begin() + rnd.between(0, int(list.size()) - 1));
            break;
        default:
            list.push_back(make(nextId++));
            break;
        }
    }
}

// A month's marks worked out a slice at a time (as the calendar does over frames): every slice
// shows only days the whole answer has, the slices end with the whole answer, and a later change
// of one to-do is worked out alone.
TEST_P(RepeatCacheAgrees, MonthMarksInSlices) {
    const LocalZone zone(GetParam());
    Random rnd(77);
    todo::TodoList todos;
    for (int id = 1; id <= 60; ++id) {
        TodoData t(id);
        t.repeat_start = rnd.time(QDate(2023, 6, 1), 330);
        t.repeat_rule = rnd.rule(t.repeat_start, true);
        t.todo_time = t.repeat_start;
        todos.push_back(t);
    }
    todo::TodoListModel model;
    model.SetTodos(todos);
    const QDate month(2024, 5, 1);
    const QList<bool> whole = freshMarks(todos, month);
    QList<bool> marks;
    int slices = 1;
    // A budget of nothing: one to-do per slice.
    while (!model.RepeatDaysWithin(month, 0, marks)) {
        for (int d = 0; d < marks.size(); ++d)
            ASSERT_TRUE(!marks[d] || whole[d]) << "day " << d + 1 << " after " << slices << " slices";
        ASSERT_LE(++slices, 61);
    }
    EXPECT_GT(slices, 1);
    EXPECT_EQ(marks, whole);
    model.todos()[7].repeat_rule = QStringLiteral("FREQ=WEEKLY;BYDAY=SA,SU");
    EXPECT_TRUE(model.RepeatDaysWithin(month, 0, marks));
    EXPECT_EQ(marks, freshMarks(model.todos(), month));
}

INSTANTIATE_TEST_SUITE_P(Zones, RepeatCacheAgrees, ::testing::Values("America/New_York", "Asia/Tokyo"),
                         [](const auto &info) {
                             return info.param[0] == 'A' && info.param[1] == 'm' ? std::string("NewYork")
                                                                                 : std::string("Tokyo");
                         });

} // namespace
