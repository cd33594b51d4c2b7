// The cost of a log call as the app makes it: the on-screen log subscribed, stderr quiet for
// information lines.

#include <benchmark/benchmark.h>

#include <QQuickItem>

#include "shell/debug_log.h"
#include "toolkit/engine.h"
#include "toolkit/log.h"
#include "toolkit/stack_trace.h"

namespace {

struct World {
    toolkit::Engine engine{nullptr, nullptr};
    QQuickItem item;
    shell::DebugLog *log = new shell::DebugLog;
    World() { log->attachTo(&item); }
};

[[gnu::noinline]] void logInfo(const QString &message) {
    toolkit::Log::info(message);
}
[[gnu::noinline]] void logWarning(const QString &message) {
    toolkit::Log::warning(message);
}

// Reading the program's debug information for the first trace: once per run of the app.
void BM_FirstTrace(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(toolkit::StackTrace::capture());
}
BENCHMARK(BM_FirstTrace)->Iterations(1)->Unit(benchmark::kMillisecond);

// The information switch off: the message is not kept, so no trace is captured.
void BM_InfoWhileTheInfoSwitchIsOff(benchmark::State &state) {
    World w;
    shell::DebugLog::NormalLog = false;
    const QString message = QStringLiteral("OnclickTitleEdit On PC");
    for (auto _ : state)
        logInfo(message);
    state.counters["kept"] = double(w.log->entries().size());
}
BENCHMARK(BM_InfoWhileTheInfoSwitchIsOff)->Unit(benchmark::kNanosecond);

// The information switch on: kept with its trace.
void BM_InfoWhileTheInfoSwitchIsOn(benchmark::State &state) {
    World w;
    shell::DebugLog::NormalLog = true;
    const QString message = QStringLiteral("OnclickTitleEdit On PC");
    for (auto _ : state)
        logInfo(message);
    shell::DebugLog::NormalLog = false;
}
BENCHMARK(BM_InfoWhileTheInfoSwitchIsOn)->Unit(benchmark::kMicrosecond);

// A warning is always kept with its trace (and written to stderr, silenced here).
void BM_Warning(benchmark::State &state) {
    World w;
    toolkit::Log::setEchoToStderr(false);
    const QString message = QStringLiteral("careful");
    for (auto _ : state)
        logWarning(message);
    toolkit::Log::setEchoToStderr(true);
}
BENCHMARK(BM_Warning)->Unit(benchmark::kMicrosecond);

// A warning whose trace is read at once (the box shown, or a test's recorder): its frames are named
// from the cache after the first time.
void BM_WarningWithItsTraceRead(benchmark::State &state) {
    World w;
    toolkit::Log::setEchoToStderr(false);
    const int id = toolkit::Log::subscribe([](const QString &, const toolkit::StackTrace &trace,
                                              toolkit::LogType) { benchmark::DoNotOptimize(trace.text()); });
    const QString message = QStringLiteral("careful");
    for (auto _ : state)
        logWarning(message);
    toolkit::Log::unsubscribe(id);
    toolkit::Log::setEchoToStderr(true);
}
BENCHMARK(BM_WarningWithItsTraceRead)->Unit(benchmark::kMicrosecond);

} // namespace
