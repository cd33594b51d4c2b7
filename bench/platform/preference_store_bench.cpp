#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QTemporaryDir>

#include "platform/preference_store.h"

namespace {

using platform::PreferenceStore;

// Each write is its own committed transaction. Goal: >= 10,000 a second.
void BM_CommittedWrite(benchmark::State &state) {
    QTemporaryDir dir;
    PreferenceStore store(dir.filePath(QStringLiteral("prefs.sqlite")));
    QStringList keys;
    for (int i = 0; i < 10000; ++i)
        keys << QStringLiteral("Todo_Title_id%1").arg(i);
    // Every write changes the stored value, so none can be skipped.
    const QString values[] = {QStringLiteral("Check the trench supports"),
                              QStringLiteral("Check the tunnel supports")};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.setString(keys[i % 10000], values[(i / 10000) % 2]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommittedWrite);

// One user action that changes ten keys, committed as one transaction. Goal: no dearer than two
// committed single writes (compare with BM_CommittedWrite).
void BM_BatchOfTenKeys(benchmark::State &state) {
    QTemporaryDir dir;
    PreferenceStore store(dir.filePath(QStringLiteral("prefs.sqlite")));
    // Two rounds of batches with different values, so every commit changes what is stored.
    std::vector<PreferenceStore::Batch> batches(2000);
    for (int id = 0; id < 2000; ++id)
        for (int k = 0; k < 10; ++k)
            batches[id].set(QStringLiteral("Todo_Field%1_id%2").arg(k).arg(id % 1000),
                            id < 1000 ? QStringLiteral("26/12/2026 08:00:00")
                                      : QStringLiteral("27/12/2026 09:30:00"));
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.commit(batches[i++ % 2000]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BatchOfTenKeys);

// Reads come from memory. Goal: >= 1,000,000 a second.
void BM_Read(benchmark::State &state) {
    QTemporaryDir dir;
    PreferenceStore store(dir.filePath(QStringLiteral("prefs.sqlite")));
    QStringList keys;
    for (int i = 0; i < 10000; ++i) {
        keys << QStringLiteral("Todo_Title_id%1").arg(i);
        store.setString(keys.back(), QStringLiteral("value"));
    }
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.getString(keys[i++ % 10000]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Read);

// Opening a store of N keys shaped like the to-do store's (seven fields per to-do). Goal: grows
// linearly; 600,000 keys in <= 150 ms.
void BM_Open(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
    const int keys = int(state.range(0));
    {
        PreferenceStore store(path);
        PreferenceStore::Batch batch;
        static const char *const fields[] = {"Todo_Title_id",    "Todo_CreateTime_id", "Todo_ModifiedTime_id",
                                             "Todo_TodoTime_id", "Todo_LookupTime_id", "Todo_IsNotify",
                                             "Todo_IsMemo"};
        for (int i = 0; i < keys; ++i) {
            const int id = i / 7 + 1;
            const char *field = fields[i % 7];
            const QString value =
                i % 7 == 0   ? QStringLiteral("Inspect trench supports at section %1").arg(id)
                : i % 7 >= 5 ? QStringLiteral("False")
                             : QStringLiteral("26/12/2026 08:%1:00").arg(id % 60, 2, 10, QLatin1Char('0'));
            batch.set(QLatin1String(field) + QString::number(id), value);
        }
        store.commit(batch);
        store.save();
    }
    for (auto _ : state) {
        auto store = std::make_unique<PreferenceStore>(path);
        benchmark::DoNotOptimize(store->count());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * keys);
}
// 7,000 / 70,000 / 700,000 keys hold 1,000 / 10,000 / 100,000 to-dos.
BENCHMARK(BM_Open)->Arg(6000)->Arg(7000)->Arg(60000)->Arg(70000)->Arg(600000)->Arg(700000)->Unit(
    benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
