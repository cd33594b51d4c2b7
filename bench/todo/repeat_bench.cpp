// Repeating to-dos: the next occurrence of 10,000 of them (as ticking or arming needs one each), and
// the days of a month on which 10,000 of them fall (the calendar's marks), through libical.

#include <vector>

#include <QDateTime>

#include <benchmark/benchmark.h>

#include "todo/repeat_rule.h"
#include "todo/todo_data.h"
#include "todo/todo_list_model.h"

namespace {

constexpr int kTodos = 10'000;

// A mix of the rules the editor offers, started over the last two years.
std::vector<todo::TodoData> repeating(bool withCounts = true) {
    using Kind = todo::RepeatRule::Kind;
    const Kind kinds[] = {Kind::Daily, Kind::Weekly, Kind::MonthlyByDay, Kind::MonthlyByWeekday,
                          Kind::Yearly};
    std::vector<todo::TodoData> out;
    out.reserve(kTodos);
    const QDateTime base(QDate(2023, 1, 2), QTime(9, 0));
    for (int i = 0; i < kTodos; ++i) {
        todo::TodoData t(i + 1);
        t.repeat_start = base.addDays(i % 700).addSecs(60 * (i % 600));
        t.todo_time = t.repeat_start;
        const Kind k = kinds[i % 5];
        t.repeat_rule = todo::RepeatRule::Make(
            k, t.repeat_start, k == Kind::Weekly ? std::vector<int>{1, 3, 5} : std::vector<int>{}, {},
            withCounts && i % 7 == 0 ? 500 : 0);
        out.push_back(std::move(t));
    }
    return out;
}

// state.range(0): 1 when one in seven rules ends after 500 occurrences (libical then counts from
// the first occurrence), 0 when none has a count.
void BM_NextOccurrenceOf10000(benchmark::State &state) {
    const auto todos = repeating(state.range(0) != 0);
    const QDateTime after(QDate(2024, 11, 20), QTime(12, 0));
    for (auto _ : state) {
        int found = 0;
        for (const auto &t : todos)
            found += todo::RepeatRule::Next(t.repeat_rule, t.repeat_start, std::max(t.todo_time, after))
                         .has_value();
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * kTodos);
}
BENCHMARK(BM_NextOccurrenceOf10000)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);

// The calendar's marks of the month on show, asked again at each refresh (a tap, a re-list).
void BM_MonthMarksOf10000(benchmark::State &state) {
    todo::TodoListModel model;
    model.SetTodos(repeating());
    model.RepeatDays(QDate(2024, 11, 1));
    for (auto _ : state)
        benchmark::DoNotOptimize(model.RepeatDays(QDate(2024, 11, 1)));
}
BENCHMARK(BM_MonthMarksOf10000)->Unit(benchmark::kMillisecond);

// The first look at a month: every month new to the cache.
void BM_MonthMarksOf10000FirstLook(benchmark::State &state) {
    todo::TodoListModel model;
    model.SetTodos(repeating());
    int months = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(model.RepeatDays(QDate(2025, 1, 1).addMonths(months++)));
}
BENCHMARK(BM_MonthMarksOf10000FirstLook)->Unit(benchmark::kMillisecond)->Iterations(3);

// One repeating to-do's days of a month, as the calendar asks per shown month.
void BM_MonthDaysOfOne(benchmark::State &state) {
    const QDateTime start(QDate(2023, 1, 2), QTime(9, 0));
    for (auto _ : state)
        benchmark::DoNotOptimize(todo::RepeatRule::Days("FREQ=WEEKLY;BYDAY=MO,WE,FR", start,
                                                        QDate(2024, 11, 1), QDate(2024, 11, 30)));
}
BENCHMARK(BM_MonthDaysOfOne)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
