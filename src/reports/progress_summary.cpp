/*
 * Counts work items, picks out the to-dos that are late or due soon, and sums sleep per night, all
 * as seen from one given moment. Loading only fetches the stored data and hands it to the build
 * step, which works purely on its arguments. That step makes three independent passes, over items,
 * to-dos and sleep days.
 */
#include "reports/progress_summary.h"

#include <algorithm>

#include "tracking/records_manager.h"

namespace reports {

namespace {
void count(std::vector<ProgressSummary::Count> &counts, const QString &name, bool done) {
    auto it = std::find_if(counts.begin(), counts.end(), [&](const auto &c) { return c.name == name; });
    // A new name goes to the end, which keeps the counts in order of first appearance.
    if (it == counts.end())
        it = counts.insert(counts.end(), ProgressSummary::Count{name, 0, 0});
    ++(done ? it->done : it->open);
}

constexpr double kMillisecondsPerHour = 3'600'000.0;
} // namespace

QDateTime ProgressSummary::endOfWeek(const QDateTime &now, const QLocale &locale) {
    const int first = int(locale.firstDayOfWeek()); // 1 = Monday ... 7 = Sunday
    // With Monday as first day (1) and now a Wednesday (3), this is (1 - 3 + 7) % 7 = 5 days, the
    // coming Monday. On a Monday it gives 0, raised to 7 so that the week just begun counts in
    // full.
    int days = (first - now.date().dayOfWeek() + 7) % 7;
    if (days == 0)
        days = 7;
    return QDateTime(now.date().addDays(days), QTime(0, 0));
}

ProgressSummary ProgressSummary::build(const QDateTime &now, const todo::TodoList &todos,
                                       const std::vector<workitems::ItemList> &items,
                                       const std::vector<tracking::DayElement> &days, const QLocale &locale) {
    ProgressSummary s;
    for (const auto &item : items) {
        ++(item.bought ? s.itemsDone : s.itemsOpen);
        count(s.byWorkType, item.supermarket, item.bought);
        count(s.byTag, item.tag, item.bought);
    }

    const QDateTime weekEnd = endOfWeek(now, locale);
    for (const auto &t : todos) {
        if (t.IsMemo || !t.todo_time.isValid())
            continue;
        const TodoLine line{t.id, t.todo_time, t.Title()};
        // A to-do due exactly now is not yet overdue and falls to the week's list.
        if (t.todo_time < now)
            s.overdue.push_back(line);
        else if (t.todo_time < weekEnd)
            s.dueThisWeek.push_back(line);
    }
    auto byTime = [](const TodoLine &a, const TodoLine &b) { return a.time < b.time; };
    // The most recently due first: what slipped last is what the user most likely still acts on.
    std::stable_sort(s.overdue.begin(), s.overdue.end(),
                     [](const TodoLine &a, const TodoLine &b) { return a.time > b.time; });
    std::stable_sort(s.dueThisWeek.begin(), s.dueThisWeek.end(), byTime);

    const QDate today = now.date();
    // All nights are made beforehand, so one without logged sleep still shows, with 0 hours.
    for (int i = kNights - 1; i >= 0; --i)
        s.nights.push_back({today.addDays(-i), 0, 0});
    for (const auto &day : days) {
        if (!day.hasDate())
            continue;
        const qint64 back = day.date.date().daysTo(today);
        if (back < 0 || back >= kNights)
            continue;
        // Today (back 0) is the last slot, 13, and the oldest night (back 13) is slot 0.
        Night &night = s.nights[std::size_t(kNights - 1 - back)];
        // Adding rather than assigning lets several log entries for one date share a night.
        night.hours += day.GetTotalSleepTime() / kMillisecondsPerHour;
        night.sleeps += day.GetSleepCount();
    }
    return s;
}

ProgressSummary ProgressSummary::load(const QDateTime &now) {
    return build(now, todo::TodoData::LoadAll(), readWorkItems(), tracking::RecordsManager::GetDayElements());
}

double ProgressSummary::maxNightHours() const {
    double most = 1;
    for (const auto &n : nights)
        most = std::max(most, n.hours);
    return most;
}

} // namespace reports
