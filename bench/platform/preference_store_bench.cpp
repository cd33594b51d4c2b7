#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "platform/preference_store.h"

namespace {

// Each write is its own committed transaction. Goal: >= 10,000 a second.
void BM_CommittedWrite(benchmark::State &state) {
    QTemporaryDir dir;
    platform::PreferenceStore store(dir.filePath(QStringLiteral("prefs.sqlite")));
    int i = 0;
    for (auto _ : state)
        store.setString(QStringLiteral("Todo_Title_id%1").arg(i++ % 10000), QStringLiteral("Check the trench supports"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommittedWrite);

// Reads come from memory. Goal: >= 1,000,000 a second.
void BM_Read(benchmark::State &state) {
    QTemporaryDir dir;
    platform::PreferenceStore store(dir.filePath(QStringLiteral("prefs.sqlite")));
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

} // namespace

BENCHMARK_MAIN();
