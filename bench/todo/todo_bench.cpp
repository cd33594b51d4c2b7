#include <functional>
#include <memory>
#include <optional>
#include <random>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "platform/platform.h"
#include "todo/holiday.h"
#include "toolkit/wall_clock.h"
#include "todo/date_time_text.h"
#include "todo/todo_data.h"
#include "todo/todo_list_model.h"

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
        toolkit::WallClock::freeze(QDateTime(QDate(2023, 12, 31), QTime(12, 0)));
        set.fill();
        toolkit::WallClock::reset();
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

// Many to-dos written as the store holds them (one key per field), in commits of 1,000 to-dos, so
// that a large set is filled in seconds. createdFirst: the creation key leads each to-do's keys in
// the store's order; else it follows the time keys, as when the board adds a to-do (time first).
void storeMany(int count, int memoEvery, bool createdFirst = true) {
    using K = TodoData::DataKeys;
    const QString created = todo::DateTimeText::Format(QDateTime(QDate(2023, 12, 1), QTime(8, 0)));
    for (int from = 1; from <= count; from += 1000) {
        platform::PreferenceStore::Batch batch;
        for (int id = from; id < from + 1000 && id <= count; ++id) {
            const QString when = todo::DateTimeText::Format(timeOf(id));
            if (createdFirst)
                batch.set(TodoData::_get_data_key(K::CreateTime, id), created);
            batch.set(TodoData::_get_data_key(K::TodoTime, id), when)
                .set(TodoData::_get_data_key(K::ModifiedTime, id), created)
                .set(TodoData::_get_data_key(K::LookupTime, id), when);
            if (!createdFirst)
                batch.set(TodoData::_get_data_key(K::CreateTime, id), created);
            batch.set(TodoData::_get_data_key(K::Title, id), QStringLiteral("To-do number %1").arg(id))
                .set(TodoData::_get_data_key(K::IsMemo, id), TodoData::BoolText(id % memoEvery == 0))
                .set(TodoData::_get_data_key(K::IsNotify, id), TodoData::BoolText(id % 3 == 0));
        }
        g_platform->prefs().commit(batch);
    }
    g_platform->prefs().setString(TodoData::_get_data_key(K::MaxId, 0), QString::number(count));
}

Dataset g_1k([] { storeMany(1000, 5); });
Dataset g_10k([] { storeMany(10000, 5); });
Dataset g_100k([] { storeMany(100000, 5); });

