// Repeating to-dos: the next occurrence of 1,000 and 10,000 of them (as ticking or arming needs one
// each), and the days of a month on which they fall (the calendar's marks), through libical and
// the occurrences kept of each series.

#include <vector>

#include <QDateTime>

#include <benchmark/benchmark.h>

#include "todo/repeat_rule.h"
#include "todo/todo_data.h"
#include "todo/todo_list_model.h"

namespace {

using Kind = todo::RepeatRule::Kind;

// A mix of the rules the editor offers, started over the last two years; with counts, one in
// seven ends after 500 occurrences (libical then numbers occurrences from the first).
// Monday series instead: every one starts on a Monday and repeats weekly, on the same Monday of
// the month or yearly, so their marks never fill a month and the calendar needs every one of them.
std::vector<todo::TodoData> repeating(int n, bool withCounts, bool mondays = false) {
    const std::vector<Kind> kinds =
        mondays ? std::vector<Kind>{Kind::Weekly, Kind::MonthlyByWeekday, Kind::Yearly}
                : std::vector<Kind>{Kind::Daily, Kind::Weekly, Kind::MonthlyByDay, Kind::MonthlyByWeekday,
                                    Kind::Yearly};
    std::vector<todo::TodoData> out;
    out.reserve(std::size_t(n));
    const QDateTime base(QDate(2023, 1, 2), QTime(9, 0)); // a Monday
    for (int i = 0; i < n; ++i) {
        todo::TodoData t(i + 1);
        // Monday series are all distinct: 100 Mondays times 100 start times.
        t.repeat_start = mondays ? base.addDays(7 * (i % 100)).addSecs(60 * (i / 100 % 600))
                                 : base.addDays(i % 700).addSecs(60 * (i % 600));
        t.todo_time = t.repeat_start;
        const Kind k = kinds[std::size_t(i) % kinds.size()];
        t.repeat_rule = todo::RepeatRule::Make(
            k, t.repeat_start, k == Kind::Weekly && !mondays ? std::vector<int>{1, 3, 5} : std::vector<int>{},
            {}, withCounts && i % 7 == 0 ? 500 : 0);
        out.push_back(std::move(t));
    }
    return out;
}

// The next occurrence of each to-do, as ticking or arming needs one each. Arguments: to-dos,
// counts (1: one rule in seven has COUNT=500), cold (1: every series new, as at start-up; 0: asked
// again, as the next tick or re-arm does).
void BM_NextOccurrence(benchmark::State &state) {
    const int n = int(state.range(0));
    const auto todos = repeating(n, state.range(1) != 0);
    const bool cold = state.range(2) != 0;
    const QDateTime after(QDate(2024, 11, 20), QTime(12, 0));
    todo::RepeatRule::ClearCaches();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            todo::RepeatRule::ClearCaches();
            state.ResumeTiming();
        }
        int found = 0;
        for (const auto &t : todos)
            found += todo::RepeatRule::Next(t.repeat_rule, t.repeat_start, std::max(t.todo_time, after))
                         .has_value();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NextOccurrence)
    ->ArgNames({"todos", "counts", "cold"})
    ->ArgsProduct({{1'000, 10'000}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The calendar's marks of a month (TodoListModel::RepeatDays). Arguments: to-dos, counts (as
// above), mondays (1: the Monday series, whose marks never fill the month; 0: the offered mix,
// where a few daily rules mark every day), look:
//   0 the same month again (a refresh);
//   1 the next month, nothing worked out for it beforehand (paging forward a year);
//   2 a month with every cache empty (the first month at start-up);
//   3 the next month after it was worked out beside the shown one, as the calendar does in the
//     frames after showing a month (paging in the app);
//   4 one frame's share of a month with every cache empty (RepeatDaysWithin with the calendar's
//     budget); the counter "frames" is how many such frames the month takes.
void BM_MonthMarks(benchmark::State &state) {
    const int n = int(state.range(0));
    const bool counts = state.range(1) != 0, mondays = state.range(2) != 0;
    const int look = int(state.range(3));
    todo::RepeatRule::ClearCaches();
    todo::TodoListModel model;
    model.SetTodos(repeating(n, counts, mondays));
    QDate month(2024, 11, 1);
    model.RepeatDays(month);
    QList<bool> marks;
    double frames = 0;
    for (auto _ : state) {
        if (look == 1 || look == 3) {
            month = month.addMonths(1);
            if (look == 3) {
                state.PauseTiming();
                while (!model.RepeatDaysWithin(month, todo::TodoListModel::kMarksSliceUs, marks)) {
                }
                state.ResumeTiming();
            }
        } else if (look == 2 || look == 4) {
            state.PauseTiming();
            todo::RepeatRule::ClearCaches();
            model.SetTodos(repeating(n, counts, mondays));
            month = month.addMonths(1);
            state.ResumeTiming();
        }
        if (look == 4) {
            benchmark::DoNotOptimize(
                model.RepeatDaysWithin(month, todo::TodoListModel::kMarksSliceUs, marks));
            state.PauseTiming();
            frames += 1;
            while (!model.RepeatDaysWithin(month, todo::TodoListModel::kMarksSliceUs, marks))
                frames += 1;
            state.ResumeTiming();
        } else {
            benchmark::DoNotOptimize(model.RepeatDays(month));
        }
    }
    if (look == 4)
        state.counters["frames"] = frames / double(state.iterations());
}
void monthMarksArgs(benchmark::internal::Benchmark *b) {
    b->ArgNames({"todos", "counts", "mondays", "look"});
    for (int mondays : {1, 0})
        for (int n : {1'000, 10'000})
            for (int counts : {0, 1})
                for (int look : {0, 1, 2, 3, 4})
                    b->Args({n, counts, mondays, look});
}
BENCHMARK(BM_MonthMarks)->Apply(monthMarksArgs)->Unit(benchmark::kMillisecond)->Iterations(12);

// One repeating to-do's days of a month from a fresh libical walk.
void BM_MonthDaysOfOne(benchmark::State &state) {
    const QDateTime start(QDate(2023, 1, 2), QTime(9, 0));
    for (auto _ : state) {
        todo::RepeatRule::ClearCaches();
        benchmark::DoNotOptimize(todo::RepeatRule::Days("FREQ=WEEKLY;BYDAY=MO,WE,FR", start,
                                                        QDate(2024, 11, 1), QDate(2024, 11, 30)));
    }
}
BENCHMARK(BM_MonthDaysOfOne)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
