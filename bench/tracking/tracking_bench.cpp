#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/platform.h"
#include "tracking/record_manager.h"
#include "tracking/records_manager.h"

using namespace tracking;

namespace {

constexpr int kDays = 3650; // ten years, a night and a nap each: 7,300 records

// A history of ten years: every night from about 22:30 to about 06:45, and an afternoon nap.
Records tenYears() {
    Records history;
    const DateTime first = DateTime::fromParts(2011, 1, 1);
    std::int32_t id = 1;
    for (int d = 0; d < kDays; ++d) {
        const DateTime day = first.plus({d * TimeSpan::TicksPerDay});
        const std::int64_t jitter = (d * 7919 % 90) * TimeSpan::TicksPerMinute;
        Record night(id++, {}, {}, d % 10 == 0 ? "unruhig" : "");
        night.SetStartDate(day.plus({22 * TimeSpan::TicksPerHour + jitter}));
        night.SetEndDate(
            day.plus({30 * TimeSpan::TicksPerHour + 45 * TimeSpan::TicksPerMinute + jitter / 2}));
        Record nap(id++, {}, {}, {});
        nap.SetStartDate(day.plus({14 * TimeSpan::TicksPerHour + jitter}));
        nap.SetEndDate(day.plus({15 * TimeSpan::TicksPerHour + jitter}));
        history.records.push_back(std::move(nap));
        history.records.push_back(std::move(night));
    }
    return history;
}

struct Store {
    Store() : platform(platform::Folders::under(dir.path()), false) {
        RecordsManager::updateHistory(tenYears());
        platform.prefs().setString(QStringLiteral("UniqueId"), QString::number(2 * kDays + 1));
        Clock::setNow([] { return DateTime::fromParts(2021, 1, 1, 7, 0); });
    }
    ~Store() { Clock::reset(); }
    QTemporaryDir dir;
    platform::Platform platform;
};

// Reads and parses the stored history, sorts it and groups it into days. Goal: <= 10 ms.
void BM_GetDayElements(benchmark::State &state) {
    Store store;
    for (auto _ : state) {
        auto days = RecordsManager::GetDayElements();
        benchmark::DoNotOptimize(days.data());
        // The first nap and the last night have a day of their own.
        if (days.size() != kDays + 1)
            state.SkipWithError("wrong number of days");
    }
    state.counters["records"] = 2 * kDays;
}
BENCHMARK(BM_GetDayElements)->Unit(benchmark::kMillisecond);

// Ends a running sleep into the ten-year history: read, parse, append, write JSON, commit to
// SQLite. The history is put back outside the timing so its size stays the same. Goal: <= 10 ms.
void BM_EndRecording(benchmark::State &state) {
    Store store;
    const QString history = store.platform.prefs().getString(QStringLiteral("history"));
    for (auto _ : state) {
        state.PauseTiming();
        store.platform.prefs().setString(QStringLiteral("history"), history);
        RecordManager::startRecording();
        state.ResumeTiming();
        RecordManager::endRecording();
    }
    state.counters["bytes"] = double(history.size());
}
BENCHMARK(BM_EndRecording)->Unit(benchmark::kMillisecond);

// The tracking screen reads the running sleep twice a frame (its groups and the duration label).
void BM_GetActiveTimeRecord(benchmark::State &state) {
    Store store;
    RecordManager::startRecording();
    for (auto _ : state)
        benchmark::DoNotOptimize(RecordManager::getActiveTimeRecord());
}
BENCHMARK(BM_GetActiveTimeRecord)->Unit(benchmark::kMicrosecond);

// The parts of the above, to see where the time goes.
void BM_ParseHistory(benchmark::State &state) {
    Store store;
    const std::string text = store.platform.prefs().getString(QStringLiteral("history")).toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(recordsFromJson(text));
}
BENCHMARK(BM_ParseHistory)->Unit(benchmark::kMillisecond);

void BM_WriteHistoryJson(benchmark::State &state) {
    const Records history = tenYears();
    for (auto _ : state)
        benchmark::DoNotOptimize(toJson(history));
}
BENCHMARK(BM_WriteHistoryJson)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
