#include <functional>
#include <memory>
#include <random>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "todo/holiday.h"
#include "todo/todo_clock.h"
#include "todo/todo_data.h"

using todo::Holiday;
using todo::TodoData;
using todo::TodoList;

namespace {

constexpr int kCount = 10000;

// A stored data set on disk, filled once per process; switching sets reopens the store on it.
struct Dataset {
    explicit Dataset(std::function<void()> f) : fill(std::move(f)) {}
    std::function<void()> fill;
    QTemporaryDir dir;
    bool filled = false;
};

std::unique_ptr<platform::Platform> g_platform;
const Dataset *g_current = nullptr;

void use(Dataset &set) {
    if (g_current == &set)
        return;
    g_platform.reset();
    g_platform = std::make_unique<platform::Platform>(platform::Folders::under(set.dir.path()), false);
    g_current = &set;
    if (!set.filled) {
        // Every stored to-do lies ahead of this "now", so its reminder switch takes.
        todo::TodoClock::Freeze(QDateTime(QDate(2023, 12, 31), QTime(12, 0)));
        set.fill();
        todo::TodoClock::Reset();
        set.filled = true;
    }
}

QDateTime timeOf(int i) {
    return QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime((i * 7) % 24, (i * 13) % 60, (i * 31) % 60));
}

void store(int id) {
    TodoData t(id);
    t.IsMemo = id % 5 == 0;
    t.UpdateTodoTime(timeOf(id));
    t.UpdateCreate();
    t.UpdateTitle(QStringLiteral("To-do number %1").arg(id));
    if (id % 3 == 0)
        t.UpdateIsNotify(true);
}

Dataset g_dense([] {
    for (int id = 1; id <= kCount; ++id)
        store(id);
});

// Ids 1 ... 10,000, every other one deleted (only its creation key is enough to hide it).
Dataset g_gaps([] {
    for (int id = 1; id <= kCount; ++id)
        store(id);
    for (int id = 1; id <= kCount; id += 2)
        g_platform->prefs().deleteKey(TodoData::_get_data_key(TodoData::DataKeys::CreateTime, id));
});

void BM_LoadAll_10000(benchmark::State &state) {
    use(g_dense);
    for (auto _ : state) {
        TodoList list = TodoData::LoadAll();
        benchmark::DoNotOptimize(list.data());
        if (list.size() != std::size_t(kCount))
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LoadAll_10000)->Unit(benchmark::kMillisecond);

void BM_LoadAll_10000IdsHalfGaps(benchmark::State &state) {
    use(g_gaps);
    for (auto _ : state) {
        TodoList list = TodoData::LoadAll();
        benchmark::DoNotOptimize(list.data());
        if (list.size() != std::size_t(kCount / 2))
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LoadAll_10000IdsHalfGaps)->Unit(benchmark::kMillisecond);

// The floor under LoadAll: the same six preference look-ups per id and nothing else.
void BM_StoreLookupsOnly_10000(benchmark::State &state) {
    use(g_dense);
    using K = TodoData::DataKeys;
    std::vector<QString> keys;
    for (int id = 1; id <= kCount; ++id)
        for (K k : {K::CreateTime, K::TodoTime, K::LookupTime, K::Title, K::IsNotify, K::IsMemo})
            keys.push_back(TodoData::_get_data_key(k, id));
    auto &prefs = g_platform->prefs();
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString &key : keys)
            total += prefs.getString(key).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_StoreLookupsOnly_10000)->Unit(benchmark::kMillisecond);

// The worst case: no number below the maximum is free.
void BM_NewId_10000Full(benchmark::State &state) {
    use(g_dense);
    const TodoList list = TodoData::LoadAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(TodoData::NewId(list));
}
BENCHMARK(BM_NewId_10000Full)->Unit(benchmark::kMicrosecond);

void BM_NewId_10000HalfGaps(benchmark::State &state) {
    use(g_gaps);
    const TodoList list = TodoData::LoadAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(TodoData::NewId(list));
}
BENCHMARK(BM_NewId_10000HalfGaps)->Unit(benchmark::kMicrosecond);

void BM_SortByDate_10000(benchmark::State &state) {
    TodoList shuffled;
    std::mt19937 rng(7);
    for (int id = 1; id <= kCount; ++id) {
        TodoData t(id);
        t.todo_time = timeOf(int(rng() % 100000));
        t.lookup_time = timeOf(int(rng() % 100000));
        t.IsMemo = state.range(0) == 1;
        shuffled.push_back(t);
    }
    for (auto _ : state) {
        state.PauseTiming();
        TodoList list = shuffled;
        state.ResumeTiming();
        TodoData::SortByDate(list);
        benchmark::DoNotOptimize(list.data());
    }
}
BENCHMARK(BM_SortByDate_10000)->Arg(0)->Arg(1)->ArgName("memo")->Unit(benchmark::kMillisecond);

// One refresh of the month calendar: 6 weeks from the Sunday on or before the 1st (May 2020 has
// runs of holidays and a substitute day).
void BM_GetHoliday_MonthOf42Cells(benchmark::State &state) {
    Holiday::init();
    const QDate first(2020, 5, 1);
    const QDate start = first.addDays(-(first.dayOfWeek() % 7));
    for (auto _ : state) {
        for (int i = 0; i < 42; ++i)
            benchmark::DoNotOptimize(Holiday::GetHoliday(start.addDays(i), false));
    }
}
BENCHMARK(BM_GetHoliday_MonthOf42Cells)->Unit(benchmark::kMicrosecond);

void BM_GetHoliday_EveryDayOf1950To2049(benchmark::State &state) {
    Holiday::init();
    const QDate from(1950, 1, 1), to(2050, 1, 1);
    int holidays = 0;
    for (auto _ : state) {
        holidays = 0;
        for (QDate d = from; d < to; d = d.addDays(1))
            holidays += Holiday::GetHoliday(d, false).isEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(holidays);
    }
    state.counters["holidays"] = holidays;
}
BENCHMARK(BM_GetHoliday_EveryDayOf1950To2049)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // As the app does: with TZ unset, every local date-time conversion re-reads the zone file.
    if (!qEnvironmentVariableIsSet("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_platform.reset();
    return 0;
}