// LoadAll over 1,000 / 10,000 / 100,000 to-dos of one shape: the time per to-do should not grow.
void BM_LoadAll(benchmark::State &state) {
    const auto count = std::size_t(state.range(0));
    use(count == 1000 ? g_1k : count == 10000 ? g_10k : g_100k);
    for (auto _ : state) {
        TodoList list = TodoData::LoadAll();
        benchmark::DoNotOptimize(list.data());
        if (list.size() != count)
            state.SkipWithError("wrong count");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One to-do read back by its id (as undo does) among 100,000.
void BM_LoadOne_Of100000(benchmark::State &state) {
    use(g_100k);
    for (auto _ : state) {
        std::optional<TodoData> t = TodoData::Load(50000);
        benchmark::DoNotOptimize(t);
        if (!t)
            state.SkipWithError("not found");
    }
}
BENCHMARK(BM_LoadOne_Of100000)->Unit(benchmark::kMicrosecond);

// Three to-dos under a stored maximum of 2,000,000,000 (a damaged or hand-edited store).
Dataset g_hugeMax([] {
    for (int id = 1; id <= 3; ++id)
        store(id);
    g_platform->prefs().setString(TodoData::_get_data_key(TodoData::DataKeys::MaxId, 0),
                                  QStringLiteral("2000000000"));
});

void BM_LoadAll_100000(benchmark::State &state) {
    use(g_100k);
    for (auto _ : state) {
        TodoList list = TodoData::LoadAll();
        benchmark::DoNotOptimize(list.data());
        if (list.size() != 100000u)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LoadAll_100000)->Unit(benchmark::kMillisecond);

Dataset g_100kCreatedLast([] { storeMany(100000, 5, false); });

// As BM_LoadAll_100000, with each to-do's date-times ahead of its creation key in the store.
void BM_LoadAll_100000_CreationKeyLast(benchmark::State &state) {
    use(g_100kCreatedLast);
    for (auto _ : state) {
        TodoList list = TodoData::LoadAll();
        benchmark::DoNotOptimize(list.data());
        if (list.size() != 100000u)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LoadAll_100000_CreationKeyLast)->Unit(benchmark::kMillisecond);

// The floor under LoadAll of 100,000: one pass over the store's 700,001 entries reading each key's
// first character and each value's length.
void BM_StorePassOnly_100000(benchmark::State &state) {
    use(g_100k);
    for (auto _ : state) {
        qsizetype total = 0;
        g_platform->prefs().forEach(
            [&](QStringView key, QStringView value) { total += key.front().unicode() + value.size(); });
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_StorePassOnly_100000)->Unit(benchmark::kMillisecond);

void BM_LoadAll_HugeMaxIdThreeToDos(benchmark::State &state) {
    use(g_hugeMax);
    for (auto _ : state) {
        TodoList list = TodoData::LoadAll();
        benchmark::DoNotOptimize(list.data());
        if (list.size() != 3u)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(BM_LoadAll_HugeMaxIdThreeToDos)->Unit(benchmark::kMicrosecond);

void BM_NewId_HugeMaxIdThreeToDos(benchmark::State &state) {
    use(g_hugeMax);
    const TodoList list = TodoData::LoadAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(TodoData::NewId(list));
}
BENCHMARK(BM_NewId_HugeMaxIdThreeToDos)->Unit(benchmark::kMicrosecond);

// The board's re-list after a filter change, in the list model without a window: 10,000 to-dos
// filtered (dated ones after "now", then all), searched and sorted.
void BM_ModelList_10000_FilterChange(benchmark::State &state) {
    use(g_dense);
    todo::TodoListModel model;
    model.SetTodos(TodoData::LoadAll());
    const QDateTime now(QDate(2024, 6, 1), QTime(12, 0));
    const todo::TodoListModel::IsContain future = [now](const TodoData &t) {
        return !t.IsMemo && t.TodoTime() > now;
    };
    const todo::TodoListModel::IsContain all = [](const TodoData &) { return true; };
    bool flip = false;
    for (auto _ : state) {
        model.List((flip = !flip) ? future : all, QString());
        benchmark::DoNotOptimize(model.count());
    }
}
BENCHMARK(BM_ModelList_10000_FilterChange)->Unit(benchmark::kMillisecond);

void BM_ModelList_10000_Search(benchmark::State &state) {
    use(g_dense);
    todo::TodoListModel model;
    model.SetTodos(TodoData::LoadAll());
    const todo::TodoListModel::IsContain all = [](const TodoData &) { return true; };
    const QString words[] = {QStringLiteral("number 1"), QStringLiteral("number 12")};
    int i = 0;
    for (auto _ : state) {
        model.List(all, words[i++ % 2]);
        benchmark::DoNotOptimize(model.count());
    }
}
BENCHMARK(BM_ModelList_10000_Search)->Unit(benchmark::kMillisecond);

// The calendar's badges of one month over 10,000 to-dos.
void BM_DayCounts_10000(benchmark::State &state) {
    use(g_dense);
    todo::TodoListModel model;
    model.SetTodos(TodoData::LoadAll());
    for (auto _ : state)
        benchmark::DoNotOptimize(model.DayCounts(QDate(2024, 3, 1)));
}
BENCHMARK(BM_DayCounts_10000)->Unit(benchmark::kMicrosecond);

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
