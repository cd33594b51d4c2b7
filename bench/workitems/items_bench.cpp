// Speed of the items file and the orderings of the work item list (opening and scrolling the list
// view of its rows is measured on the scene, in screen_bench.cpp).
// Goals: reading and writing a file of 10,000 items within 10 ms each, an ordering of 10,000 items
// within 2 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "workitems/data_manager.h"
#include "workitems/name_lists.h"
#include "workitems/orderings.h"

using namespace workitems;

namespace {

constexpr int kItems = 10'000;

// The seed is fixed, so the same n gives the same items on every run and timings can be compared.
// Each item takes four draws in a set order; adding or moving one changes the data that follows.
std::vector<ItemList> makeItems(int n) {
    std::mt19937 random(42);
    const QStringList &types = defaultWorkTypes();
    const QStringList &tags = defaultTags();
    std::vector<ItemList> items;
    items.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        ItemList r;
        r.productName = QStringLiteral("Work item number %1 on site").arg(i);
        r.priority = static_cast<Priority>(random() % 3);
        // The remainder is always a valid index, but the list must not be empty, or this divides
        // by zero.
        r.supermarket = types[int(random() % types.size())];
        r.tag = tags[int(random() % tags.size())];
        // True for about one item in four, some 2,500 of 10,000.
        r.bought = random() % 4 == 0;
        items.push_back(std::move(r));
    }
    return items;
}

// Turns resetNames, which fills its first argument, into a function that returns the list, so
// callers can initialise a const or pass the result straight on.
QStringList withBlank(const QStringList &defaults) {
    QStringList names;
    resetNames(names, defaults);
    return names;
}

void BM_WriteFile(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.txt"));
    const auto items = makeItems(int(state.range(0)));
    const QStringList types = withBlank(defaultWorkTypes()), tags = withBlank(defaultTags());
    DataManager data;
    for (auto _ : state)
        benchmark::DoNotOptimize(data.SerializeData(path, items, types, tags));
}
BENCHMARK(BM_WriteFile)->Arg(kItems)->Unit(benchmark::kMillisecond);

void BM_ReadFile(benchmark::State &state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Data.txt"));
    DataManager data;
    // Written once before the loop, so only reading is timed.
    data.SerializeData(path, makeItems(int(state.range(0))), withBlank(defaultWorkTypes()),
                       withBlank(defaultTags()));
    for (auto _ : state) {
        // Fresh containers for each pass, so the count below reflects this read alone.
        std::vector<ItemList> items;
        QStringList types, tags;
        benchmark::DoNotOptimize(data.DeserializeData(path, items, types, tags));
        // A read that stopped early would look fast; the count turns it into a reported error.
        if (items.size() != std::size_t(state.range(0)))
            state.SkipWithError("short read");
    }
}
BENCHMARK(BM_ReadFile)->Arg(kItems)->Unit(benchmark::kMillisecond);

template <class Order> void runOrdering(benchmark::State &state, Order order) {
    const auto shuffled = makeItems(int(state.range(0)));
    for (auto _ : state) {
        // The ordering works in place, so each pass needs its own unsorted copy; otherwise the
        // second pass would time an already ordered list. The copying is kept off the clock.
        state.PauseTiming();
        auto items = shuffled;
        state.ResumeTiming();
        order(items);
        benchmark::DoNotOptimize(items.data());
    }
}

void BM_OrderByPriority(benchmark::State &state) {
    runOrdering(state, [](auto &items) { OrderByPriority(items); });
}
BENCHMARK(BM_OrderByPriority)->Arg(kItems)->Unit(benchmark::kMillisecond);

void BM_OrderByTag(benchmark::State &state) {
    const QStringList tags = withBlank(defaultTags());
    // Capturing tags by reference is fine because runOrdering finishes before tags goes out of
    // scope.
    runOrdering(state, [&](auto &items) { OrderByTag(items, tags); });
}
BENCHMARK(BM_OrderByTag)->Arg(kItems)->Unit(benchmark::kMillisecond);

void BM_OrderByBought(benchmark::State &state) {
    runOrdering(state, [](auto &items) { OrderByBought(items); });
}
BENCHMARK(BM_OrderByBought)->Arg(kItems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    // Takes the library's own flags, such as the benchmark filter, out of argv, so it has to come
    // before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
